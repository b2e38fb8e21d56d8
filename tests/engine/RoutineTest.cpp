/*
 * Checks in which order and on which frame routines and delayed calls run, by starting them on a
 * component and stepping the engine a counted number of frames. The coroutines of Sequencer leave
 * their marks in step, order and resumedFrame, and the tests read these between calls to
 * runFrames. A started routine runs at once up to its first real wait, so its first marks can be
 * checked before a frame has run. The expected numbers rest on 60 frames to a second.
 */
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::Routine;

struct Sequencer : engine::Component {
    int step = 0;
    uint64_t resumedFrame = 0;
    std::vector<int> order;

    Routine waitThenMark(double seconds) {
        step = 1;
        co_await engine::wait(seconds);
        step = 2;
        resumedFrame = engine().time().frameCount();
    }
    Routine child() {
        order.push_back(1);
        co_await engine::nextFrame();
        order.push_back(2);
    }
    Routine parent() {
        order.push_back(0);
        co_await child();
        order.push_back(3);
        co_await engine::waitUntil([this] { return step == 9; });
        order.push_back(4);
    }
    // Hand-overs that never wait: each one must return to the scheduler rather than call into the
    // next routine, or a long chain runs out of stack where wasm has no tail calls.
    Routine finishesAtOnce() {
        ++step;
        co_return;
    }
    // The children finish without waiting, so the whole loop ends inside startRoutine. What is
    // pushed is the number of children that ran.
    Routine manyChildrenInARow(int count) {
        for (int i = 0; i < count; ++i)
            co_await finishesAtOnce();
        order.push_back(step);
    }
    // Only the innermost call waits for a frame, and step grows only after the child has ended.
    // Depth 2 therefore shows 0 before the frame and 3 after it.
    Routine nestedChildren(int depth) {
        if (depth > 0)
            co_await nestedChildren(depth - 1);
        else
            co_await engine::nextFrame();
        ++step;
    }
    // Takes a pointer because the handle exists only once startRoutine has returned. The first
    // wait gives the caller time to store it before it is read here.
    Routine stopsItself(engine::RoutineHandle* self) {
        co_await engine::nextFrame();
        stopRoutine(*self);
        step = 5; // runs on to the next wait, then ends
        co_await engine::nextFrame();
        step = 6;
    }
};

// Members are built in the order written: the engine must come first, since the runner and the
// object are made from it, and the component from the object.
struct Fixture {
    Engine e{std::make_unique<engine::ProcessStateBase>()};
    engine::HeadlessRunner run{e};
    engine::GameObject& o = e.createObject("o");
    Sequencer& s = o.addComponent<Sequencer>();
};

TEST(Routines, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    Fixture f;
    f.s.startRoutine(f.s.waitThenMark(1.5));
    EXPECT_EQ(f.s.step, 1); // ran at once up to its first wait
    // 1.5 seconds are 90 frames, so frame 89 is the last on which the routine must still be
    // waiting.
    f.run.runFrames(89);
    EXPECT_EQ(f.s.step, 1);
    f.run.runFrames(1);
    EXPECT_EQ(f.s.step, 2);
    EXPECT_EQ(f.s.resumedFrame, 90u);
}

TEST(Routines, NestedRoutineRunsInsideItsParent) {
    Fixture f;
    f.s.startRoutine(f.s.parent());
    EXPECT_EQ(f.s.order, (std::vector<int>{0, 1}));
    f.run.runFrames(1);
    EXPECT_EQ(f.s.order, (std::vector<int>{0, 1, 2, 3}));
    f.s.step = 9;
    f.run.runFrames(1);
    EXPECT_EQ(f.s.order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Routines, LongChainsOfHandOversKeepTheStackFlat) {
    Fixture f;
    constexpr int kChildren = 1'000'000;
    f.s.startRoutine(f.s.manyChildrenInARow(kChildren));
    EXPECT_EQ(f.s.order, std::vector<int>{kChildren});

    f.s.step = 0;
    constexpr int kDepth = 100'000;
    f.s.startRoutine(f.s.nestedChildren(kDepth));
    EXPECT_EQ(f.s.step, 0); // the innermost one waits
    f.run.runFrames(1);
    EXPECT_EQ(f.s.step, kDepth + 1); // and every parent resumed after it, in the same frame
}

TEST(Routines, EndWhenObjectIsDeactivatedOrRemovedOrStopped) {
    struct Case {
        const char* name;
        void (*end)(Fixture&, engine::RoutineHandle);
        // Set where the component goes away with its object, so that step is not read through a
        // dangling pointer.
        bool removes = false;
    };
    const Case cases[] = {
        {"deactivated", [](Fixture& f, engine::RoutineHandle) { f.o.setActive(false); }},
        {"parent deactivated",
         [](Fixture& f, engine::RoutineHandle) {
             auto& p = f.e.createObject("p");
             f.o.setParent(&p);
             p.setActive(false);
         }},
        {"removed", [](Fixture& f, engine::RoutineHandle) { f.o.destroy(); }, true},
        {"stopped", [](Fixture& f, engine::RoutineHandle h) { f.s.stopRoutine(h); }},
        {"all stopped", [](Fixture& f, engine::RoutineHandle) { f.s.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        Sequencer* s = &f.s;
        const auto h = s->startRoutine(s->waitThenMark(0.5));
        c.end(f, h);
        // The wait of 0.5 seconds would end at frame 30. Running 60 frames gives a routine that
        // wrongly survived time to set step to 2.
        f.run.runFrames(60);
        if (!c.removes) {
            EXPECT_EQ(s->step, 1) << c.name;
        }
        EXPECT_EQ(f.e.routines().runningCount(), 0u) << c.name;
    }
}

TEST(Routines, RoutineCanStopItselfSafely) {
    Fixture f;
    engine::RoutineHandle h;
    h = f.s.startRoutine(f.s.stopsItself(&h));
    // The first frame brings the stop and step 5, and the second would bring step 6 if the routine
    // were still alive.
    f.run.runFrames(3);
    EXPECT_EQ(f.s.step, 5);
    EXPECT_FALSE(f.s.isRunning(h));
}

TEST(DelayedCalls, FireOnceAfterDelayUnlessCancelled) {
    Fixture f;
    int fired = 0, cancelled = 0;
    f.s.invoke([&] { ++fired; }, 1.0);
    const auto h = f.s.invoke([&] { ++cancelled; }, 1.0);
    f.run.runFrames(30);
    f.s.cancelInvoke(h);
    f.run.runFrames(29);
    EXPECT_EQ(fired, 0);
    f.run.runFrames(1);
    EXPECT_EQ(fired, 1);
    f.run.runFrames(120);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(DelayedCalls, NotStartedOnInactiveObject) {
    Fixture f;
    f.o.setActive(false);
    EXPECT_FALSE(f.s.invoke([] {}, 1.0));
    EXPECT_TRUE(f.e.log().contains("inactive"));
}

} // namespace
