#include "ScratchDir.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SoftwareRenderTarget.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vec2;

struct Rgb {
    int r, g, b;
};

Rgb at(const engine::Pixmap& p, int x, int y) {
    const uint8_t* px = p.pixel(x, y);
    return {px[0], px[1], px[2]};
}

bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Canvas coordinates (centre origin, y up) to pixels of a 1080 x 1920 picture.
std::pair<int, int> pixelOf(Vec2 canvas) {
    return {static_cast<int>(canvas.x + 540.0f), static_cast<int>(960.0f - canvas.y)};
}

// A small screen: a dark background, coloured shapes, a text, a world sprite and a half-filled bar.
struct Screen {
    engine::Engine e{std::make_unique<engine::ProcessStateBase>()};
    engine::GameObject& canvas = e.createObject("Canvas");
    engine::ArtLibrary art{e.resources(), e.log()};
    engine::GameObject* background = nullptr;

    static constexpr Rgb kBackground{20, 30, 60};

    Screen() {
        canvas.addComponent<engine::Canvas>();
        background =
            &sprite("Background", {0, 0}, {1080, 1920}, "", {20 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1})
                 .gameObject();
    }

    template <class W = engine::Sprite>
    W& sprite(const char* name, Vec2 at, Vec2 size, const char* image, Color colour,
              engine::GameObject* parent = nullptr) {
        auto& o = e.createObject(name, parent ? parent : &canvas);
        o.setLocalPosition(at);
        auto& w = o.addComponent<W>();
        w.image = image;
        w.size = size;
        w.color = colour;
        return w;
    }

    engine::Text& text(const char* content, Vec2 at, Vec2 size) {
        auto& o = e.createObject("Label", &canvas);
        o.setLocalPosition(at);
        auto& t = o.addComponent<engine::Text>();
        t.text = content;
        t.size = size;
        t.fontSize = 80;
        return t;
    }

    engine::Pixmap shoot(int width = 1080, int height = 1920) {
        engine::SoftwareRenderTarget target(art, e.log(), width, height);
        EXPECT_TRUE(target.ready());
        target.render(e);
        return target.pixels();
    }
};

TEST(WidgetRenderer, AHeadlessScreenshotShowsTheWidgetsWhereTheyAre) {
    Screen s;
    s.sprite("Red", {-300, 600}, {200, 100}, "rect", {1, 0, 0, 1});
    s.sprite("Green Circle", {300, 600}, {200, 200}, "circle", {0, 1, 0, 1});
    // The later sibling draws in front ...
    s.sprite("Back", {0, 300}, {200, 200}, "", {1, 1, 0, 1});
    s.sprite("Front", {50, 300}, {200, 200}, "", {0, 0, 1, 1});
    // ... unless the earlier one overrides its layer.
    s.sprite("Raised", {-300, 0}, {200, 200}, "", {1, 0, 1, 1}).sortingOverride = 3;
    s.sprite("Lowered", {-250, 0}, {200, 200}, "", {0, 1, 1, 1});
    auto& bar = s.sprite<engine::Image>("Bar", {0, -300}, {800, 60}, "", {1, 1, 1, 1});
    bar.fillAmount = 0.5f;
    s.text("HELLO", {0, -600}, {800, 120});
    // A world sprite, through the camera: world (1, 2) is canvas (192, 384).
    auto& world = s.e.createObject("World Dot");
    world.setLocalPosition({1.0f, 2.0f});
    auto& dot = world.addComponent<engine::Sprite>();
    dot.image = "circle";
    dot.size = {0.5f, 0.5f};
    dot.color = {1, 0.5f, 0, 1};
    // The canvas covers the world, so leave a hole in the background for it.
    s.background->setActive(false);

    const ScratchDir dir("downbeat-render-test");
    const auto file = dir / "frame.png";
    {
        const auto shot = s.shoot();
        ASSERT_TRUE(engine::writePng(shot, file));
    }
    const auto read = engine::readPng(file);
    ASSERT_TRUE(read);
    const engine::Pixmap& p = *read;
    ASSERT_EQ(p.width, 1080);
    ASSERT_EQ(p.height, 1920);

    struct Probe {
        const char* what;
        Vec2 canvas;
        Rgb colour;
    };
    const Probe probes[] = {
        {"red rectangle", {-300, 600}, {255, 0, 0}},
        {"outside the rectangle", {-300, 680}, {0, 0, 0}},
        {"circle centre", {300, 600}, {0, 255, 0}},
        {"outside the circle, in its box", {390, 690}, {0, 0, 0}},
        {"front sibling", {25, 300}, {0, 0, 255}},
        {"back sibling, uncovered", {-80, 300}, {255, 255, 0}},
        {"raised by its override", {-275, 0}, {255, 0, 255}},
        {"filled half of the bar", {-300, -300}, {255, 255, 255}},
        {"empty half of the bar", {300, -300}, {0, 0, 0}},
        {"world sprite", {192, 384}, {255, 128, 0}},
    };
    for (const Probe& probe : probes) {
        const auto [x, y] = pixelOf(probe.canvas);
        const Rgb got = at(p, x, y);
        EXPECT_TRUE(near(got, probe.colour)) << probe.what << ": " << got.r << "," << got.g << "," << got.b;
    }

    // The text: white glyph pixels inside its box, none above or below it.
    int lit = 0, stray = 0;
    for (int y = 960 + 540; y < 960 + 660; ++y)
        for (int x = 140; x < 940; ++x)
            lit += at(p, x, y).r > 200;
    for (int y = 960 + 700; y < 960 + 760; ++y)
        for (int x = 140; x < 940; ++x)
            stray += at(p, x, y).r > 200;
    EXPECT_GT(lit, 2000);
    EXPECT_EQ(stray, 0);
}

TEST(WidgetRenderer, NothingDrawnIsABlackFrameAndTheBackgroundFillsIt) {
    Screen s;
    s.background->setActive(false);
    auto blank = s.shoot(108, 192);
    int lit = 0;
    for (size_t i = 0; i < blank.rgba.size(); i += 4)
        lit += blank.rgba[i] + blank.rgba[i + 1] + blank.rgba[i + 2] > 0;
    EXPECT_EQ(lit, 0);
    s.background->setActive(true);
    const auto full = s.shoot(108, 192);
    EXPECT_TRUE(near(at(full, 0, 0), Screen::kBackground));
    EXPECT_TRUE(near(at(full, 107, 191), Screen::kBackground));
}

TEST(WidgetRenderer, AWideOutputIsLetterboxedWithBarsAtTheSides) {
    Screen s;
    // 400 x 200: the 9:16 canvas is 112.5 pixels wide, centred.
    const auto p = s.shoot(400, 200);
    EXPECT_TRUE(near(at(p, 5, 100), {0, 0, 0}));
    EXPECT_TRUE(near(at(p, 394, 100), {0, 0, 0}));
    EXPECT_TRUE(near(at(p, 200, 100), Screen::kBackground));
    EXPECT_TRUE(near(at(p, 150, 5), Screen::kBackground));
    EXPECT_TRUE(near(at(p, 140, 100), {0, 0, 0}));
}

TEST(WidgetRenderer, FillsRotationAndFallbackShapes) {
    Screen s;
    auto& vertical = s.sprite<engine::Image>("Vertical", {-300, 500}, {100, 400}, "rounded", {1, 0, 0, 1});
    vertical.fillMethod = engine::Image::FillMethod::Vertical;
    vertical.fillAmount = 0.25f;
    auto& radial = s.sprite<engine::Image>("Radial", {300, 500}, {300, 300}, "", {0, 1, 0, 1});
    radial.fillMethod = engine::Image::FillMethod::Radial;
    radial.fillAmount = 0.25f; // the top-right quarter, clockwise from the top
    auto& turned = s.sprite("Turned", {0, -200}, {400, 40}, "", {0, 0, 1, 1});
    turned.gameObject().setLocalRotation(90.0f);
    s.sprite("Unknown", {0, -700}, {300, 100}, "EnemyGhost.Body", {1, 1, 0, 1});

    const auto p = s.shoot();
    const auto colourAt = [&](Vec2 c) {
        const auto [x, y] = pixelOf(c);
        return at(p, x, y);
    };
    EXPECT_TRUE(near(colourAt({-300, 350}), {255, 0, 0}));         // bottom quarter filled
    EXPECT_TRUE(near(colourAt({-300, 500}), Screen::kBackground)); // above it empty
    EXPECT_TRUE(near(colourAt({360, 560}), {0, 255, 0}));
    EXPECT_TRUE(near(colourAt({240, 560}), Screen::kBackground));
    EXPECT_TRUE(near(colourAt({360, 440}), Screen::kBackground));
    EXPECT_TRUE(near(colourAt({0, -30}), {0, 0, 255})); // upright after a quarter turn
    EXPECT_TRUE(near(colourAt({150, -200}), Screen::kBackground));
    // An unknown name is a rounded rectangle in the widget's colour, reported once.
    EXPECT_TRUE(near(colourAt({0, -700}), {255, 255, 0}));
    EXPECT_TRUE(near(colourAt({-148, -652}), Screen::kBackground)); // its rounded corner
    s.shoot(108, 192);
    int reports = 0;
    for (const auto& entry : s.e.log().entries())
        reports += entry.message.find("EnemyGhost.Body") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Pictures are cached by size and colour: a widget that changes from frame to frame must still show
// how it is now, whether it is being animated or has just come to rest.
TEST(WidgetRenderer, AnimatedWidgetsShowHowTheyAreNow) {
    Screen s;
    auto& dot = s.sprite("Dot", {0, 0}, {200, 200}, "circle", {1, 0, 0, 1});
    auto& label = s.text("HELLO", {0, -600}, {800, 120});
    engine::SoftwareRenderTarget target(s.art, s.e.log());
    const auto [x, y] = pixelOf({0, 0});
    const auto [edgeX, edgeY] = pixelOf({150, 0});
    auto textLight = [&](const engine::Pixmap& p) {
        int most = 0;
        for (int ty = 960 + 540; ty < 960 + 660; ++ty)
            for (int tx = 140; tx < 940; ++tx)
                most = std::max(most, at(p, tx, ty).r);
        return most;
    };
    struct Step {
        Color colour;
        float scale;
        float textAlpha;
        Rgb centre;
        bool coversEdge;
    };
    const Step steps[] = {
        {{1, 0, 0, 1}, 1.0f, 1.0f, {255, 0, 0}, false},
        {{0, 1, 0, 1}, 1.0f, 0.5f, {0, 255, 0}, false}, // colour changing: tinted as copied
        {{0, 1, 0, 1}, 1.0f, 0.5f, {0, 255, 0}, false}, // at rest: painted in
        {{0, 1, 0, 1}, 1.6f, 0.0f, {0, 255, 0}, true},  // growing
        {{0, 1, 0, 1}, 1.7f, 1.0f, {0, 255, 0}, true},
        {{0, 0, 1, 1}, 1.0f, 1.0f, {0, 0, 255}, false},
    };
    for (const Step& step : steps) {
        dot.color = step.colour;
        dot.gameObject().setLocalScale({step.scale, step.scale});
        label.color.a = step.textAlpha;
        target.render(s.e);
        const auto p = target.pixels();
        EXPECT_TRUE(near(at(p, x, y), step.centre));
        EXPECT_EQ(!near(at(p, edgeX, edgeY), Screen::kBackground), step.coversEdge) << step.scale;
        const int light = textLight(p);
        if (step.textAlpha == 0.0f)
            EXPECT_LT(light, 40);
        else if (step.textAlpha < 1.0f)
            EXPECT_TRUE(light > 100 && light < 180) << light;
        else
            EXPECT_GT(light, 240);
    }
}

} // namespace

// Scenery that stood still is drawn from a layer composed once: any change to it must show in the very
// next frame and once it stands still again, and what is drawn in front of it must keep being drawn.
TEST(WidgetRenderer, SceneryThatStoodStillShowsItsChangesAtOnce) {
    using Apply = std::function<void(Screen&, engine::Sprite & hill, engine::Sprite & dot)>;
    struct Change {
        const char* what;
        Apply apply;
        Vec2 probe;
        Rgb expected;
    };
    const Change changes[] = {
        {"the background's colour",
         [](Screen& s, auto&, auto&) {
             s.background->getComponent<engine::Sprite>()->color = {0, 0, 1, 1};
         },
         {-400, -800},
         {0, 0, 255}},
        {"the hill moves",
         [](Screen&, auto& hill, auto&) {
             hill.gameObject().setLocalPosition({300, 0});
         },
         {-300, 0},
         Screen::kBackground},
        {"the hill goes",
         [](Screen&, auto& hill, auto&) { hill.gameObject().setActive(false); },
         {-300, 0},
         Screen::kBackground},
        {"the dot in front moves",
         [](Screen&, auto&, auto& dot) {
             dot.gameObject().setLocalPosition({0, -500});
         },
         {0, -500},
         {255, 255, 0}},
    };
    for (const Change& change : changes) {
        Screen s;
        auto& hill = s.sprite("Hill", {-300, 0}, {300, 300}, "rounded", {0, 1, 0, 1});
        auto& dot = s.sprite("Dot", {0, 500}, {100, 100}, "circle", {1, 1, 0, 1});
        engine::SoftwareRenderTarget target(s.art, s.e.log());
        // The dot keeps moving, so it is never part of the scenery.
        auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                const Vec2 at = dot.gameObject().localPosition();
                dot.gameObject().setLocalPosition({frame % 2 ? at.x + 1 : at.x - 1, at.y});
                target.render(s.e);
            }
        };
        frames(30);
        change.apply(s, hill, dot);
        for (const char* when : {"at once", "once still again"}) {
            frames(std::string(when) == "at once" ? 1 : 30);
            const auto p = target.pixels();
            const auto [x, y] = pixelOf(change.probe);
            const Rgb got = at(p, x, y);
            EXPECT_TRUE(near(got, change.expected))
                << change.what << ", " << when << ": " << got.r << "," << got.g << "," << got.b;
            const auto [dx, dy] = pixelOf(dot.gameObject().localPosition());
            EXPECT_TRUE(near(at(p, dx, dy), {255, 255, 0})) << change.what << ", " << when << ": no dot";
        }
    }
}

// A full-screen fade is drawn the cheapest way: nothing at alpha 0, a plain fill over everything at
// alpha 1. Either way the screen must look as blending would make it.
TEST(WidgetRenderer, AFadeShowsWhatBlendingWouldAtEveryStrength) {
    Screen s;
    s.sprite("Hill", {-300, 0}, {300, 300}, "rounded", {0, 1, 0, 1});
    auto& fade = s.sprite("Fade", {0, 0}, {1080, 1920}, "", {0, 0, 0, 0});
    s.sprite("Front", {0, 500}, {100, 100}, "circle", {1, 1, 0, 1});
    struct Strength {
        float alpha;
        Rgb hill;
    };
    for (const Strength& strength : {Strength{0.0f, {0, 255, 0}}, {0.5f, {0, 128, 0}}, {1.0f, {0, 0, 0}}}) {
        fade.color.a = strength.alpha;
        const auto p = s.shoot();
        const auto [hx, hy] = pixelOf({-300, 0});
        const auto [fx, fy] = pixelOf({0, 500});
        EXPECT_TRUE(near(at(p, hx, hy), strength.hill)) << strength.alpha;
        EXPECT_TRUE(near(at(p, fx, fy), {255, 255, 0})) << strength.alpha << ": what is in front of it shows";
    }
}
