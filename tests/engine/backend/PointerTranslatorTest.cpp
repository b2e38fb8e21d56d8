/*
 * Checks how raw finger and mouse events become one snapshot per frame, and how millisecond event
 * stamps become game time. Each pointer test feeds events to a translator with add, closes the
 * frame through the frame helper and inspects the snapshot. A test keeps one translator
 * throughout, because fingers and buttons held down carry over from frame to frame while presses
 * do not, so its blocks depend on the order they stand in. The clock test stands apart and takes a
 * new clock for each case.
 */
#include "engine/backend/PointerTranslator.h"

#include "engine/backend/EventClock.h"

#include <gtest/gtest.h>

namespace {

using engine::InputSnapshot;
using engine::PointerEvent;
using engine::TouchPhase;
using Kind = PointerEvent::Kind;

// All fingers share one device, so only the platform's finger id tells them apart here.
PointerEvent finger(Kind kind, int64_t id, engine::Vec2 at, double time = 1.0) {
    PointerEvent e;
    e.kind = kind;
    e.device = 7;
    e.finger = id;
    e.position = at;
    e.timestamp = time;
    return e;
}

// The stamp of 2.0 differs from the finger helper's times, so a test can tell which of the two
// events a press took its time from.
PointerEvent mouse(Kind kind, engine::Vec2 at, bool fromTouch = false, bool primary = true) {
    PointerEvent e;
    e.kind = kind;
    e.position = at;
    e.fromTouch = fromTouch;
    e.primaryButton = primary;
    e.timestamp = 2.0;
    return e;
}

// Starts from an empty snapshot, so whatever a test finds in it was put there by finishFrame.
InputSnapshot frame(engine::PointerTranslator& t) {
    InputSnapshot s;
    t.finishFrame(s);
    return s;
}

// The platform reports a tap twice: as a finger and as a mouse click made up from it.
TEST(PointerTranslator, ATouchAndTheMouseClickMadeFromItAreOnePress) {
    engine::PointerTranslator t;
    t.add(finger(Kind::FingerDown, 900, {100, 200}, 1.25));
    t.add(mouse(Kind::MouseDown, {100, 200}, true));
    auto s = frame(t);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_DOUBLE_EQ(s.touches[0].timestamp, 1.25);
    ASSERT_EQ(s.presses.size(), 1u);
    EXPECT_EQ(s.presses[0].fingerId, 0);
    EXPECT_TRUE(s.presses[0].fromTouch());
    // 1.25 is the finger's stamp; a press made from the mouse event would carry 2.0.
    EXPECT_DOUBLE_EQ(s.presses[0].timestamp, 1.25);
    EXPECT_TRUE(s.pointerHeld);

    // The release arrives in the opposite order, mouse first, and still gives a single ended
    // touch.
    t.add(mouse(Kind::MouseUp, {100, 200}, true));
    t.add(finger(Kind::FingerUp, 900, {101, 199}));
    s = frame(t);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(s.presses.empty());
    EXPECT_FALSE(s.pointerHeld);
}

TEST(PointerTranslator, TheRealMouseClicksWithItsPrimaryButtonOnly) {
    engine::PointerTranslator t;
    t.add(mouse(Kind::MouseMove, {10, 20}));
    t.add(mouse(Kind::MouseDown, {30, 40}, false, false)); // right button
    auto s = frame(t);
    EXPECT_TRUE(s.presses.empty());
    EXPECT_FALSE(s.pointerHeld);
    // The secondary button makes no press, yet its event still moves the pointer from {10, 20} to
    // {30, 40}.
    EXPECT_EQ(s.pointerPosition, (engine::Vec2{30, 40}));

    t.add(mouse(Kind::MouseDown, {50, 60}));
    s = frame(t);
    ASSERT_EQ(s.presses.size(), 1u);
    EXPECT_EQ(s.presses[0].fingerId, -1);
    EXPECT_EQ(s.presses[0].screenPosition, (engine::Vec2{50, 60}));
    EXPECT_TRUE(s.touches.empty());
    EXPECT_TRUE(s.pointerHeld);
    // No event was added since the last frame, so the held state has to come from the translator's
    // own memory.
    EXPECT_TRUE(frame(t).pointerHeld); // still down
    t.add(mouse(Kind::MouseUp, {50, 60}));
    EXPECT_FALSE(frame(t).pointerHeld);
}

TEST(PointerTranslator, EveryFingerHasItsOwnSmallIdAndIsReportedEachFrame) {
    engine::PointerTranslator t;
    t.add(finger(Kind::FingerDown, 501, {1, 1}));
    t.add(finger(Kind::FingerDown, 502, {2, 2}));
    t.add(finger(Kind::FingerMove, 502, {3, 3})); // right after coming down: still its beginning
    auto s = frame(t);
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[1].fingerId, 1);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    // A touch that began is reported where it came down; the move to {3, 3} is not lost but shows
    // in the next frame's position.
    EXPECT_EQ(s.touches[1].position, (engine::Vec2{2, 2}));
    EXPECT_EQ(s.presses.size(), 2u);

    // Moves within a frame come out as one, at the last place; a finger that did nothing is stationary.
    t.add(finger(Kind::FingerMove, 501, {4, 4}));
    t.add(finger(Kind::FingerMove, 501, {5, 5}));
    s = frame(t);
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches[0].position, (engine::Vec2{5, 5}));
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(s.touches[1].position, (engine::Vec2{3, 3}));
    EXPECT_TRUE(s.presses.empty());

    // The first finger lifts; the next one to come down takes the lowest free id.
    t.add(finger(Kind::FingerUp, 501, {5, 5}));
    t.add(finger(Kind::FingerDown, 503, {6, 6}));
    s = frame(t);
    ASSERT_EQ(s.touches.size(), 3u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    // Finger 503 gets id 0 in the very frame in which 501 gave it up, while 502 keeps id 1.
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[1].fingerId, 0);
    EXPECT_EQ(s.touches[2].fingerId, 1);
    EXPECT_EQ(s.touches[2].phase, TouchPhase::Stationary);

    // Losing the window ends every finger still down.
    t.cancelAll(9.0);
    s = frame(t);
    ASSERT_EQ(s.touches.size(), 2u);
    for (const auto& touch : s.touches)
        EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    EXPECT_FALSE(s.pointerHeld);
    // A cancelled finger is reported once and then forgotten.
    EXPECT_TRUE(frame(t).touches.empty());
}

TEST(PointerTranslator, LiftingAFingerThatNeverCameDownIsIgnored) {
    engine::PointerTranslator t;
    t.add(finger(Kind::FingerUp, 44, {1, 1}));
    t.add(finger(Kind::FingerMove, 44, {1, 1}));
    const auto s = frame(t);
    EXPECT_TRUE(s.touches.empty());
    EXPECT_TRUE(s.presses.empty());
}

// Events read at the start of a frame happened after the previous frame's were read, which is when the
// previous frame's game time began.
TEST(EventClock, PlacesEventsAfterThePreviousFrameByTheRealTimeBetween) {
    struct Case {
        const char* what;
        uint32_t previousPoll, now, event;
        double expected;
    };
    // The expected time is 10.0 plus the event's distance from the previous poll, held between 0
    // and 0.1 s: 1008 - 1000 gives 10.008, and 400 ms is cut to 10.1. The stamp 990 needs a signed
    // difference, since -10 read as unsigned would be huge and hit the upper limit. Across the
    // wrap, 0x5 - 0xFFFFFFF0 is 0x15 in 32 bits, or 21 ms.
    const Case cases[] = {
        {"half way through the frame", 1000, 1016, 1008, 10.008},
        {"at the previous poll", 1000, 1016, 1000, 10.0},
        {"stamped before the previous poll", 1000, 1016, 990, 10.0},
        {"after a long hitch: no later than one longest step", 1000, 1500, 1400, 10.1},
        {"across the wrap of the millisecond clock", 0xFFFFFFF0u, 0x10u, 0x5u, 10.021},
    };
    for (const Case& c : cases) {
        engine::EventClock clock;
        // The first call only sets the previous poll; its game time of 9.0 has no part in the
        // expected values.
        clock.startFrame(c.previousPoll, 9.0);
        clock.startFrame(c.now, 10.0);
        EXPECT_NEAR(clock.toGameTime(c.event), c.expected, 1e-6) << c.what;
    }
}

} // namespace
