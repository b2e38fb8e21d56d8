#include "engine/render/DrawListBuilder.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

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
        engine::Engine e{std::make_unique<engine::ProcessStateBase>()};
        engine::ArtLibrary art;
        engine::DrawListBuilder builder(art, e.log());
        auto& canvas = e.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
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

// A banner's text stretched sideways by its parent keeps its font size and its own width: it is laid out
// for the stretch, not at every width the box passes through.
TEST(DrawListBuilder, ATextStretchedByItsParentIsNotLaidOutAtEveryWidth) {
    engine::Engine e{std::make_unique<engine::ProcessStateBase>()};
    engine::ArtLibrary art;
    engine::DrawListBuilder builder(art, e.log());
    auto& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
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

} // namespace
