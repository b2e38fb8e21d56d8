#include "engine/art/SoftArt.h"

#include "engine/art/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A picture painted smaller may step by this much from one pixel to the next: scaled up, it then
// lies within a few levels of the picture painted at its size (too little to see at phone size).
constexpr float kSoftStep = 5.0f;
// Painted at a quarter of each side, a picture takes a sixteenth of the time and memory, which pays
// for sampling it up at every copy. At a half it does not: the rhythm stage's backdrop, copied every
// stage frame, cost more to sample up than it saved.
constexpr int kReduction = 4;
// Smaller pictures are quick to paint and small to keep: not worth the check.
constexpr int kSmallestArea = 256 * 256;
// Smaller pictures take a millisecond or so to paint: painted at once, no stand-in needed.
constexpr int kSmallestSpread = 128 * 128;
// Larger ones (three quarters of the screen and up: a screen's background) are painted at once too
// when their stand-in is kept stretched. A cutscene's portrait, half the screen, is spread.
constexpr int kLargestStretchedOnce = 1536 * 1024;

// The most alpha a layer's edge shows: where it is not feathered wide, a hard edge.
float edgeAlpha(const ArtLayer& layer) {
    float alpha = 0.0f;
    if (layer.fill.kind == Paint::Kind::Radial && layer.fill.stops.size() >= 2)
        alpha = layer.fill.stops.back().color.a; // a radial paint meets the edge at its last colour
    else
        for (const Paint::Stop& stop : layer.fill.stops)
            alpha = std::max(alpha, stop.color.a);
    if (layer.outlineWidth > 0.0f)
        alpha = std::max(alpha, layer.outlineColor.a);
    return alpha * std::clamp(layer.opacity, 0.0f, 1.0f);
}

// A plain rectangle filling the whole box has no edge inside the picture.
bool fillsTheBox(const ArtLayer& layer) {
    return layer.shape == ArtLayer::Shape::Rect && layer.feather <= 0.0f && layer.outlineWidth <= 0.0f &&
           std::fabs(layer.size.x) >= 1.0f + 2.0f * std::fabs(layer.offset.x) &&
           std::fabs(layer.size.y) >= 1.0f + 2.0f * std::fabs(layer.offset.y) &&
           std::fabs(std::remainder(layer.rotation, 180.0f)) < 1e-3f;
}

// Read off the layers: whether some layer has an edge too sharp to be soft at the reduced size (its
// step there, the edge's alpha over its width in pixels, beyond the soft step).
bool hasHardEdge(const ArtSprite& sprite, int width, int height, float alpha) {
    const float reducedUnit = static_cast<float>(std::min(width, height)) / kReduction;
    return std::any_of(sprite.layers.begin(), sprite.layers.end(), [&](const ArtLayer& layer) {
        if (fillsTheBox(layer))
            return false;
        const float edgeWidth = 1.0f + std::max(layer.feather, 0.0f) * reducedUnit;
        return 255.0f * edgeAlpha(layer) * alpha / edgeWidth > kSoftStep;
    });
}

int reduced(int side) {
    return std::max(1, (side + kReduction - 1) / kReduction);
}

// The largest step between neighbouring pixels, in 0..255 on any channel of the colour as shown
// (premultiplied by its alpha, times `alpha`): how soft the picture is at its size.
float largestStep(const Pixmap& picture, float alpha) {
    const auto shown = [&](const uint8_t* p, int channel) {
        return channel == 3 ? static_cast<float>(p[3])
                            : static_cast<float>(p[channel]) * static_cast<float>(p[3]) / 255.0f;
    };
    float step = 0.0f;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                const float v = shown(p, c);
                if (x + 1 < picture.width)
                    step = std::max(step, std::fabs(v - shown(picture.pixel(x + 1, y), c)));
                if (y + 1 < picture.height)
                    step = std::max(step, std::fabs(v - shown(picture.pixel(x, y + 1), c)));
            }
        }
    return step * std::clamp(alpha, 0.0f, 1.0f);
}

// Big enough for painting at a quarter to be worth a try.
bool big(int width, int height) {
    return width * height >= kSmallestArea;
}

// Whether the picture painted at a quarter of each side is soft enough to be the picture.
bool softEnough(const Pixmap& quarter, float alpha) {
    return largestStep(quarter, alpha) <= kSoftStep;
}

} // namespace

Pixmap paintForScreen(const ArtSprite& sprite, int width, int height, float alpha) {
    if (!big(width, height) || hasHardEdge(sprite, width, height, alpha))
        return rasterizeSprite(sprite, width, height);
    Pixmap quarter = rasterizeSprite(sprite, reduced(width), reduced(height));
    if (softEnough(quarter, alpha))
        return quarter;
    return rasterizeSprite(sprite, width, height);
}

ScreenPainting::ScreenPainting(const ArtSprite& sprite, int width, int height, float alpha, Stand stand) {
    const int area = width * height;
    if (area < kSmallestSpread || (stand == Stand::StretchedOnce && area > kLargestStretchedOnce)) {
        first_ = paintForScreen(sprite, width, height, alpha);
        return;
    }
    first_ = rasterizeSprite(sprite, reduced(width), reduced(height));
    if (!big(width, height) || hasHardEdge(sprite, width, height, alpha) || !softEnough(first_, alpha))
        whole_.emplace(sprite, width, height);
}

void ScreenPainting::paintBand() {
    if (whole_)
        whole_->paintBand();
}

} // namespace engine
