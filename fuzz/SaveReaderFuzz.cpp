// libFuzzer target for the save file reader: any bytes must give a graph or a one-line, printable
// reason, never a crash, hang or runaway allocation; and a graph that is accepted must write and read
// back as itself.
#include "engine/Printable.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "world/SaveFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::nrbf::ReadResult graph = engine::nrbf::Reader::read(bytes);
    if (graph && graph.root.object()) {
        const std::string again = engine::nrbf::Writer::write(*graph.root.sharedObject());
        const engine::nrbf::ReadResult back = engine::nrbf::Reader::read(again);
        if (!back || !(back.root == graph.root))
            std::abort();
    }
    std::string error;
    const auto record = game::SaveFile::read(bytes, error);
    if (record) {
        std::string again;
        if (!game::SaveFile::read(game::SaveFile::write(*record), again))
            std::abort();
    } else if (error.empty() || engine::printable(error, error.size()) != error) {
        std::abort();
    }
    return 0;
}
