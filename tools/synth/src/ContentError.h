#pragma once

#include <stdexcept>
#include <string>

namespace synth {

// A pattern or song list that cannot be rendered. The message names the file and the field.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace synth
