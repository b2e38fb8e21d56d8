/*
 * Follows a press from a simulated tap to whoever receives it: a button's listener, or the onPress
 * hook of an object in the world. Screen bundles the engine, runner and canvas that the press
 * tests share, and each tap is followed by a frame before its counters are read. The camera and
 * rich text tests at the end need no engine and work on a single object.
 */
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::GameObject;

// With both counts at 1, a tap is known to have arrived once and as a touch, not once more in
// another form.
struct PressCounter : engine::Component {
    int presses = 0;
    int fromTouch = 0;
    void onPress(const engine::Press& p) override {
        ++presses;
        fromTouch += p.fromTouch();
    }
};

struct Screen {
    // The order of these members matters: run and canvas are both made from e, so e has to be
    // initialised first.
    Engine e{std::make_unique<engine::ProcessStateBase>()};
    engine::HeadlessRunner run{e};
    GameObject& canvas = e.createObject("Canvas");
    Screen() { canvas.addComponent<engine::Canvas>(); }

    // The listener keeps the pointer itself, so the counter behind clicks must still exist
    // whenever a frame is run.
    engine::Button& button(const char* name, engine::Vec2 at, int* clicks) {
        auto& o = e.createObject(name, &canvas);
        o.setLocalPosition(at);
        auto& img = o.addComponent<engine::Image>();
        img.size = {200, 100};
        auto& b = o.addComponent<engine::Button>();
        b.addListener([clicks] { ++*clicks; });
        return b;
    }
};

// The two images are 200 wide and 50 apart, so the point (60, 0) lies on both and only their order
// decides. With no override, the button made later is in front.
TEST(Presses, OnlyTheFrontMostWidgetReceivesThePress) {
    Screen s;
    int back = 0, front = 0;
    s.button("Back", {0, 0}, &back);
    s.button("Front", {50, 0}, &front);
    s.run.tapCanvas({60, 0});
    s.run.runFrames(1);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // The override puts the first button in front of the second.
    s.e.find("Back")->getComponent<engine::Image>()->sortingOverride = 5;
    s.run.tapCanvas({60, 0});
    s.run.runFrames(1);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);
}

TEST(Presses, WidgetsAreInFrontOfTheWorld) {
    Screen s;
    int clicks = 0;
    s.button("Button", {0, 0}, &clicks);
    auto& unit = s.e.createObject("Unit");
    unit.setTag("Enemy");
    unit.addComponent<engine::HitArea>().radius = 2.0f;
    auto& counter = unit.addComponent<PressCounter>();
    s.run.tapCanvas({0, 0});
    s.run.runFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.presses, 0);
    // This point is about 1.8 from the origin, inside the radius of 2, and off the button. In the
    // queries below, (1, 1) is about 1.4 away and hits, while (3, 3) is about 4.2 away and misses.
    s.run.tapWorld({1.5f, 1.0f});
    s.run.runFrames(1);
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.fromTouch, 1);
    auto hit = s.e.pointQuery({1.0f, 1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Enemy");
    EXPECT_FALSE(s.e.pointQuery({3.0f, 3.0f}));
}

TEST(Presses, TouchTapIsOneTouchAndOnePressThatSaysItCameFromTheFinger) {
    Screen s;
    s.run.tapWorld({0, 0});
    s.run.runFrames(1);
    ASSERT_EQ(s.e.input().touches().size(), 1u);
    EXPECT_EQ(s.e.input().touches()[0].phase, engine::TouchPhase::Began);
    ASSERT_EQ(s.e.input().presses().size(), 1u);
    EXPECT_TRUE(s.e.input().presses()[0].fromTouch());
    // A tap spans two frames: the press comes with the Began phase, and the second frame brings
    // Ended with no further press.
    s.run.runFrames(1);
    ASSERT_EQ(s.e.input().touches().size(), 1u);
    EXPECT_EQ(s.e.input().touches()[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(s.e.input().presses().empty());
}

TEST(Presses, PressButtonRefusesHiddenOrCoveredButtons) {
    Screen s;
    int clicks = 0, cover = 0;
    s.button("Attack", {0, 0}, &clicks);
    EXPECT_TRUE(s.run.pressButton("Attack"));
    s.run.runFrames(1);
    EXPECT_EQ(clicks, 1);
    s.button("Window", {0, 0}, &cover);
    EXPECT_FALSE(s.run.pressButton("Attack"));
    s.e.find("Window")->setActive(false);
    s.e.find("Attack")->getComponent<engine::Button>()->interactable = false;
    // A true result does not mean the listener ran: with interactable off the press is accepted,
    // yet clicks stays at 1.
    EXPECT_TRUE(s.run.pressButton("Attack"));
    s.run.runFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(s.run.pressButton("Nothing"));
}

TEST(Camera, ScreenWorldAndCanvasAgreeUnderLetterbox) {
    engine::Camera cam;
    // The width is 1000 * 9 / 16 = 562.5, which leaves a bar of 218.75 on each side. Screen y
    // grows upwards here, with 500 at world 0 and 1000 at world 5.
    cam.setScreenSize(1000, 1000); // wider than 9:16: bars left and right
    const auto v = cam.viewport();
    EXPECT_FLOAT_EQ(v.height, 1000);
    EXPECT_FLOAT_EQ(v.width, 562.5f);
    EXPECT_FLOAT_EQ(cam.screenToWorld({500, 500}).x, 0);
    EXPECT_FLOAT_EQ(cam.screenToWorld({500, 1000}).y, 5);
    const engine::Vec2 back = cam.worldToScreen(cam.screenToWorld({321, 654}));
    EXPECT_NEAR(back.x, 321, 1e-3);
    EXPECT_NEAR(back.y, 654, 1e-3);
}

TEST(RichText, ColourAndBoldTagsSplitRuns) {
    engine::Text t;
    t.color = {1, 1, 1, 1};
    t.text = "Deal <color=#ff0000ff>12</color> <b>damage</b><i>";
    const auto runs = t.runs();
    // The five runs are "Deal ", "12", a single space, "damage" and "<i>". The space is a run of
    // its own because it has the base colour again and is not yet bold.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_EQ(runs[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].color, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[4].text, "<i>"); // unknown tags stay as written
}

} // namespace
