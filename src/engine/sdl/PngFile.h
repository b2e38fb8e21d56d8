#pragma once

#include "engine/art/Pixmap.h"

#include <filesystem>
#include <optional>

namespace engine {

// PNG files of pictures (screenshots), through stb_image_write and stb_image.
bool writePng(const Pixmap& picture, const std::filesystem::path& file);
std::optional<Pixmap> readPng(const std::filesystem::path& file);

} // namespace engine
