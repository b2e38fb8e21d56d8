#pragma once

#include "engine/art/ArtSprite.h"
#include "engine/art/Pixmap.h"

namespace engine {

// Paints a sprite's layers into a width x height picture with anti-aliased edges: each shape is a
// signed distance in pixels, turned into coverage over one pixel (wider where the layer is feathered).
// Fully transparent pixels keep the colour of the layer under them, so a filtered copy of the picture
// has no dark fringe.
Pixmap rasterizeSprite(const ArtSprite& sprite, int width, int height);

} // namespace engine
