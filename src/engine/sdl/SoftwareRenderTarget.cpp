/*
 * Draws a frame in two steps: builder_ turns the engine's state into a draw list for the size last
 * asked for, and compositor_ paints it, calling back for pictures painted with fonts_. That
 * callback holds `this`, so the object must stay where it was made.
 */
#include "engine/sdl/SoftwareRenderTarget.h"

#include <algorithm>

namespace engine {

SoftwareRenderTarget::SoftwareRenderTarget(ArtLibrary& art, Log& log, int width, int height)
    : fonts_(log), builder_(art, log),
      compositor_([this](const PictureSpec& spec) { return paintPicture(spec, fonts_); }),
      width_(std::max(0, width)), height_(std::max(0, height)) {}

void SoftwareRenderTarget::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

void SoftwareRenderTarget::render(const Engine& engine) {
    if (ready())
        compositor_.draw(builder_.build(engine, width_, height_));
}

Pixmap SoftwareRenderTarget::pixels() const {
    const std::vector<uint32_t>& argb = compositor_.pixels();
    Pixmap picture(compositor_.width(), compositor_.height());
    for (size_t i = 0; i < argb.size(); ++i) {
        // 0xFF102030 becomes the bytes 16, 32, 48, 255.
        const uint32_t p = argb[i];
        picture.rgba[i * 4] = static_cast<uint8_t>(p >> 16);
        picture.rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        picture.rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        picture.rgba[i * 4 + 3] = 255;
    }
    return picture;
}

} // namespace engine
