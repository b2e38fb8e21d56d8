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
// and a stand-in to show meanwhile when it is not. Small pictures are painted at once, and so are
// screen-sized ones unless the stand-in is stretched as it is drawn (`Stand::StretchedWhenDrawn`, a
// GPU's way): kept stretched to full size (our compositor's), it would sit beside the picture being
// painted, 8 MB more for a background.
class ScreenPainting {
public:
    enum class Stand { StretchedOnce, StretchedWhenDrawn };
    ScreenPainting(const ArtSprite& sprite, int width, int height, float alpha, Stand stand);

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
