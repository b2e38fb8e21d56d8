/*
 * Carries RGBA pictures to PNG files and back through stb, four bytes a pixel both ways, and
 * reports failure as false or an empty optional.
 */
#include "engine/sdl/PngFile.h"

#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool writePng(const Pixmap& picture, const std::filesystem::path& file) {
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    return stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                          picture.width * 4) != 0;
}

std::optional<Pixmap> readPng(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb deliver RGBA whatever the file holds, so its buffer matches the Pixmap's.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data)
        return std::nullopt;
    Pixmap picture(w, h);
    std::memcpy(picture.rgba.data(), data, picture.rgba.size());
    stbi_image_free(data);
    return picture;
}

} // namespace engine
