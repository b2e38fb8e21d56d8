#pragma once

#include "engine/art/Pixmap.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SoftCompositor.h"
#include "engine/sdl/FontLibrary.h"

#include <cstdint>
#include <vector>

namespace engine {

class ArtLibrary;
class Engine;
class Log;

// Frames drawn on the CPU into a picture in memory by our own compositor: screenshots (headless too),
// tests, benchmarks, and the window when there is no graphics card to draw with. Its pictures stay
// kept from frame to frame.
class SoftwareRenderTarget {
public:
    SoftwareRenderTarget(ArtLibrary& art, Log& log, int width = 1080, int height = 1920);
    SoftwareRenderTarget(const SoftwareRenderTarget&) = delete;
    SoftwareRenderTarget& operator=(const SoftwareRenderTarget&) = delete;

    bool ready() const { return width_ > 0 && height_ > 0; }
    // The size of the frames drawn from now on.
    void resize(int width, int height);
    void render(const Engine& engine);
    // Whole by default: every frame as it is meant to look (screenshots, tests).
    void setPainting(SoftCompositor::Painting painting) { compositor_.setPainting(painting); }
    // The last frame as an opaque picture.
    Pixmap pixels() const;
    // The last frame as it is kept: opaque ARGB (0xFFRRGGBB), `width()` pixels a row.
    const std::vector<uint32_t>& argb() const { return compositor_.pixels(); }
    int width() const { return compositor_.width(); }
    int height() const { return compositor_.height(); }

private:
    FontLibrary fonts_;
    DrawListBuilder builder_;
    SoftCompositor compositor_;
    int width_, height_;
};

} // namespace engine
