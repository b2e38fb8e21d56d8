#include "engine/render/DrawListBuilder.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// An engine with one canvas and a builder drawing it.
struct Screen {
    engine::Engine e{std::make_unique<engine::ProcessStateBase>()};
    engine::ArtLibrary art;
    engine::DrawListBuilder builder{art, e.log()};
    engine::GameObject& canvas = e.createObject("Canvas");
    Screen() { canvas.addComponent<engine::Canvas>(); }
};

engine::Vec2 uniform(float scale) {
    return {scale, scale};
}

// Widgets that grow, shrink or breathe must not be painted anew at every size: the keys of the pictures
// a widget is drawn from, frame after frame, say how often it would be painted (a breathing one a few
// times while it first swells, then never).
TEST(DrawListBuilder, AWidgetInMotionIsDrawnFromOnePictureAndAtRestFromOneOfItsSize) {
    struct Motion {
        const char* what;
        std::function<void(engine::GameObject& parent, engine::GameObject& self, int frame)> at;
        size_t mostPictures;
    };
    const Motion motions[] = {
        {"grows into place",
         [](auto&, auto& self, int f) {
             self.setLocalScale(uniform(std::min(1.0f, 0.2f + 0.03f * static_cast<float>(f))));
         },
         2},
        {"breathes with its parent",
         [](auto& parent, auto&, int f) {
             parent.setLocalScale(uniform(1.0f + 0.04f * std::sin(0.2f * static_cast<float>(f))));
         },
         6},
        {"shrinks away",
         [](auto&, auto& self, int f) {
             self.setLocalScale(uniform(std::max(0.05f, 1.0f - 0.03f * static_cast<float>(f))));
         },
         2},
    };
    for (const Motion& motion : motions) {
        Screen screen;
        engine::Engine& e = screen.e;
        engine::DrawListBuilder& builder = screen.builder;
        engine::GameObject& canvas = screen.canvas;
        auto& parent = e.createObject("Figure", &canvas);
        auto& self = e.createObject("Part", &parent);
        auto& sprite = self.addComponent<engine::Sprite>();
        sprite.image = "circle";
        sprite.size = {300, 200};
        std::set<std::string> keys;
        for (int frame = 0; frame < 120; ++frame) {
            motion.at(parent, self, frame);
            const engine::DrawList& list = builder.build(e, 1080, 1920);
            ASSERT_EQ(list.pictures.size(), 1u) << motion.what;
            keys.insert(list.pictures[0].key);
        }
        EXPECT_LE(keys.size(), motion.mostPictures) << motion.what;
        // Still for a while: drawn one pixel for one, from a picture of its size now.
        for (int frame = 0; frame < 10; ++frame)
            builder.build(e, 1080, 1920);
        const engine::DrawList& list = builder.build(e, 1080, 1920);
        ASSERT_FALSE(list.commands.empty());
        const engine::PictureSpec& rest = list.pictures[0];
        EXPECT_EQ(rest.width, static_cast<int>(std::lround(list.commands[0].quad.width))) << motion.what;
        EXPECT_EQ(rest.height, static_cast<int>(std::lround(list.commands[0].quad.height))) << motion.what;
    }
}

// A banner that grows each time it is shown paints some sizes on the way the first time only: shown
// again, it grows from the picture of the largest it was.
TEST(DrawListBuilder, AWidgetThatGrowsAgainReusesItsLargestPicture) {
    Screen screen;
    auto& banner = screen.e.createObject("Banner", &screen.canvas);
    auto& sprite = banner.addComponent<engine::Sprite>();
    sprite.image = "rounded";
    std::set<std::string> first, again;
    for (std::set<std::string>* keys : {&first, &again}) {
        banner.setActive(true);
        for (int frame = 0; frame < 30; ++frame) {
            sprite.size = {1080, 10.0f + 7.0f * static_cast<float>(frame)};
            const engine::DrawList& list = screen.builder.build(screen.e, 1080, 1920);
            ASSERT_EQ(list.pictures.size(), 1u);
            if (frame < 29) // the last frame's picture is of its size at rest
                keys->insert(list.pictures[0].key);
        }
        banner.setActive(false);
        for (int frame = 0; frame < 5; ++frame)
            screen.builder.build(screen.e, 1080, 1920);
    }
    // Twenty times taller in 29 frames: painted every few frames on the way (room to grow on each
    // time it outgrows its picture), not at each one.
    EXPECT_GT(first.size(), 5u);
    EXPECT_LE(first.size(), 16u);
    EXPECT_LE(again.size(), 2u);
}

// Each turn's banner is a new object from the same template. Shown again, it and its shine are drawn
// from the pictures of the turn before: no picture of a size on the way, none of its first frame.
TEST(DrawListBuilder, ABannerMadeAnewEachTurnIsDrawnFromTheLastTurnsPictures) {
    Screen screen;
    engine::GameObject* last = nullptr;
    std::vector<std::set<std::string>> turns(3);
    for (std::set<std::string>& keys : turns) {
        auto& banner = screen.e.createObject("PlayerTurnBanner", &screen.canvas);
        auto& ribbon = banner.addComponent<engine::Sprite>();
        ribbon.image = "rounded";
        ribbon.size = {1080, 190};
        auto& shine = screen.e.createObject("Shine", &banner).addComponent<engine::Sprite>();
        shine.image = "circle";
        shine.size = {1080, 40};
        // Removed once the new one is up, so the new one cannot be taken for the old.
        if (last)
            last->destroy();
        screen.e.step(1.0f / 60.0f);
        last = &banner;
        for (int frame = 0; frame < 50; ++frame) {
            // Opens past its height and settles, stays, folds away.
            const float opening = std::min(1.0f, static_cast<float>(frame + 1) / 9.0f);
            const float height = frame < 38 ? opening * (opening < 1.0f ? 1.0f + 0.12f * opening : 1.0f)
                                            : static_cast<float>(50 - frame) / 12.0f;
            banner.setLocalScale({1.0f, height});
            const engine::DrawList& list = screen.builder.build(screen.e, 1080, 1920);
            for (const engine::PictureSpec& picture : list.pictures)
                keys.insert(picture.key);
        }
    }
    for (size_t turn = 1; turn < turns.size(); ++turn) {
        for (const std::string& key : turns[turn])
            EXPECT_TRUE(turns[0].count(key)) << "turn " << turn << " paints " << key;
        EXPECT_LE(turns[turn].size(), 4u) << "turn " << turn; // each: in motion and at rest
    }
}

// A banner's text stretched sideways by its parent keeps its font size and its own width: it is laid out
// for the stretch, not at every width the box passes through.
TEST(DrawListBuilder, ATextStretchedByItsParentIsNotLaidOutAtEveryWidth) {
    Screen screen;
    engine::Engine& e = screen.e;
    engine::DrawListBuilder& builder = screen.builder;
    engine::GameObject& canvas = screen.canvas;
    auto& banner = e.createObject("Banner", &canvas);
    auto& text = e.createObject("Title", &banner).addComponent<engine::Text>();
    text.text = "YOUR TURN";
    text.size = {1000, 120};
    text.fontSize = 90;
    std::set<std::string> keys;
    for (int frame = 0; frame < 60; ++frame) {
        banner.setLocalScale({1.0f + 0.2f * static_cast<float>(frame), 1.0f});
        const engine::DrawList& list = builder.build(e, 1080, 1920);
        ASSERT_EQ(list.pictures.size(), 1u);
        keys.insert(list.pictures[0].key);
    }
    EXPECT_LE(keys.size(), 2u); // the first frame, at rest, and the rest of the stretch
}

// A judgement that pops up faded and fades away, made anew for each tap, and caught at a slightly
// different point of its fade each time: from the second one on, it is tinted as it is copied from its
// first frame, not painted with that frame's colour in (a new picture every tap).
TEST(DrawListBuilder, APopupThatFadesEachTimeItIsShownIsTintedFromItsFirstFrame) {
    struct Case {
        const char* what;
        std::function<engine::Widget&(engine::GameObject&)> make;
    };
    const Case cases[] = {
        {"text",
         [](engine::GameObject& o) -> engine::Widget& {
             auto& text = o.addComponent<engine::Text>();
             text.text = "PERFECT";
             text.size = {400, 100};
             text.fontSize = 80;
             return text;
         }},
        {"sprite",
         [](engine::GameObject& o) -> engine::Widget& {
             auto& ring = o.addComponent<engine::Sprite>();
             ring.image = "ring";
             ring.size = {400, 400};
             return ring;
         }},
    };
    for (const Case& c : cases) {
        Screen screen;
        std::vector<std::set<std::string>> taps(3);
        for (size_t tap = 0; tap < taps.size(); ++tap) {
            auto& popup = screen.e.createObject("Judgement", &screen.canvas);
            engine::Widget& widget = c.make(popup);
            for (int frame = 0; frame < 20; ++frame) {
                widget.color.a = 0.97f - 0.01f * static_cast<float>(tap) - 0.045f * static_cast<float>(frame);
                const engine::DrawList& list = screen.builder.build(screen.e, 1080, 1920);
                ASSERT_EQ(list.pictures.size(), 1u) << c.what;
                taps[tap].insert(list.pictures[0].key);
            }
            popup.destroy();
            screen.e.step(1.0f / 60.0f);
            for (int frame = 0; frame < 5; ++frame)
                screen.builder.build(screen.e, 1080, 1920);
        }
        for (size_t tap = 1; tap < taps.size(); ++tap)
            for (const std::string& key : taps[tap])
                EXPECT_TRUE(taps[0].count(key)) << c.what << ": tap " << tap << " paints " << key;
    }
}

// Scenery that stands still goes into the backdrop layer even when a moving figure is drawn before it,
// as long as the figure does not touch it (drawn first, it gives the same pixels); scenery the figure
// touches stays after it, in its place.
TEST(DrawListBuilder, StillSceneryClearOfAMovingFigureJoinsTheBackdrop) {
    struct Case {
        const char* what;
        engine::Vec2 sceneryAt;
        int backdrop;
    };
    const Case cases[] = {
        {"clear of the figure", {300, 600}, 3},
        {"under the figure's reach", {-260, -400}, 0},
    };
    for (const Case& c : cases) {
        Screen screen;
        engine::Engine& e = screen.e;
        engine::DrawListBuilder& builder = screen.builder;
        engine::GameObject& canvas = screen.canvas;
        auto add = [&](const char* name, engine::Vec2 at, engine::Vec2 size) -> engine::GameObject& {
            auto& o = e.createObject(name, &canvas);
            o.setLocalPosition(at);
            auto& sprite = o.addComponent<engine::Sprite>();
            sprite.image = "circle";
            sprite.size = size;
            return o;
        };
        add("Background", {0, 0}, {1080, 1920});
        auto& figure = add("Figure", {-300, -400}, {200, 200});
        add("Backdrop", c.sceneryAt, {300, 200});
        add("Glow", c.sceneryAt + engine::Vec2{0, 50}, {200, 100});
        const engine::DrawList* list = nullptr;
        for (int frame = 0; frame < 60; ++frame) {
            figure.setLocalScale(uniform(1.0f + 0.05f * std::sin(0.3f * static_cast<float>(frame))));
            list = &builder.build(e, 1080, 1920);
        }
        EXPECT_EQ(list->backdrop, c.backdrop) << c.what;
        // The figure is drawn after the scenery it jumped, over the background still.
        ASSERT_EQ(list->commands.size(), 4u) << c.what;
        const float figureX = list->commands[c.backdrop == 3 ? 3 : 1].quad.cx;
        EXPECT_NEAR(figureX, 540.0f - 300.0f, 0.5f) << c.what;
    }
}

} // namespace

// Once composed, the backdrop layer holds while its own commands stand unchanged and clear of what is
// drawn before them: a figure that comes to rest and moves again, or a new picture earlier in the list,
// does not break it. It grows by what comes to rest only when that is big enough to be worth composing
// again. When one of its commands changes, what comes before that one stays a layer.
TEST(DrawListBuilder, TheBackdropLayerHoldsWhatStillStandsInIt) {
    const auto add = [](Screen& s, engine::GameObject& parent, const char* name, engine::Vec2 at,
                        engine::Vec2 size) -> engine::Sprite& {
        auto& o = s.e.createObject(name, &parent);
        o.setLocalPosition(at);
        auto& sprite = o.addComponent<engine::Sprite>();
        sprite.image = "circle";
        sprite.size = size;
        return sprite;
    };
    struct Case {
        const char* what;
        // Sets up the background, `Before` (drawn before the scenery) and two pieces of scenery, and
        // returns the object `play` changes each frame.
        std::function<engine::GameObject&(Screen&, engine::GameObject& before)> setUp;
        std::function<void(Screen&, engine::GameObject& it, int frame)> play;
        int lowestBackdrop; // from the frame the layer first stands on
        int lastBackdrop;
        bool sameLayer; // composed once, never again
    };
    const Case cases[] = {
        {"a figure before the scenery rests a while and moves again",
         [&](Screen& s, engine::GameObject& before) -> engine::GameObject& {
             return add(s, before, "Figure", {-300, -400}, {200, 200}).gameObject();
         },
         [](Screen&, engine::GameObject& figure, int frame) {
             if (frame < 60 || frame >= 130)
                 figure.setLocalScale(uniform(1.0f + 0.05f * std::sin(0.3f * static_cast<float>(frame))));
         },
         3, 3, true},
        {"a big panel comes to rest before the scenery",
         [&](Screen& s, engine::GameObject& before) -> engine::GameObject& {
             return add(s, before, "Big Panel", {-200, -400}, {600, 1000}).gameObject();
         },
         [](Screen&, engine::GameObject& panel, int frame) {
             if (frame < 60)
                 panel.setLocalScale(uniform(1.0f + 0.01f * static_cast<float>(frame % 2)));
         },
         3, 4, false},
        {"a new picture is drawn before the scenery",
         [](Screen&, engine::GameObject& before) -> engine::GameObject& { return before; },
         [&](Screen& s, engine::GameObject& before, int frame) {
             if (frame == 100)
                 add(s, before, "Spark", {-300, -400}, {40, 40}).image = "rounded";
             else if (frame > 100) // it twinkles: never scenery itself
                 before.child(0)->setLocalScale(uniform(frame % 2 ? 1.0f : 1.2f));
         },
         3, 3, true},
        {"a piece of scenery changes for good",
         [](Screen& s, engine::GameObject&) -> engine::GameObject& { return *s.e.find("Glow"); },
         [](Screen&, engine::GameObject& glow, int frame) {
             if (frame == 100)
                 glow.getComponent<engine::Sprite>()->color = {1, 0.5f, 0.5f, 1};
         },
         2, 2, false},
    };
    for (const Case& c : cases) {
        Screen screen;
        add(screen, screen.canvas, "Background", {0, 0}, {1080, 1920});
        auto& before = screen.e.createObject("Before", &screen.canvas);
        add(screen, screen.canvas, "Panel", {300, 600}, {300, 200});
        add(screen, screen.canvas, "Glow", {300, 650}, {200, 100});
        engine::GameObject& it = c.setUp(screen, before);
        int lowest = 1 << 20, standsFrom = -1, last = 0;
        uint64_t version = 0;
        bool sameLayer = true;
        for (int frame = 0; frame < 160; ++frame) {
            c.play(screen, it, frame);
            const engine::DrawList& list = screen.builder.build(screen.e, 1080, 1920);
            if (standsFrom < 0 && list.backdrop > 0) {
                standsFrom = frame;
                version = list.backdropVersion;
            }
            if (standsFrom >= 0) {
                lowest = std::min(lowest, list.backdrop);
                sameLayer = sameLayer && list.backdropVersion == version;
            }
            last = list.backdrop;
        }
        EXPECT_GE(standsFrom, 0) << c.what;
        EXPECT_LT(standsFrom, 60) << c.what;
        EXPECT_EQ(lowest, c.lowestBackdrop) << c.what;
        EXPECT_EQ(last, c.lastBackdrop) << c.what;
        EXPECT_TRUE(sameLayer || !c.sameLayer) << c.what;
    }
}

// Two pieces of the layer that overlap keep the order the scene draws them in: when the scene swaps
// them, the one now in front leaves the layer and is drawn after the other.
TEST(DrawListBuilder, OverlappingScenerySwappedByTheSceneIsDrawnInItsNewOrder) {
    Screen screen;
    const auto add = [&](const char* name, engine::Vec2 size, engine::Color colour) -> engine::Sprite& {
        auto& sprite = screen.e.createObject(name, &screen.canvas).addComponent<engine::Sprite>();
        sprite.image = "circle";
        sprite.size = size;
        sprite.color = colour;
        return sprite;
    };
    add("Background", {1080, 1920}, {1, 1, 1, 1});
    auto& red = add("Red", {600, 600}, {1, 0, 0, 1});
    add("Blue", {400, 400}, {0, 0, 1, 1});
    const auto redIsLast = [&] {
        const engine::DrawList& list = screen.builder.build(screen.e, 1080, 1920);
        return list.commands.back().quad.width == 600.0f;
    };
    for (int frame = 0; frame < 60; ++frame)
        redIsLast();
    ASSERT_EQ(screen.builder.build(screen.e, 1080, 1920).backdrop, 3);
    red.sortingOverride = 1;
    EXPECT_TRUE(redIsLast());
}
