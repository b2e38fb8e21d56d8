/*
 * Checks that art without sharp detail is painted smaller than the screen needs, and that the
 * saving cannot be seen. The small picture is scaled up here in the way a renderer would do it and
 * compared with the full-size one, pixel by pixel. The second half paints pictures in bands over
 * several steps and demands the same bytes as painting at once. Both tests draw their cases from
 * the same few layers, some soft all over and some with one sharp feature that must forbid the
 * shrinking.
 */
#include "engine/art/SoftArt.h"

#include "engine/art/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using engine::ArtLayer;
using engine::ArtSprite;
using engine::Color;
using engine::Paint;
using engine::Pixmap;

// The colour a pixel shows, premultiplied by its alpha, 0..255 a channel.
float shown(const float rgba[4], int channel) {
    // Pixmap colours are not multiplied by alpha, so it is done here: colour 200 at alpha 51 shows
    // as 200 x 51 / 255 = 40. A colour difference under alpha 0 thus counts for nothing.
    return channel == 3 ? rgba[3] : rgba[channel] * rgba[3] / 255.0f;
}

// The largest difference, on any channel of the colour shown, between a picture and a smaller one
// scaled up to its size with bilinear filtering, as the renderers copy it.
float largestDifferenceScaledUp(const Pixmap& full, const Pixmap& small) {
    float worst = 0.0f;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            // Maps the centre of a target pixel to the two source pixels around it and the weight
            // of the second. Going from 600 to 150, pixel 2 gives 2.5 x 150 / 600 - 0.5 = 0.125:
            // sources 0 and 1, with weight 0.125 for source 1. Pixel 0 would give -0.375 and is
            // clamped to 0.
            const auto source = [](int at, int from, int to, int& i0, int& i1) {
                const float s = std::clamp((static_cast<float>(at) + 0.5f) * static_cast<float>(to) /
                                                   static_cast<float>(from) -
                                               0.5f,
                                           0.0f, static_cast<float>(to - 1));
                i0 = static_cast<int>(s);
                // At the far edge i0 is already the last pixel, and both indices stay on it rather
                // than reading past the row.
                i1 = std::min(i0 + 1, to - 1);
                return s - static_cast<float>(i0);
            };
            int x0, x1, y0, y1;
            const float fx = source(x, full.width, small.width, x0, x1);
            const float fy = source(y, full.height, small.height, y0, y1);
            float sampled[4], painted[4];
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int sx, int sy) { return static_cast<float>(small.pixel(sx, sy)[c]); };
                sampled[c] = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                             (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
                painted[c] = full.pixel(x, y)[c];
            }
            // Needs a loop of its own, because each colour channel is multiplied by the filtered
            // alpha, which is the last channel the loop above fills in.
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::fabs(shown(sampled, c) - shown(painted, c)));
        }
    return worst;
}

ArtLayer layer(ArtLayer::Shape shape, Paint fill, float feather = 0.0f) {
    ArtLayer l;
    l.shape = shape;
    l.fill = std::move(fill);
    l.feather = feather;
    return l;
}

Paint gradient(Paint::Kind kind, std::vector<Paint::Stop> stops) {
    Paint p;
    p.kind = kind;
    p.stops = std::move(stops);
    return p;
}

// Alpha falls to 0 at the rim, so the edge of the circle itself cannot be seen, and the gradient
// between the stops is gentle enough to survive scaling.
ArtLayer glow() {
    return layer(ArtLayer::Shape::Circle, gradient(Paint::Kind::Radial, {{0.0f, {1, 0.9f, 0.6f, 0.5f}},
                                                                         {0.3f, {1, 0.8f, 0.5f, 0.22f}},
                                                                         {0.65f, {1, 0.7f, 0.4f, 0.06f}},
                                                                         {1.0f, {1, 0.7f, 0.4f, 0}}}));
}

const ArtLayer kFeathered = layer(ArtLayer::Shape::Rounded, Paint::solid({0.2f, 0.3f, 0.6f, 1}), 0.15f);
const ArtLayer kGradientBackground =
    layer(ArtLayer::Shape::Rect,
          gradient(Paint::Kind::Linear, {{0.0f, {0.1f, 0.1f, 0.2f, 1}}, {1.0f, {0.3f, 0.2f, 0.4f, 1}}}));
const ArtLayer kHardPanel = layer(ArtLayer::Shape::Rounded, Paint::solid({0.3f, 0.3f, 0.3f, 1}));

ArtLayer thinRing() {
    ArtLayer ring = layer(ArtLayer::Shape::Ring, Paint::solid({1, 1, 1, 0.6f}));
    ring.thickness = 0.01f;
    return ring;
}

// A glow whose colour jumps half way out: its edge is soft, its inside is not, which only the
// painted picture shows.
ArtLayer steppedGlow() {
    // Two stops at the same place make the jump: alpha drops from 0.9 to 0.2 over no distance at
    // all.
    return layer(ArtLayer::Shape::Circle, gradient(Paint::Kind::Radial, {{0.0f, {1, 1, 1, 0.9f}},
                                                                         {0.5f, {1, 1, 1, 0.9f}},
                                                                         {0.5f, {1, 1, 1, 0.2f}},
                                                                         {1.0f, {1, 1, 1, 0}}}));
}

TEST(SoftArt, SoftArtIsPaintedSmallerAndLooksTheSameScaledUpWhileHardArtKeepsItsSize) {
    struct Case {
        const char* what;
        std::vector<ArtLayer> layers;
        int width, height;
        float alpha;
        bool smaller;
    };
    // The backdrop appears twice with only its alpha changed: at 0.45 the error of its edge is
    // faint enough to pass, at 1.0 it is not. The ring shows that one hard layer keeps the whole
    // sprite at full size, however soft the layer below it is.
    const Case cases[] = {
        {"a radial glow", {glow()}, 600, 600, 1.0f, true},
        {"a gradient filling its box", {kGradientBackground}, 540, 960, 1.0f, true},
        {"a feathered backdrop, shown faint", {kFeathered}, 800, 600, 0.45f, true},
        {"the same backdrop, shown opaque: its edge too sharp", {kFeathered}, 800, 600, 1.0f, false},
        {"a panel with a hard edge", {kHardPanel}, 800, 400, 1.0f, false},
        {"a thin ring on a glow", {glow(), thinRing()}, 600, 600, 1.0f, false},
        {"a glow with a hard step inside", {steppedGlow()}, 600, 600, 1.0f, false},
        {"a glow too small to be worth it", {glow()}, 200, 200, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtSprite sprite{"test", c.layers, false};
        const Pixmap painted = engine::paintForScreen(sprite, c.width, c.height, c.alpha);
        // Compares two truth values, so both sides must shrink in the soft cases and neither in
        // the others.
        EXPECT_EQ(painted.width < c.width, c.smaller);
        EXPECT_EQ(painted.height < c.height, c.smaller);
        if (!c.smaller)
            continue;
        Pixmap full = engine::rasterizeSprite(sprite, c.width, c.height);
        // The pictures are compared as if opaque, then the difference is scaled by the alpha they
        // are shown with: 8 levels at alpha 0.45 show as 3.6, within the 4 of 255 allowed.
        EXPECT_LE(largestDifferenceScaledUp(full, painted) * c.alpha, 4.0f);
    }
}

// Painted over frames, a picture ends exactly as painted at once; a big one that is not soft is shown
// meanwhile from a quarter-size stand-in, and one that is small or soft is done at once.
TEST(SoftArt, APicturePaintedOverFramesEndsAsPaintedAtOnce) {
    using Stand = engine::ScreenPainting::Stand;
    struct Case {
        const char* what;
        std::vector<ArtLayer> layers;
        int width, height;
        Stand stand;
        bool spread;
    };
    const Case cases[] = {
        {"a small panel", {kHardPanel}, 100, 60, Stand::StretchedOnce, false},
        {"a big soft glow", {glow()}, 600, 600, Stand::StretchedOnce, false},
        {"a big panel with a hard edge", {kHardPanel}, 700, 300, Stand::StretchedOnce, true},
        {"a middling one, below the soft check", {glow()}, 200, 200, Stand::StretchedOnce, true},
        {"a screen-sized one, its stand-in kept stretched",
         {kHardPanel},
         1000,
         1600,
         Stand::StretchedOnce,
         false},
        {"the same, its stand-in stretched as it is drawn",
         {kHardPanel},
         1000,
         1600,
         Stand::StretchedWhenDrawn,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtSprite sprite{"test", c.layers, false};
        const Pixmap atOnce = engine::paintForScreen(sprite, c.width, c.height);
        engine::ScreenPainting painting(sprite, c.width, c.height, 1.0f, c.stand);
        const Pixmap first = painting.takeFirst();
        ASSERT_EQ(!painting.finished(), c.spread);
        if (!c.spread) {
            EXPECT_EQ(first.width, atOnce.width);
            EXPECT_TRUE(std::equal(first.rgba.begin(), first.rgba.end(), atOnce.rgba.begin()));
            continue;
        }
        // Rounds up, so 700 gives 175 and a width of 701 would give 176.
        EXPECT_EQ(first.width, (c.width + 3) / 4);
        EXPECT_EQ(first.height, (c.height + 3) / 4);
        int bands = 0;
        // The bound on bands keeps a painting that never finishes from hanging the test. It is
        // enough as long as each band completes at least one row.
        for (; !painting.finished() && bands < c.height; ++bands)
            painting.paintBand();
        // One band would mean that the work was never really split.
        EXPECT_GT(bands, 1);
        const Pixmap whole = painting.takeWhole();
        // The sizes must agree first, because std::equal is given no end for the second range and
        // would read past it if that picture were smaller.
        ASSERT_EQ(whole.width, atOnce.width);
        ASSERT_EQ(whole.height, atOnce.height);
        EXPECT_TRUE(std::equal(whole.rgba.begin(), whole.rgba.end(), atOnce.rgba.begin()));
    }
}

} // namespace
