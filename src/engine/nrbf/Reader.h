#pragma once

#include "engine/nrbf/Value.h"

#include <string>
#include <string_view>

namespace engine::nrbf {

struct ReadResult {
    Value root;
    // One line saying why the stream was refused; empty when it was read.
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Reads one object graph from a binary formatter stream, whatever library names it carries. Every
// reference is resolved, so the root holds the whole graph.
//
// Input is untrusted: a truncated stream, a length larger than the data, an unknown record, a value that
// does not fit its declared type, a reference to nothing, a reference loop, a graph nested too deeply or
// one that would unfold into far more data than the stream holds is refused with a reason. Memory use is
// bounded by a small multiple of the stream's size.
class Reader {
public:
    static ReadResult read(std::string_view bytes);
};

} // namespace engine::nrbf
