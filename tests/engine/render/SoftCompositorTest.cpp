#include "engine/render/SoftCompositor.h"

#include "engine/art/ArtSprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::Image;
using engine::Pixmap;
using engine::Tint;

struct Rgba {
    int r, g, b, a;
};

constexpr int kSize = 16;
constexpr Rgba kGround{40, 80, 120, 255};

Pixmap filled(int w, int h, const std::function<Rgba(int, int)>& colour) {
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(c.r);
            px[1] = static_cast<uint8_t>(c.g);
            px[2] = static_cast<uint8_t>(c.b);
            px[3] = static_cast<uint8_t>(c.a);
        }
    return p;
}

// The pictures the tests draw, painted on demand and counted.
struct Pictures {
    std::map<std::string, Pixmap> byKey;
    int painted = 0;

    engine::SoftCompositor::Painter painter() {
        return [this](const engine::PictureSpec& spec) {
            ++painted;
            return byKey.at(spec.key);
        };
    }
};

// A 16 x 16 output, cleared to the ground colour by an opaque rectangle.
DrawList groundList() {
    DrawList list;
    list.width = list.height = kSize;
    list.clip = {0, 0, kSize, kSize};
    DrawCommand ground;
    ground.quad = {8, 8, 16, 16};
    ground.tint = {static_cast<uint8_t>(kGround.r), static_cast<uint8_t>(kGround.g),
                   static_cast<uint8_t>(kGround.b), 255};
    list.commands.push_back(ground);
    return list;
}

int addPicture(DrawList& list, const std::string& key) {
    engine::PictureSpec spec;
    spec.key = key;
    list.pictures.push_back(spec);
    return static_cast<int>(list.pictures.size()) - 1;
}

Rgba pixel(const engine::SoftCompositor& c, int x, int y) {
    const uint32_t p = c.pixels()[static_cast<size_t>(y) * c.width() + x];
    return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff),
            static_cast<int>(p >> 24)};
}

// What one pixel should be, worked out the plain way: the source colour, times the tint, blended over the
// ground in floating point.
Rgba reference(Rgba source, Tint tint, DrawCommand::Blend blend) {
    const double a = source.a / 255.0 * tint.a / 255.0;
    const double s[3] = {source.r * tint.r / 255.0, source.g * tint.g / 255.0, source.b * tint.b / 255.0};
    const double d[3] = {static_cast<double>(kGround.r), static_cast<double>(kGround.g),
                         static_cast<double>(kGround.b)};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const double v = blend == DrawCommand::Blend::Add ? d[i] + s[i] * a : s[i] * a + d[i] * (1.0 - a);
        out[i] = static_cast<int>(std::lround(std::min(255.0, v)));
    }
    return {out[0], out[1], out[2], 255};
}

const Rgba kHalfRed{255, 0, 0, 128};
const Rgba kOpaqueGreen{20, 200, 60, 255};
const Rgba kBlue{0, 0, 255, 255};

// Each case draws one command over the ground; `shows` says which source colour each output pixel
// should get (none: the ground stays).
struct Case {
    const char* name;
    Pixmap picture; // empty: a plain rectangle of the tint's colour
    DrawCommand command;
    std::function<std::optional<Rgba>(int x, int y)> shows;
    DrawList::Clip clip{0, 0, kSize, kSize};
};

DrawCommand at(engine::Quad quad, Tint tint = {}, DrawCommand::Blend blend = DrawCommand::Blend::Alpha) {
    DrawCommand c;
    c.quad = quad;
    c.tint = tint;
    c.blend = blend;
    return c;
}

DrawCommand filledBy(DrawCommand c, Image::FillMethod method, float amount) {
    c.fillMethod = method;
    c.fillAmount = amount;
    return c;
}

bool inside(int x, int y, int x0, int y0, int x1, int y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// A picture over the middle 8 x 8 pixels (4..11 on both axes).
std::function<std::optional<Rgba>(int, int)> middle(Rgba c, int x0 = 4, int y0 = 4, int x1 = 12,
                                                    int y1 = 12) {
    return [=](int x, int y) -> std::optional<Rgba> {
        if (inside(x, y, x0, y0, x1, y1))
            return c;
        return std::nullopt;
    };
}

// Bilinear weights of an 8-pixel stretch of two texels: pixel i (0..7) of the stretch takes this much of
// the second texel.
double secondTexel(int i) {
    return std::clamp((i + 0.5) * 2.0 / 8.0 - 0.5, 0.0, 1.0);
}

// Blends two colours as light: weighted by their coverage (a clear texel lends no colour).
Rgba mix(Rgba a, Rgba b, double t) {
    const double alpha = a.a * (1 - t) + b.a * t;
    const auto m = [&](int x, int y) {
        return static_cast<int>(std::lround((x * a.a * (1 - t) + y * b.a * t) / alpha));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), static_cast<int>(std::lround(alpha))};
}

// A picture shaded across and down, in colour and coverage, and what a bilinear sample of it at
// (u, v) in texel-centre coordinates shows (its edge texels repeated past its edges).
Rgba shade(int x, int y) {
    return {30 * x, 30 * y, 200 - 20 * x, 120 + 15 * y};
}

Rgba sampledShade(double u, double v) {
    const auto texel = [](double t) { return std::clamp(static_cast<int>(std::floor(t)), 0, 7); };
    const double fu = u - std::floor(u), fv = v - std::floor(v);
    const int u0 = texel(u), u1 = texel(u + 1), v0 = texel(v), v1 = texel(v + 1);
    return mix(mix(shade(u0, v0), shade(u1, v0), fu), mix(shade(u0, v1), shade(u1, v1), fu), fv);
}

// The shaded 8 x 8 picture over the middle, turned `degrees` counter-clockwise: each pixel whose centre
// falls inside it shows the sample under that centre.
std::function<std::optional<Rgba>(int, int)> turnedShade(float degrees) {
    return [=](int x, int y) -> std::optional<Rgba> {
        const double r = degrees * 3.14159265358979 / 180.0;
        const double dx = x + 0.5 - 8.0, dy = 8.0 - (y + 0.5);
        const double lx = dx * std::cos(r) + dy * std::sin(r), ly = -dx * std::sin(r) + dy * std::cos(r);
        if (lx < -4.0 || lx >= 4.0 || ly < -4.0 || ly >= 4.0)
            return std::nullopt;
        return sampledShade(lx + 4.0 - 0.5, 4.0 - ly - 0.5);
    };
}

std::vector<Case> cases() {
    const engine::Quad mid{8, 8, 8, 8};
    const Pixmap halfRed = filled(8, 8, [](int, int) { return kHalfRed; });
    const Pixmap green = filled(8, 8, [](int, int) { return kOpaqueGreen; });
    const Pixmap tinyGreen = filled(2, 2, [](int, int) { return kOpaqueGreen; });
    // Green on the left half, blue on the right: shows which way a picture faces.
    const Pixmap halves = filled(8, 8, [](int x, int) { return x < 4 ? kOpaqueGreen : kBlue; });
    std::vector<Case> list;
    list.push_back({"alpha blend", halfRed, at(mid), middle(kHalfRed)});
    list.push_back({"opaque picture covers", green, at(mid), middle(kOpaqueGreen)});
    list.push_back(
        {"additive", green, at(mid, {255, 255, 255, 100}, DrawCommand::Blend::Add), middle(kOpaqueGreen)});
    list.push_back({"tinted translucent", halfRed, at(mid, {128, 255, 255, 200}), middle(kHalfRed)});
    list.push_back({"tinted opaque stays opaque", green, at(mid, {100, 50, 255, 255}), middle(kOpaqueGreen)});
    list.push_back(
        {"alpha 0 draws nothing", green, at(mid, {255, 255, 255, 0}), middle(kOpaqueGreen, 0, 0, 0, 0)});
    list.push_back({"rectangle blended", {}, at(mid, {200, 100, 0, 90}), middle({255, 255, 255, 255})});
    list.push_back({"rectangle added",
                    {},
                    at(mid, {200, 100, 0, 90}, DrawCommand::Blend::Add),
                    middle({255, 255, 255, 255})});
    list.push_back(
        {"clip cuts the picture", green, at(mid), middle(kOpaqueGreen, 4, 4, 6, 10), {0, 0, 6, 10}});
    list.push_back({"scaled up", tinyGreen, at(mid), middle(kOpaqueGreen)});
    // Two texels stretched over eight pixels, across and down, and mirrored: the blend between them.
    const Pixmap across = filled(2, 1, [](int x, int) { return x == 0 ? kOpaqueGreen : kBlue; });
    const Pixmap down = filled(1, 2, [](int, int y) { return y == 0 ? kOpaqueGreen : kHalfRed; });
    const auto stretched = [](Rgba first, Rgba second, bool alongY, bool mirrored) {
        return [=](int x, int y) -> std::optional<Rgba> {
            if (!inside(x, y, 4, 4, 12, 12))
                return std::nullopt;
            const int i = (alongY ? y : x) - 4;
            return mix(first, second, secondTexel(mirrored ? 7 - i : i));
        };
    };
    list.push_back({"stretched across", across, at(mid), stretched(kOpaqueGreen, kBlue, false, false)});
    list.push_back({"stretched across, mirrored", across, at({8, 8, 8, 8, 0, true}),
                    stretched(kOpaqueGreen, kBlue, false, true)});
    list.push_back(
        {"a quarter turn faces up", halves, at({8, 8, 8, 8, 90}), [](int x, int y) -> std::optional<Rgba> {
             if (!inside(x, y, 4, 4, 12, 12))
                 return std::nullopt;
             return y < 8 ? kBlue : kOpaqueGreen;
         }});
    list.push_back({"stretched down", down, at(mid), stretched(kOpaqueGreen, kHalfRed, true, false)});
    list.push_back({"stretched down, then a quarter turn", down, at({8, 8, 8, 8, 90}),
                    stretched(kOpaqueGreen, kHalfRed, false, false)});
    const Pixmap shaded = filled(8, 8, shade);
    for (float degrees : {30.0f, -137.0f})
        list.push_back(
            {"turned, shaded across and down", shaded, at({8, 8, 8, 8, degrees}), turnedShade(degrees)});
    list.push_back(
        {"rotated a quarter turn", green, at({8, 8, 8, 4, 90}), middle(kOpaqueGreen, 6, 4, 10, 12)});
    list.push_back({"faces right", halves, at(mid), [](int x, int y) -> std::optional<Rgba> {
                        if (!inside(x, y, 4, 4, 12, 12))
                            return std::nullopt;
                        return x < 8 ? kOpaqueGreen : kBlue;
                    }});
    list.push_back(
        {"flipped faces left", halves, at({8, 8, 8, 8, 0, true}), [](int x, int y) -> std::optional<Rgba> {
             if (!inside(x, y, 4, 4, 12, 12))
                 return std::nullopt;
             return x < 8 ? kBlue : kOpaqueGreen;
         }});
    list.push_back({"horizontal fill shows the left", halves,
                    filledBy(at(mid), Image::FillMethod::Horizontal, 0.5f),
                    middle(kOpaqueGreen, 4, 4, 8, 12)});
    list.push_back({"flipped horizontal fill shows the right", halves,
                    filledBy(at({8, 8, 8, 8, 0, true}), Image::FillMethod::Horizontal, 0.5f),
                    middle(kOpaqueGreen, 8, 4, 12, 12)});
    list.push_back({"vertical fill shows the bottom", green,
                    filledBy(at(mid), Image::FillMethod::Vertical, 0.25f),
                    middle(kOpaqueGreen, 4, 10, 12, 12)});
    list.push_back({"rectangle horizontal fill",
                    {},
                    filledBy(at(mid, {0, 0, 255, 255}), Image::FillMethod::Horizontal, 0.25f),
                    middle({255, 255, 255, 255}, 4, 4, 6, 12)});
    list.push_back({"radial quarter from the top, clockwise", green,
                    filledBy(at(mid), Image::FillMethod::Radial, 0.25f), middle(kOpaqueGreen, 8, 4, 12, 8)});
    list.push_back({"radial three quarters",
                    {},
                    filledBy(at(mid, {255, 0, 0, 255}), Image::FillMethod::Radial, 0.75f),
                    [](int x, int y) -> std::optional<Rgba> {
                        if (!inside(x, y, 4, 4, 12, 12) || (x < 8 && y < 8))
                            return std::nullopt;
                        return Rgba{255, 255, 255, 255};
                    }});
    list.push_back({"radial nothing yet", green, filledBy(at(mid), Image::FillMethod::Radial, 0.0f),
                    middle(kOpaqueGreen, 0, 0, 0, 0)});
    // What an animation gone wrong can hand over draws nothing, and never outside the output.
    const auto nothing = middle(kOpaqueGreen, 0, 0, 0, 0);
    list.push_back({"not a number", green, at({NAN, 8, 8, 8}), nothing});
    list.push_back({"rotation not a number", green, at({8, 8, 8, 8, NAN}), nothing});
    list.push_back({"far outside", green, at({-1e30f, 1e30f, 1e30f, 8, 30}), nothing});
    list.push_back({"a big picture squeezed to nothing",
                    filled(512, 512, [](int, int) { return kOpaqueGreen; }),
                    at({8.2f, 8.2f, 0.001f, 0.001f, 30}), nothing});
    return list;
}

TEST(SoftCompositor, BlendsCutsAndPlacesAsThePlainSumsSay) {
    for (Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Pictures pictures;
        DrawList list = groundList();
        DrawCommand command = c.command;
        if (c.picture.width > 0) {
            pictures.byKey["p"] = c.picture;
            command.picture = addPicture(list, "p");
        }
        list.commands.push_back(command);
        list.clip = c.clip;
        engine::SoftCompositor compositor(pictures.painter());
        compositor.draw(list);
        const auto clipped = [&](int x, int y) {
            return !inside(x, y, c.clip.x, c.clip.y, c.clip.x + c.clip.width, c.clip.y + c.clip.height);
        };
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::optional<Rgba> source = c.shows(x, y);
                const Rgba want = clipped(x, y) ? Rgba{0, 0, 0, 255}
                                  : source      ? reference(*source, command.tint, command.blend)
                                                : kGround;
                const Rgba got = pixel(compositor, x, y);
                EXPECT_NEAR(got.r, want.r, 2) << "at " << x << "," << y;
                EXPECT_NEAR(got.g, want.g, 2) << "at " << x << "," << y;
                EXPECT_NEAR(got.b, want.b, 2) << "at " << x << "," << y;
                EXPECT_EQ(got.a, 255) << "at " << x << "," << y;
            }
    }
}

// The scenery layer is composed once and copied while its version stands: a picture changed under the
// same version still shows as composed (the layer is what is copied), a new version shows the change,
// and its pictures are painted once however often it is composed.
TEST(SoftCompositor, TheBackdropLayerIsComposedAgainOnlyWhenItChanges) {
    Pictures pictures;
    pictures.byKey["scenery"] = filled(8, 8, [](int, int) { return kOpaqueGreen; });
    DrawList list = groundList();
    DrawCommand scenery = at({8, 8, 8, 8});
    scenery.picture = addPicture(list, "scenery");
    list.commands.push_back(scenery);
    list.commands.push_back(at({2, 2, 2, 2}, {255, 0, 0, 255})); // in front of the layer
    list.backdrop = 2;
    list.backdropVersion = 1;
    engine::SoftCompositor compositor(pictures.painter());
    compositor.draw(list);
    EXPECT_NEAR(pixel(compositor, 8, 8).g, kOpaqueGreen.g, 1);
    EXPECT_EQ(pixel(compositor, 1, 1).r, 255);

    list.commands[1].tint = {0, 0, 255, 255}; // a change the layer has not been told of
    list.commands[2].quad.cx = 13;
    compositor.draw(list);
    EXPECT_NEAR(pixel(compositor, 8, 8).g, kOpaqueGreen.g, 1);
    EXPECT_EQ(pixel(compositor, 12, 1).r, 255) << "what is in front is drawn every frame";
    EXPECT_EQ(pixel(compositor, 1, 1).r, kGround.r) << "and not left behind";

    list.backdropVersion = 2;
    list.commands[0].tint = {10, 10, 10, 255};
    compositor.draw(list);
    EXPECT_EQ(pixel(compositor, 0, 0).r, 10);
    EXPECT_EQ(pictures.painted, 1);
}

TEST(SoftCompositor, APictureIsPaintedOncePerKeyAndAPictureThatCannotBeIsSkipped) {
    Pictures pictures;
    pictures.byKey["dot"] = filled(2, 2, [](int, int) { return kBlue; });
    pictures.byKey["nothing"] = Pixmap{};
    DrawList list = groundList();
    DrawCommand dot = at({8, 8, 2, 2});
    dot.picture = addPicture(list, "dot");
    DrawCommand nothing = at({4, 4, 2, 2});
    nothing.picture = addPicture(list, "nothing");
    list.commands.push_back(nothing);
    list.commands.push_back(dot);
    engine::SoftCompositor compositor(pictures.painter());
    for (int frame = 0; frame < 3; ++frame)
        compositor.draw(list);
    EXPECT_EQ(pixel(compositor, 8, 8).b, 255);
    EXPECT_EQ(pixel(compositor, 4, 4).r, kGround.r);
    EXPECT_EQ(pictures.painted, 1 + 3) << "a picture that cannot be painted is asked for again, never kept";
}

// The mean difference of two frames, in levels per channel.
double meanDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(static_cast<int>(a[i] >> shift & 0xff) - static_cast<int>(b[i] >> shift & 0xff));
    return sum / (3.0 * static_cast<double>(a.size()));
}

// A panel with a hard edge: big enough to be painted spread.
const engine::ArtSprite& panelSprite() {
    static const engine::ArtSprite sprite = [] {
        engine::ArtLayer panel;
        panel.shape = engine::ArtLayer::Shape::Rounded;
        panel.fill = engine::Paint::solid({0.8f, 0.5f, 0.2f, 1});
        return engine::ArtSprite{"panel", {panel}, false};
    }();
    return sprite;
}

// The ground list with the panel's picture of side `side` drawn into `quad`.
DrawList listWithPanel(int side, engine::Quad quad) {
    DrawList list = groundList();
    engine::PictureSpec spec;
    spec.sprite = &panelSprite();
    spec.width = spec.height = side;
    spec.key = "panel";
    list.pictures.push_back(spec);
    DrawCommand shown = at(quad);
    shown.picture = 0;
    list.commands.push_back(shown);
    return list;
}

// A compositor painting spread, its clock moving a millisecond each time it is read: a few bands fit
// in a frame.
struct SpreadCompositor {
    double now = 0;
    engine::SoftCompositor compositor;
    SpreadCompositor()
        : compositor([](const engine::PictureSpec& s) { return engine::paintSprite(s); }, size_t{32} << 20,
                     [this] { return now += 1.0; }) {
        compositor.setPainting(engine::SoftCompositor::Painting::Spread);
    }
};

// Spread painting: a big picture is first shown from its stand-in, then painted a few bands a frame,
// and once finished the frame is the one a compositor painting it whole draws, wherever it was drawn
// (in front, or composed into the backdrop layer from the stand-in).
TEST(SoftCompositor, ABigPictureShownFromItsStandInEndsAsPaintedWhole) {
    struct Case {
        const char* what;
        int side; // the panel's; the output is 40 pixels wider and taller
        int backdrop;
    };
    const Case cases[] = {
        {"in front", 160, 0},
        {"in the backdrop", 160, 2},
        {"big enough for its stand-in to be stretched once", 600, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int out = k.side + 40;
        const float middle = static_cast<float>(out) * 0.5f;
        const float side = static_cast<float>(k.side);
        DrawList list = listWithPanel(k.side, {middle, middle, side, side});
        list.width = list.height = out;
        list.clip = {0, 0, out, out};
        list.commands[0].quad = {middle, middle, static_cast<float>(out), static_cast<float>(out)};
        list.backdrop = k.backdrop;
        list.backdropVersion = 1;

        engine::SoftCompositor whole([](const engine::PictureSpec& s) { return engine::paintSprite(s); });
        whole.draw(list);
        SpreadCompositor spread;
        engine::SoftCompositor& c = spread.compositor;
        c.draw(list);
        EXPECT_EQ(c.unfinishedPictures(), 1u);
        EXPECT_NE(c.pixels(), whole.pixels()) << "the stand-in is shown first";
        EXPECT_LT(meanDifference(c.pixels(), whole.pixels()), 2.0) << "and looks like the picture";
        int frames = 1;
        for (; c.unfinishedPictures() > 0 && frames < 200; ++frames)
            c.draw(list);
        EXPECT_GT(frames, 2) << "painted over several frames";
        c.draw(list);
        EXPECT_EQ(c.pixels(), whole.pixels());
    }
}

// A picture not drawn in a frame (one of a size a widget has grown past) is not finished: its stand-in
// is let go, so drawn again it is painted anew and finished, never left at its stand-in.
TEST(SoftCompositor, APictureNotDrawnIsNotFinishedAndComesBackPaintedAnew) {
    const DrawList list = listWithPanel(160, {8, 8, 16, 16});
    engine::SoftCompositor whole([](const engine::PictureSpec& s) { return engine::paintSprite(s); });
    whole.draw(list);
    SpreadCompositor spread;
    engine::SoftCompositor& c = spread.compositor;
    c.draw(list);
    ASSERT_EQ(c.unfinishedPictures(), 1u);
    c.draw(groundList());
    EXPECT_EQ(c.unfinishedPictures(), 0u);
    c.draw(list);
    EXPECT_EQ(c.unfinishedPictures(), 1u);
    for (int frame = 0; c.unfinishedPictures() > 0 && frame < 100; ++frame)
        c.draw(list);
    c.draw(list);
    EXPECT_EQ(c.pixels(), whole.pixels());
}

} // namespace
