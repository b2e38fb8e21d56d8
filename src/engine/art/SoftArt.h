#pragma once

#include "engine/art/ArtSprite.h"
#include "engine/art/Pixmap.h"

namespace engine {

// Paints a sprite to be shown at width x height pixels, at most `alpha` opaque. A large picture whose
// detail is soft throughout (a glow, a gradient, a feathered backdrop shown faint) is painted at a
// quarter of each side instead: copied with bilinear filtering it looks the same, and it costs a
// sixteenth of the time and memory. Anything with a visible hard edge keeps its size.
Pixmap paintForScreen(const ArtSprite& sprite, int width, int height, float alpha = 1.0f);

} // namespace engine
