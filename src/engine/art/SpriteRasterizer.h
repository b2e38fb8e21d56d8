#pragma once

#include "engine/art/ArtSprite.h"
#include "engine/art/Pixmap.h"

#include <memory>

namespace engine {

// Paints a sprite's layers into a width x height picture with anti-aliased edges: each shape is a
// signed distance in pixels, turned into coverage over one pixel (wider where the layer is feathered).
// Fully transparent pixels keep the colour of the layer under them, so a filtered copy of the picture
// has no dark fringe.
Pixmap rasterizeSprite(const ArtSprite& sprite, int width, int height);

// The same picture painted a band of rows at a time, on the caller's thread: a big picture can be
// painted over several frames, a little in each.
class SpritePainting {
public:
    SpritePainting(const ArtSprite& sprite, int width, int height);
    SpritePainting(SpritePainting&&) noexcept;
    SpritePainting& operator=(SpritePainting&&) noexcept;
    ~SpritePainting();

    bool finished() const;
    // Paints the next band (nothing once finished).
    void paintBand();
    // The picture, once finished: exactly what rasterizeSprite() paints.
    Pixmap take();

    struct Work;

private:
    std::unique_ptr<Work> work_;
    int next_ = 0;
};

} // namespace engine
