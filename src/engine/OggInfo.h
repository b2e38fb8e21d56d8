#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Length of an Ogg Vorbis file in seconds, read from its headers; nothing when it is not one.
std::optional<double> oggLengthSeconds(const std::filesystem::path& file);

} // namespace engine
