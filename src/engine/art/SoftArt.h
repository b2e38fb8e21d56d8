#pragma once

#include "engine/art/ArtSprite.h"
#include "engine/art/Pixmap.h"
#include "engine/art/SpriteRasterizer.h"

#include <optional>

namespace engine {

// Paints a sprite to be shown at width x height pixels, at most `alpha` opaque. A large picture whose
// detail is soft throughout (a glow, a gradient, a feathered backdrop shown faint) is painted at a
// quarter of each side instead: copied with bilinear filtering it looks the same, and it costs a
// sixteenth of the time and memory. Anything with a visible hard edge keeps its size.
Pixmap paintForScreen(const ArtSprite& sprite, int width, int height, float alpha = 1.0f);

// The same picture begun now and finished a band of rows at a time (a few in each frame's spare time):
// a big picture is first painted at a quarter of each side, which is all of it when its detail is soft
// and a stand-in to show meanwhile when it is not. Small pictures are painted at once.
class ScreenPainting {
public:
    ScreenPainting(const ArtSprite& sprite, int width, int height, float alpha = 1.0f);

    // What to show now, once: the picture, or its stand-in while the rest is painted.
    Pixmap takeFirst() { return std::move(first_); }
    bool finished() const { return !whole_ || whole_->finished(); }
    void paintBand();
    // Once finished, when there was more than the first picture to paint: what paintForScreen() paints.
    Pixmap takeWhole() { return whole_ ? whole_->take() : Pixmap{}; }

private:
    Pixmap first_;
    std::optional<SpritePainting> whole_;
};

} // namespace engine
