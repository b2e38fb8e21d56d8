/*
 * Paints single sprites into pixel buffers and probes chosen pixels for coverage, colour and
 * alpha. Positions in a layer are fractions of its box with y pointing up, while pixel rows count
 * down from the top, so expected places have to be turned over between the two. Pixels hold four
 * bytes, red, green, blue and alpha, with the colour not multiplied by alpha. Where single probes
 * would not be enough, a whole picture is compared with itself turned half way round.
 */
#include "engine/art/SpriteRasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using engine::ArtLayer;
using engine::ArtSprite;
using engine::Color;
using engine::Paint;

ArtSprite oneLayer(ArtLayer layer) {
    return ArtSprite{"test", {layer}, false};
}

int alphaAt(const engine::Pixmap& p, int x, int y) {
    return p.pixel(x, y)[3];
}

// Where each shape covers its box, probed at points in box fractions (x right, y up).
TEST(SpriteRasterizer, ShapesCoverWhatTheyShouldAndNothingElse) {
    struct Case {
        ArtLayer::Shape shape;
        engine::Vec2 inside, outside;
    };
    // Outside points sit where a similar shape would cover them: the empty middle tells a ring
    // from a circle, and (0.3, 0.3) lies in the notch between two points of the star although it
    // is nearer the centre than its covered tip.
    const Case cases[] = {
        {ArtLayer::Shape::Rect, {0.48f, 0.48f}, {0.0f, 0.0f}}, // outside unused: a rect fills its box
        {ArtLayer::Shape::Rounded, {0.0f, 0.45f}, {0.49f, 0.49f}},
        {ArtLayer::Shape::Circle, {0.3f, 0.3f}, {0.45f, 0.45f}},
        {ArtLayer::Shape::Ring, {0.0f, 0.46f}, {0.0f, 0.0f}},
        {ArtLayer::Shape::Triangle, {0.0f, -0.4f}, {-0.4f, 0.4f}},
        {ArtLayer::Shape::Diamond, {0.0f, 0.4f}, {0.4f, 0.4f}},
        {ArtLayer::Shape::Star, {0.0f, 0.45f}, {0.3f, 0.3f}},
    };
    constexpr int kSize = 100;
    // Height is flipped because row 0 is the top. The centre lands on pixel (50, 50), and a
    // coordinate of 0.5 to the right would give column 100, one past the last, so the points stay
    // short of the box's edge.
    auto probe = [](engine::Vec2 p) {
        return std::pair{static_cast<int>((p.x + 0.5f) * kSize), static_cast<int>((0.5f - p.y) * kSize)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ArtLayer layer;
        layer.shape = c.shape;
        const auto picture = engine::rasterizeSprite(oneLayer(layer), kSize, kSize);
        ASSERT_EQ(picture.width, kSize);
        ASSERT_EQ(picture.height, kSize);
        const auto [ix, iy] = probe(c.inside);
        // Full alpha is expected exactly, so the points must also keep clear of the softened edge.
        EXPECT_EQ(alphaAt(picture, ix, iy), 255);
        if (c.shape != ArtLayer::Shape::Rect) {
            const auto [ox, oy] = probe(c.outside);
            EXPECT_EQ(alphaAt(picture, ox, oy), 0);
        }
    }
}

TEST(SpriteRasterizer, EdgesAreAntiAliasedAndFeatheringWidensThem) {
    ArtLayer circle;
    circle.shape = ArtLayer::Shape::Circle;
    // Counts the pixels of the middle row that are neither empty nor full. That row crosses the
    // circle at its widest, where the edge is steepest and the fewest pixels are partial.
    auto partial = [](const engine::Pixmap& p) {
        int count = 0;
        for (int x = 0; x < p.width; ++x)
            count += alphaAt(p, x, p.height / 2) > 0 && alphaAt(p, x, p.height / 2) < 255;
        return count;
    };
    const auto sharp = engine::rasterizeSprite(oneLayer(circle), 64, 64);
    EXPECT_GE(partial(sharp), 2); // one at each end of the middle row
    EXPECT_LE(partial(sharp), 4);
    circle.feather = 0.25f;
    EXPECT_GE(partial(engine::rasterizeSprite(oneLayer(circle), 64, 64)), 20);
}

// Rows are painted left to right, whole runs inside or outside a shape at a time: a run taken too far
// would show as a shape that is not the same seen from its other side.
TEST(SpriteRasterizer, TiltedAndStretchedShapesAreTheSameTurnedHalfWayRound) {
    struct Case {
        ArtLayer::Shape shape;
        engine::Vec2 size;
        float rotation, feather, outline, thickness;
    };
    const Case cases[] = {
        {ArtLayer::Shape::Circle, {0.95f, 0.12f}, 30.0f, 0.0f, 0.0f, 0.0f},
        {ArtLayer::Shape::Circle, {0.5f, 0.9f}, 65.0f, 0.05f, 0.0f, 0.0f},
        {ArtLayer::Shape::Circle, {0.9f, 0.7f}, 10.0f, 0.0f, 0.04f, 0.0f},
        {ArtLayer::Shape::Ring, {0.95f, 0.4f}, 20.0f, 0.0f, 0.0f, 0.08f},
        {ArtLayer::Shape::Ring, {0.7f, 0.8f}, 0.0f, 0.02f, 0.03f, 0.3f},
        {ArtLayer::Shape::Rounded, {0.9f, 0.3f}, 17.0f, 0.0f, 0.02f, 0.0f},
        {ArtLayer::Shape::Rect, {0.7f, 0.2f}, 45.0f, 0.1f, 0.0f, 0.0f},
        {ArtLayer::Shape::Diamond, {0.8f, 0.3f}, 80.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Traces the index and not the shape, since several cases share one shape.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        ArtLayer layer;
        layer.shape = c.shape;
        layer.size = c.size;
        layer.rotation = c.rotation;
        layer.feather = c.feather;
        layer.outlineWidth = c.outline;
        layer.outlineColor = {0, 0, 1, 0.5f};
        layer.thickness = c.thickness;
        layer.fill = Paint::solid({1, 0, 0, 0.8f});
        // Both sides are odd, so the middle pixel (105, 78) is its own partner and the half turn
        // falls exactly on the pixel grid.
        const auto p = engine::rasterizeSprite(oneLayer(layer), 211, 157);
        int worst = 0, covered = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* a = p.pixel(x, y);
                const uint8_t* b = p.pixel(p.width - 1 - x, p.height - 1 - y);
                // Where the first pixel is uncovered its colour is not compared, as it cannot be
                // seen. Alpha is compared everywhere, so a pixel covered on one side only is still
                // caught.
                for (int ch = 0; ch < 4; ++ch)
                    if (a[3] > 0 || ch == 3)
                        worst = std::max(worst, std::abs(a[ch] - b[ch]));
                covered += a[3] > 0;
            }
        // One level is left for rounding, since the two partners are computed from different
        // coordinates.
        EXPECT_LE(worst, 1);
        // An empty picture would be perfectly symmetric, so enough of it must be covered for the
        // comparison to mean something.
        EXPECT_GT(covered, 500);
    }
}

TEST(SpriteRasterizer, GradientsRunAlongTheirDirection) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    ArtLayer layer;
    layer.fill.kind = Paint::Kind::Linear;
    layer.fill.stops = {{0.0f, red}, {1.0f, blue}};
    struct Case {
        Paint::Kind kind;
        float angle;
        int redX, redY, blueX, blueY;
    };
    // Angles turn anticlockwise from the right: 0 ends at column 63, 90 at the top row, and 180 is
    // 0 with its ends swapped.
    const Case cases[] = {
        {Paint::Kind::Linear, 90.0f, 32, 63, 32, 0}, // bottom to top
        {Paint::Kind::Linear, 0.0f, 0, 32, 63, 32},  // left to right
        {Paint::Kind::Linear, 180.0f, 63, 32, 0, 32},
        {Paint::Kind::Radial, 0.0f, 32, 32, 32, 0}, // centre to edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        layer.fill.kind = c.kind;
        layer.fill.angle = c.angle;
        const auto p = engine::rasterizeSprite(oneLayer(layer), 64, 64);
        // The probes cannot show pure colours: an end pixel's centre lies half a pixel in, 0.5 /
        // 64 of the way, which is about 2 levels of 255. The limits leave room for that and for
        // the radial case, whose middle falls between pixels.
        EXPECT_GT(p.pixel(c.redX, c.redY)[0], 230);
        EXPECT_LT(p.pixel(c.redX, c.redY)[2], 25);
        EXPECT_GT(p.pixel(c.blueX, c.blueY)[2], 230);
        EXPECT_LT(p.pixel(c.blueX, c.blueY)[0], 25);
    }
}

TEST(SpriteRasterizer, OutlinesLieInsideTheEdgeAndLaterLayersCoverEarlierOnes) {
    ArtLayer base;
    base.fill = Paint::solid({1, 0, 0, 1});
    base.outlineWidth = 0.1f;
    base.outlineColor = {0, 1, 0, 1};
    ArtLayer dot;
    dot.shape = ArtLayer::Shape::Circle;
    dot.size = {0.2f, 0.2f};
    dot.fill = Paint::solid({0, 0, 1, 1});
    const auto p = engine::rasterizeSprite(ArtSprite{"test", {base, dot}, false}, 100, 100);
    // As a share of the 100-pixel box the outline is 10 pixels wide: column 3 lies in it and
    // column 25 well past it. Full green here also shows that the fill does not mix into the
    // outline.
    const uint8_t* edge = p.pixel(3, 30);
    EXPECT_EQ(edge[1], 255);
    EXPECT_EQ(edge[3], 255);
    const uint8_t* inner = p.pixel(25, 30);
    EXPECT_EQ(inner[0], 255);
    EXPECT_EQ(inner[1], 0);
    // The dot is 0.2 x 100 = 20 pixels wide, from 40 to 60, so it covers the centre but not the
    // probe at (25, 30).
    const uint8_t* centre = p.pixel(50, 50);
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(centre[0], 0);
}

TEST(SpriteRasterizer, UncoveredPixelsKeepTheLayersColourSoFilteringLeavesNoDarkFringe) {
    ArtLayer circle;
    circle.shape = ArtLayer::Shape::Circle;
    circle.fill = Paint::solid({1.0f, 0.5f, 0.0f, 1.0f});
    const auto p = engine::rasterizeSprite(oneLayer(circle), 40, 40);
    // The corner lies outside the circle and is fully transparent, yet it must carry the fill's
    // colour. Filtering mixes the colours of neighbouring pixels, and black here would darken the
    // rim. Green 0.5 is 127.5, which is rounded up to 128.
    const uint8_t* corner = p.pixel(0, 0);
    EXPECT_EQ(corner[3], 0);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 128);
}

TEST(SpriteRasterizer, OffsetRotationAndSizeArePartsOfTheBox) {
    ArtLayer bar;
    bar.size = {0.1f, 1.0f}; // a thin upright bar ...
    bar.offset = {0.25f, 0.0f};
    bar.rotation = 90.0f; // ... laid flat, a quarter of the way right of the centre
    // The box is twice as wide as high, which shows that the size is taken before the turn. Turned
    // first, the bar would be 200 pixels long and 10 thick, reaching from 50 past the right side,
    // and the last probe at column 90 would be covered.
    const auto p = engine::rasterizeSprite(oneLayer(bar), 200, 100);
    EXPECT_EQ(alphaAt(p, 150, 50), 255);
    EXPECT_EQ(alphaAt(p, 150, 10), 0);   // a flat bar of height 0.1 x 200 = 20 pixels
    EXPECT_EQ(alphaAt(p, 110, 50), 255); // and 100 pixels long: from 100 to 200
    EXPECT_EQ(alphaAt(p, 90, 50), 0);
}

} // namespace
