#include "combat/FloatingTextLayout.h"

#include "combat/FloatingText.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

namespace {

// A screen root with the layout, one floating text at the enemy's side and, apart from it, a label
// that starts hidden right where the floating text stands.
struct FloatingTextLayoutTest : ::testing::Test {
    engine::Engine engine{std::make_unique<engine::ProcessStateBase>()};
    engine::GameObject& canvas = engine.createObject("Canvas");
    game::FloatingText* floating = nullptr;
    engine::Text* label = nullptr;

    void SetUp() override {
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<game::FloatingTextLayout>();
        engine::GameObject& root = engine.createObject("Floating", &canvas);
        engine::Text& text = engine.createObject("Text", &root).addComponent<engine::Text>();
        text.fontSize = 60.0f;
        floating = &root.addComponent<game::FloatingText>();
        floating->textLabel = &text;
        floating->riseSpeed = 0.0f;
        floating->placeAt(game::FloatingText::enemySide);
        floating->setText("120");

        engine::GameObject& other = engine.createObject("Label", &canvas);
        other.setLocalPosition(game::FloatingText::enemySide);
        label = &other.addComponent<engine::Text>();
        label->size = {300.0f, 80.0f};
        label->text = "PERFECT";
        other.setActive(false);
        for (int i = 0; i < 3; ++i)
            engine.step(1.0f / 60.0f);
    }

    bool clearOfTheLabel() const {
        const auto a = game::FloatingTextLayout::canvasBox(*floating->label(), true);
        const auto b = label->rect();
        return a.max.y <= b.min.y || b.max.y <= a.min.y || a.max.x <= b.min.x || b.max.x <= a.min.x;
    }
};

// The layout keeps what it knows of the screen between frames: a text that appears later, or whose
// words arrive later, must still be kept clear of.
TEST_F(FloatingTextLayoutTest, ATextThatAppearsLaterIsKeptClearOf) {
    EXPECT_EQ(floating->gameObject().localPosition(), game::FloatingText::enemySide);
    label->gameObject().setActive(true);
    engine.step(1.0f / 60.0f);
    EXPECT_TRUE(clearOfTheLabel());

    label->text.clear();
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(floating->gameObject().localPosition(), game::FloatingText::enemySide);
    label->text = "GREAT";
    engine.step(1.0f / 60.0f);
    EXPECT_TRUE(clearOfTheLabel());
}

TEST_F(FloatingTextLayoutTest, ALabelRemovedLeavesTheTextAtItsPlace) {
    label->gameObject().setActive(true);
    engine.step(1.0f / 60.0f);
    ASSERT_NE(floating->gameObject().localPosition(), game::FloatingText::enemySide);
    label->gameObject().destroy();
    label = nullptr;
    engine.step(1.0f / 60.0f);
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(floating->gameObject().localPosition(), game::FloatingText::enemySide);
}

} // namespace
