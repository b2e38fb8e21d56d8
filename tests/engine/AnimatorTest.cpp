/*
 * Drives the Animator frame by frame in a headless engine and checks its state changes, clip
 * events, poses and controller loading. Stage builds a small figure, turns JSON text into a
 * controller and hands it to the animator; a test then sets triggers or bools, runs frames and
 * compares the state, the recorded calls or the pose. Parameters have to be set after the
 * controller, because an animator without one drops them. The log counts as a result too: scripted
 * cases must leave it empty, while broken content must be named in it.
 */
#include "engine/Animator.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Engine;
using engine::GameObject;

// Every operation an event calls lands here, as "name" or "name:argument".
struct Recorder : engine::Component {
    // Not owned: the operations push into the caller's vector, so it has to exist for as long as
    // frames are run.
    std::vector<std::string>* calls;
    explicit Recorder(std::vector<std::string>& out) : calls(&out) {}
    void onCreate() override {
        // Only these names can be called by a clip event; any other is logged as missing, so a
        // test or content file with a new operation needs it added here.
        for (std::string name : {"Start", "Step", "Finish", "DoDamage", "EndAnimation", "Fall", "soundFX"})
            registerOperation(name, [this, name](const std::string& argument) {
                calls->push_back(argument.empty() ? name : name + ":" + argument);
            });
    }
};

engine::EngineConfig testData() {
    engine::EngineConfig config;
    // The two literals are joined at compile time, so the macro has to expand to a string literal.
    config.contentRoot = DOWNBEAT_TEST_DATA_DIR "/engine";
    return config;
}

// A figure with a drawn body and an arm under it; frames of 1/16 s, so clip times add up exactly.
struct Stage {
    Engine e{std::make_unique<engine::ProcessStateBase>(), testData()};
    engine::HeadlessRunner run;
    // Has to stand before the recorder, which takes its address while the members are initialised
    // in order.
    std::vector<std::string> calls;
    GameObject& figure = e.createObject("Figure");
    // Track targets are paths from the figure that carries the animator, so these names and this
    // nesting are what "Body" and "Body/Arm" in the clips refer to.
    GameObject& body = e.createObject("Body", &figure);
    GameObject& arm = e.createObject("Arm", &body);
    engine::Sprite& bodySprite = body.addComponent<engine::Sprite>();
    Recorder& recorder = figure.addComponent<Recorder>(calls);
    Animator& animator = figure.addComponent<Animator>();

    explicit Stage(float step = 1.0f / 16.0f) : run(e, step) {}

    std::shared_ptr<const AnimatorController> parse(const std::string& json) {
        // Text that is not JSON throws in parse and ends the test. JSON that the controller
        // refuses gives null, which fails the expectation below but is still returned.
        auto controller =
            AnimatorController::fromJson(nlohmann::json::parse(json), "Animations/Test.json", e.log());
        EXPECT_NE(controller, nullptr) << json;
        return controller;
    }
    void play(const std::string& json) { animator.setController(parse(json)); }
};

// Counts the entries that hold the fragment. Log::contains would not tell a single report from one
// repeated in every frame.
size_t entriesMentioning(const engine::Log& log, const std::string& fragment) {
    return static_cast<size_t>(
        std::count_if(log.entries().begin(), log.entries().end(),
                      [&](const auto& entry) { return entry.message.find(fragment) != std::string::npos; }));
}

// Three states A, B, C on one looping clip; the cases differ in their transitions.
std::string threeStates(const std::string& transitions,
                        const std::string& clip = R"("duration": 1, "loop": true)") {
    // Both arguments are pasted in as JSON text: the transitions without their outer brackets, the
    // clip as the fields that follow its name. The three states share the clip, so the timing is
    // the same whichever one is current.
    return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"},
                              {"name": "Attack", "type": "bool"}, {"name": "Dead", "type": "bool"}],
              "clips": [{"name": "Hold", )" +
           clip + R"(}],
              "states": [{"name": "A", "clip": "Hold"}, {"name": "B", "clip": "Hold"}, {"name": "C", "clip": "Hold"}],
              "entry": "A", "transitions": [)" +
           transitions + "]}";
}

// One step of a scripted case: act on the animator, run some frames, then expect a state.
struct Step {
    // May be null, in which case the step only lets frames pass.
    std::function<void(Animator&)> act;
    // Counted on from the previous step; the state is compared after the last of these frames, not
    // during them.
    int frames;
    std::string state;
};
std::function<void(Animator&)> trigger(const char* name) {
    // Only the pointer is captured, so the name has to outlive the step; the string literals
    // passed in do.
    return [name](Animator& a) { a.setTrigger(name); };
}
std::function<void(Animator&)> boolean(const char* name, bool value) {
    return [name, value](Animator& a) { a.setBool(name, value); };
}

struct Scripted {
    const char* name;
    std::string transitions;
    std::vector<Step> steps;
    std::string clip = R"("duration": 1, "loop": true)";
};

void runCases(const std::vector<Scripted>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so no parameter, clip time or log entry carries over; the
        // steps within a case do build on each other.
        Stage s;
        s.play(threeStates(c.transitions, c.clip));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            if (c.steps[i].act)
                c.steps[i].act(s.animator);
            s.run.runFrames(c.steps[i].frames);
            EXPECT_EQ(s.animator.currentState(), c.steps[i].state);
        }
        // The message is built only when the check fails, so front() is not reached on an empty
        // log.
        EXPECT_TRUE(s.e.log().entries().empty()) << s.e.log().entries().front().message;
    }
}

TEST(AnimatorTriggers, ATriggerIsTakenByOneTransitionAndWaitsUntilThen) {
    const std::string goAB = R"({"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]})";
    // With both transitions in place one trigger still moves only from A to B, since the first
    // transition uses it up. When the trigger waits in A and Ready then opens the way, B is
    // reached in one frame and C in the next: a frame takes at most one transition.
    const std::string goBC = R"({"from": "B", "to": "C", "conditions": [{"trigger": "Go"}]})";
    // Where several transitions could take the trigger, those from "*" go first and the order in
    // the file decides among the rest. The extra frames after a change show that the loser does
    // not fire later.
    runCases({
        {"a chain on one trigger moves one step", goAB + "," + goBC, {{trigger("Go"), 3, "B"}}},
        {"of two transitions on one trigger the first fires",
         goAB + R"(, {"from": "A", "to": "C", "conditions": [{"trigger": "Go"}]})",
         {{trigger("Go"), 1, "B"}, {nullptr, 3, "B"}}},
        {"any-state transitions come first",
         R"({"from": "*", "to": "C", "conditions": [{"trigger": "Go"}]},)" + goAB,
         {{trigger("Go"), 3, "C"}}},
        {"set where nothing takes it, it waits",
         R"({"from": "A", "to": "B", "conditions": [{"bool": "Ready", "equals": true}]},)" + goBC,
         {{trigger("Go"), 5, "A"}, {boolean("Ready", true), 1, "B"}, {nullptr, 1, "C"}}},
        {"a reset trigger is gone",
         goAB,
         {{[](Animator& a) {
               // Both calls come before any frame, so the animator never gets to act on the
               // trigger.
               a.setTrigger("Go");
               a.resetTrigger("Go");
           },
           3, "A"}}},
    });
}

TEST(AnimatorTriggers, FiringConsumesOnlyTheTransitionsTriggers) {
    Stage s;
    s.play(threeStates(R"({"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]})"));
    s.animator.setTrigger("Go");
    // The flag can be read back at once; it is the frame that takes the transition which clears
    // it.
    EXPECT_TRUE(s.animator.isTriggerSet("Go"));
    s.run.runFrames(1);
    EXPECT_FALSE(s.animator.isTriggerSet("Go"));
}

TEST(AnimatorConditions, EveryBoolMustHold) {
    // The bools start out false, so with both off only Attack blocks the transition, and with both
    // on only Dead does. Just one of the four combinations may reach B.
    const std::string attackAlive =
        R"({"from": "A", "to": "B", "conditions": [{"bool": "Attack", "equals": true},
                                                                             {"bool": "Dead", "equals": false}]})";
    struct Case {
        bool attack, dead;
        const char* state;
    };
    for (const Case c :
         {Case{false, false, "A"}, Case{true, false, "B"}, Case{true, true, "A"}, Case{false, true, "A"}}) {
        SCOPED_TRACE(std::string("attack ") + (c.attack ? "on" : "off") + ", dead " +
                     (c.dead ? "on" : "off"));
        // There is no transition back from B, so reusing one stage would let the second case
        // decide the ones after it.
        Stage s;
        s.play(threeStates(attackAlive));
        s.animator.setBool("Attack", c.attack);
        s.animator.setBool("Dead", c.dead);
        s.run.runFrames(2);
        EXPECT_EQ(s.animator.currentState(), c.state);
        // Unlike a trigger, a bool is not used up by the transition it allowed.
        EXPECT_EQ(s.animator.getBool("Attack"), c.attack);
    }
}

TEST(AnimatorConditions, BoolTransitionsFollowTheValueBackAndForth) {
    // B holds for the four extra frames because the way back needs the opposite value, so the two
    // transitions cannot bounce within one setting of the bool.
    runCases({{"there and back",
               R"({"from": "A", "to": "B", "conditions": [{"bool": "Ready", "equals": true}]},
                  {"from": "B", "to": "A", "conditions": [{"bool": "Ready", "equals": false}]})",
               {{boolean("Ready", true), 1, "B"}, {nullptr, 4, "B"}, {boolean("Ready", false), 1, "A"}}}});
}

TEST(AnimatorExitTime, TransitionsAtTheClipsEnd) {
    // Half a second is 8 frames of 1/16 s, so the end of a pass falls on frame 8, then 16, and so
    // on for the looping clip.
    const std::string once = R"("duration": 0.5, "loop": false)";
    const std::string looping = R"("duration": 0.5, "loop": true)";
    // Without a loop the clip stays at its end, so a condition met after 20 frames fires in the
    // very next one. On the loop the end is a moment: with the bool set after frame 12, frames 13
    // to 15 stay in A and frame 16 moves to B.
    runCases({
        {"with no condition it fires at the end",
         R"({"from": "A", "to": "B", "atEnd": true})",
         {{nullptr, 7, "A"}, {nullptr, 1, "B"}},
         once},
        {"with a condition it waits at the end until it holds",
         R"({"from": "A", "to": "B", "atEnd": true, "conditions": [{"bool": "Ready", "equals": true}]})",
         {{nullptr, 20, "A"}, {boolean("Ready", true), 1, "B"}},
         once},
        {"on a loop it waits for the pass to end",
         R"({"from": "A", "to": "B", "atEnd": true, "conditions": [{"trigger": "Go"}]})",
         {{nullptr, 2, "A"}, {trigger("Go"), 5, "A"}, {nullptr, 1, "B"}},
         looping},
        {"on a loop with a condition unmet at the end it loops on",
         R"({"from": "A", "to": "B", "atEnd": true, "conditions": [{"bool": "Ready", "equals": true}]})",
         {{nullptr, 12, "A"}, {boolean("Ready", true), 3, "A"}, {nullptr, 1, "B"}},
         looping},
    });
}

TEST(AnimatorExitTime, AnAnyStateTransitionEntersItsStateOnceUnlessItReenters) {
    Stage s;
    s.play(R"({"parameters": [{"name": "Dead", "type": "bool"}, {"name": "Reset", "type": "trigger"}],
               "clips": [{"name": "Hold", "duration": 1, "loop": true},
                         {"name": "Fall", "duration": 0.5, "events": [{"time": 0, "operation": "Fall"}]},
                         {"name": "Open", "duration": 0.5, "events": [{"time": 0, "operation": "Start"}]}],
               "states": [{"name": "Idle", "clip": "Hold"}, {"name": "Dead", "clip": "Fall"},
                          {"name": "Open", "clip": "Open"}],
               "entry": "Idle",
               "transitions": [{"from": "*", "to": "Dead", "conditions": [{"bool": "Dead", "equals": true}]},
                               {"from": "*", "to": "Open", "conditions": [{"trigger": "Reset"}], "reenter": true}]})");
    s.animator.setBool("Dead", true);
    // The bool stays true, so the any-state transition matches in every frame, yet it does not
    // enter the state it is already in. Twelve frames cover the entry and the 8 frames of the
    // fall, after which the time holds at 0.5.
    s.run.runFrames(12);
    EXPECT_EQ(s.animator.currentState(), "Dead");
    EXPECT_EQ(s.animator.stateTime(), 0.5f); // played through once, not restarted every frame
    EXPECT_EQ(s.calls, std::vector<std::string>{"Fall"});

    // Left true, this bool would pull the figure back to Dead as soon as the Reset trigger had
    // opened the other state.
    s.animator.setBool("Dead", false);
    s.calls.clear();
    for (int i = 0; i < 2; ++i) {
        s.animator.setTrigger("Reset");
        // The frame that takes the trigger enters the state at time 0, and the other three add 3 x
        // 0.0625 = 0.1875 s. Without the re-entry the clock would have run on from the first
        // trigger.
        s.run.runFrames(4);
    }
    EXPECT_EQ(s.animator.currentState(), "Open");
    EXPECT_EQ(s.animator.stateTime(), 0.1875f); // restarted by the second trigger
    EXPECT_EQ(s.calls, (std::vector<std::string>{"Start", "Start"}));
}

// One clip in one state; its events are the cases.
std::string oneClip(const std::string& clip) {
    // With a single state and no transitions nothing interrupts the clip, so the calls and poses
    // depend on its own timing alone.
    return R"({"clips": [{"name": "Clip", )" + clip +
           R"(}], "states": [{"name": "S", "clip": "Clip"}], "entry": "S"})";
}

TEST(AnimatorEvents, AnEventFiresOncePerPass) {
    struct Case {
        const char* name;
        std::string clip;
        float step;
        // 24 frames of 1/16 s run half a second past a one-second clip, which shows that its
        // events are not repeated while it holds at the end.
        int frames;
        std::vector<std::string> calls;
    };
    // The loop case runs 15 frames over a pass of 4: three whole passes, then 0.1875 s of a
    // fourth, enough for its Start at 0 but not its Step at 0.2. A single step of 3/32 s spans
    // three passes of 1/32 s, so an event in a short loop is not lost to a long frame. Events fire
    // by time, even when the file lists them in another order.
    const Case cases[] = {
        {"crossed between two frames",
         R"("duration": 1, "events": [{"time": 0.3, "operation": "Step"}])",
         1.0f / 16,
         24,
         {"Step"}},
        {"at the very start and the very end",
         R"("duration": 1, "events": [{"time": 1, "operation": "Finish"}, {"time": 0, "operation": "Start"}])",
         1.0f / 16,
         24,
         {"Start", "Finish"}},
        {"each pass of a loop, across the wrap",
         R"("duration": 0.25, "loop": true,
            "events": [{"time": 0, "operation": "Start"}, {"time": 0.2, "operation": "Step"}])",
         1.0f / 16,
         15,
         {"Start", "Step", "Start", "Step", "Start", "Step", "Start"}},
        {"a step longer than the loop passes it three times",
         R"("duration": 0.03125, "loop": true, "events": [{"time": 0.015625, "operation": "Step"}])",
         3.0f / 32,
         1,
         {"Step", "Step", "Step"}},
        {"a long step crossing several keeps their order",
         R"("duration": 1, "events": [{"time": 0.05, "operation": "DoDamage"}, {"time": 0.02, "operation": "Step"}])",
         0.1f,
         1,
         {"Step", "DoDamage"}},
        {"with a string argument",
         R"("duration": 1, "events": [{"time": 0.1, "operation": "soundFX", "argument": "hit"}])",
         1.0f / 16,
         4,
         {"soundFX:hit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(c.step);
        s.play(oneClip(c.clip));
        s.run.runFrames(c.frames);
        EXPECT_EQ(s.calls, c.calls);
    }
}

TEST(AnimatorEvents, AClipLeftByATransitionDoesNotFireAgain) {
    struct Case {
        const char* name;
        // The fields that follow "to" in the transition, which decide when the loop is left.
        std::string leave;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // The pass ends (Finish) and the next one, never played, does not start (no second Start).
        {"at the end of a looping pass",
         R"("atEnd": true, "conditions": [{"trigger": "Go"}])",
         {"Start", "Finish", "Step"}},
        {"in the middle", R"("conditions": [{"trigger": "Go"}])", {"Start", "Step"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.play(R"({"parameters": [{"name": "Go", "type": "trigger"}],
                   "clips": [{"name": "Loop", "duration": 0.25, "loop": true,
                              "events": [{"time": 0, "operation": "Start"}, {"time": 0.25, "operation": "Finish"}]},
                             {"name": "Next", "duration": 0.5, "events": [{"time": 0, "operation": "Step"}]}],
                   "states": [{"name": "A", "clip": "Loop"}, {"name": "B", "clip": "Next"}],
                   "entry": "A", "transitions": [{"from": "A", "to": "B", )" +
               c.leave + "}]}");
        // Two frames bring the loop to 0.125 of its 0.25 s. A plain trigger then leaves in frame
        // 3, before Finish is due; the at-end one waits for frame 4, where Finish fires first.
        s.run.runFrames(2);
        s.animator.setTrigger("Go");
        s.run.runFrames(12);
        EXPECT_EQ(s.animator.currentState(), "B");
        EXPECT_EQ(s.calls, c.calls);
    }
}

TEST(AnimatorEvents, EveryComponentThatRegisteredTheOperationHearsIt) {
    Stage s;
    // A separate list, because both recorders note the same name and a shared one could not show
    // which of them was called.
    std::vector<std::string> second;
    s.figure.addComponent<Recorder>(second);
    s.play(oneClip(R"("duration": 1, "events": [{"time": 0.1, "operation": "DoDamage"}])"));
    s.run.runFrames(4);
    EXPECT_EQ(s.calls, std::vector<std::string>{"DoDamage"});
    EXPECT_EQ(second, std::vector<std::string>{"DoDamage"});
}

TEST(AnimatorEvents, AMissingOperationIsReportedOnce) {
    Stage s;
    s.play(oneClip(R"("duration": 0.25, "loop": true, "events": [{"time": 0.1, "operation": "Nope"}])"));
    // 40 frames are 2.5 s, so the event at 0.1 comes due in ten passes; the message must still
    // appear once.
    s.run.runFrames(40);
    EXPECT_EQ(entriesMentioning(s.e.log(), "\"Nope\""), 1u);
    EXPECT_TRUE(s.e.log().contains("Animations/Test.json: clip \"Clip\" calls \"Nope\""));
    EXPECT_TRUE(s.e.log().contains("\"Figure\""));
}

// An operation that swaps the controller while later events of the old clip are still due.
struct Swapper : engine::Component {
    std::shared_ptr<const AnimatorController> next;
    void onCreate() override {
        registerOperation("Swap", [this](const std::string&) {
            // The animator is in the middle of firing the old clip's events when this call
            // replaces the controller beneath it, so it must not go on reading that clip's event
            // list afterwards.
            getComponent<Animator>()->setController(next);
            next.reset(); // the animator holds the only reference now
        });
    }
};

TEST(AnimatorEvents, AnOperationMayReplaceTheControllerMidPass) {
    Stage s;
    auto& swapper = s.figure.addComponent<Swapper>();
    swapper.next = s.parse(oneClip(R"("duration": 1, "events": [{"time": 0, "operation": "Start"}])"));
    // The controller is passed on without a copy kept in the test, so the swap can release the
    // last reference to it.
    s.play(oneClip(R"("duration": 1, "events": [{"time": 0.01, "operation": "Swap"},
                                                {"time": 0.02, "operation": "Finish"}])"));
    // The first frame crosses both 0.01 and 0.02, but the swap at 0.01 ends that pass. The new
    // clip starts at 0 and the two remaining frames bring it to 0.125 s.
    s.run.runFrames(3);
    EXPECT_EQ(s.calls, std::vector<std::string>{"Start"}); // the old clip's Finish never fires
    EXPECT_EQ(s.animator.stateTime(), 0.125f);
}

TEST(AnimatorPose, KeysInterpolateLinearlyAndHoldOutside) {
    AnimatorController::Track track;
    // Two keys at 0.5 make a jump: just before it the value nears (1, -2), and at 0.5 the later
    // key counts, giving (3, 3). Between keys the share of time is the share of change, so 0.375,
    // halfway from 0.25 to 0.5, gives (0.5, -1).
    track.keys = {{0.25f, {0, 0, 0, 0}}, {0.5f, {1, -2, 0, 0}}, {0.5f, {3, 3, 0, 0}}, {1.0f, {5, 3, 0, 0}}};
    struct Case {
        float time;
        float x, y;
    };
    for (const Case c :
         {Case{0.0f, 0, 0}, Case{0.375f, 0.5f, -1}, Case{0.5f, 3, 3}, Case{0.75f, 4, 3}, Case{2.0f, 5, 3}}) {
        SCOPED_TRACE(c.time);
        const auto v = track.sample(c.time);
        EXPECT_FLOAT_EQ(v[0], c.x);
        EXPECT_FLOAT_EQ(v[1], c.y);
    }
}

TEST(AnimatorPose, AChildsPositionAndColourFollowTheKeys) {
    Stage s;
    s.play(oneClip(R"("duration": 1, "tracks": [
        {"target": "Body/Arm", "property": "position",
         "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 2]}]},
        {"target": "Body", "property": "color",
         "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0.5, 1, 0]}]}])"));
    struct Case {
        int frames; // more, from where the previous case stopped
        engine::Vec2 arm;
        engine::Color body;
    };
    // After 4 frames, 0.25 s, the arm is halfway along its half-second track while the colour is a
    // quarter along its one-second track: green is 1 - 0.25 x 0.5 = 0.875. The last case ends at
    // 1.25 s, past the clip, where both hold their final keys.
    for (const Case c : {Case{4, {0.5f, 1}, {0.75f, 0.875f, 1, 0.75f}},
                         Case{4, {1, 2}, {0.5f, 0.75f, 1, 0.5f}}, Case{12, {1, 2}, {0, 0.5f, 1, 0}}}) {
        s.run.runFrames(c.frames);
        SCOPED_TRACE(s.animator.stateTime());
        EXPECT_FLOAT_EQ(s.arm.localPosition().x, c.arm.x);
        EXPECT_FLOAT_EQ(s.arm.localPosition().y, c.arm.y);
        EXPECT_FLOAT_EQ(s.bodySprite.color.r, c.body.r);
        EXPECT_FLOAT_EQ(s.bodySprite.color.g, c.body.g);
        EXPECT_FLOAT_EQ(s.bodySprite.color.b, c.body.b);
        EXPECT_FLOAT_EQ(s.bodySprite.color.a, c.body.a);
    }
    EXPECT_EQ(s.figure.localPosition(), (engine::Vec2{0, 0})); // untouched: no track of its own
}

TEST(AnimatorPose, MissingTargetsAreReportedOnceAndTheRestStillPlays) {
    Stage s;
    // The leg does not exist, while the arm exists but has no sprite to colour; these are two
    // different reports, and neither may stop the rotation track after them.
    s.play(oneClip(R"("duration": 1, "loop": true, "tracks": [
        {"target": "Body/Leg", "property": "scale", "keys": [{"time": 0, "value": [2, 2]}]},
        {"target": "Body/Arm", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]},
        {"target": "Body", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}])"));
    s.run.runFrames(40);
    EXPECT_EQ(entriesMentioning(s.e.log(), "\"Body/Leg\""), 1u);
    EXPECT_EQ(entriesMentioning(s.e.log(), "colours \"Arm\""), 1u);
    EXPECT_FLOAT_EQ(s.body.localRotation(), 45.0f); // 2.5 s into a 1 s loop
}

// Sets the trigger in its update or from a routine, and notes the state each late update.
struct Driver : engine::Component {
    bool fromRoutine = false;
    std::vector<std::string> seen;
    engine::Routine later() {
        // Counted from the start of the routine in the first frame, so with frames of 1/16 s it
        // resumes four frames later.
        co_await engine::wait(0.25);
        getComponent<Animator>()->setTrigger("Go");
    }
    void onStart() override {
        if (fromRoutine)
            startRoutine(later());
    }
    void onUpdate() override {
        // Equality with one frame number makes this fire once; a trigger set again in later frames
        // would hide when the first was taken.
        if (!fromRoutine && engine().time().frameCount() == 2)
            getComponent<Animator>()->setTrigger("Go");
    }
    // Runs after the animator's turn in the frame, so the note shows the state that frame ended
    // with.
    void onLateUpdate() override { seen.push_back(getComponent<Animator>()->currentState()); }
};

TEST(AnimatorFrame, ParametersSetInUpdateOrRoutinesShowBeforeLateUpdate) {
    for (const bool fromRoutine : {false, true}) {
        SCOPED_TRACE(fromRoutine ? "routine" : "update");
        Stage s;
        s.play(threeStates(R"({"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]})"));
        auto& driver = s.figure.addComponent<Driver>();
        // Setting it after addComponent is early enough, because onStart reads it only when frames
        // begin to run.
        driver.fromRoutine = fromRoutine;
        s.run.runFrames(6);
        const size_t changed = fromRoutine ? 4 : 1; // frame 5 (0.25 s after the start frame), frame 2
        // Entry i belongs to frame i + 1, so B has to show from the very frame in which the
        // trigger was set, not one later.
        for (size_t i = 0; i < driver.seen.size(); ++i)
            EXPECT_EQ(driver.seen[i], i < changed ? "A" : "B") << "frame " << i + 1;
    }
}

TEST(AnimatorFrame, AnInactiveFigureHoldsAndStartsOverWhenShownAgain) {
    Stage s;
    s.play(
        R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Lit", "type": "bool", "default": true}],
               "clips": [{"name": "Pop", "duration": 0.5, "events": [{"time": 0, "operation": "Start"}]},
                         {"name": "Hold", "duration": 1, "loop": true}],
               "states": [{"name": "Pop", "clip": "Pop"}, {"name": "Rest", "clip": "Hold"}],
               "entry": "Pop",
               "transitions": [{"from": "Pop", "to": "Rest", "conditions": [{"trigger": "Go"}], "atEnd": true}]})");
    s.run.runFrames(2);
    s.figure.setActive(false);
    s.run.runFrames(10);
    // Two frames were played before hiding; the ten hidden ones add nothing.
    EXPECT_EQ(s.animator.stateTime(), 0.125f);
    s.figure.setActive(true);
    // Has to follow the activation, which puts the parameters back to their defaults and would
    // undo an earlier call.
    s.animator.setBool("Lit", false);
    // Ten frames outlast the 8 of the entry clip, so its at-end transition is waiting for the
    // trigger alone and fires in the next frame.
    s.run.runFrames(10);
    ASSERT_EQ(s.animator.currentState(), "Pop");
    s.animator.setTrigger("Go");
    s.run.runFrames(1);
    EXPECT_EQ(s.animator.currentState(), "Rest");
    // Hiding and showing with no frame in between is enough to start over, and the state and
    // parameters are back at once. Only the event at time 0 needs the frame below, which adds the
    // third Start.
    s.figure.setActive(false);
    s.figure.setActive(true);
    EXPECT_EQ(s.animator.currentState(), "Pop");
    EXPECT_TRUE(s.animator.getBool("Lit")); // back to its default
    s.run.runFrames(1);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"Start", "Start", "Start"}));
}

TEST(AnimatorFigure, TheExampleFigurePlaysAnAttackAndFalls) {
    Stage s;
    auto controller = AnimatorController::load(s.e.resources(), s.e.log(), "Animations/Figure");
    ASSERT_NE(controller, nullptr);
    s.animator.setController(controller);
    // Frames without any parameter set show that the file's entry state holds by itself.
    s.run.runFrames(3);
    EXPECT_EQ(s.animator.currentState(), "Idle");
    s.animator.setBool("Attack", true);
    s.run.runFrames(1);
    EXPECT_EQ(s.animator.currentState(), "Ready");
    s.animator.setTrigger("Execute");
    // This frame only enters the swing at time 0; its playing time starts with the next frame.
    s.run.runFrames(1);
    EXPECT_EQ(s.animator.currentState(), "Swing");
    s.run.runFrames(1); // the swing plays at double speed: 0.125 s of its 0.5 s
    EXPECT_FLOAT_EQ(s.arm.localRotation(), -45.0f);
    // At double speed the half-second swing lasts 4 frames, one above and three here, so it ends
    // and returns to Ready exactly now.
    s.run.runFrames(3);
    EXPECT_EQ(s.animator.currentState(), "Ready");
    EXPECT_EQ(s.calls, (std::vector<std::string>{"soundFX:movement1", "DoDamage", "EndAnimation"}));

    s.animator.setTrigger("Return");
    s.run.runFrames(1);
    EXPECT_EQ(s.animator.currentState(), "Idle");
    // Emptied so that the list below holds the sounds of the fall alone.
    s.calls.clear();
    s.animator.setBool("Dead", true);
    // One second is enough for the fall to finish, and the pose then stays on its last keys: the
    // body at 90 degrees and its red at 0.4.
    s.run.runFrames(16);
    EXPECT_EQ(s.animator.currentState(), "Dead");
    EXPECT_EQ(s.calls, std::vector<std::string>{"soundFX:thud"});
    EXPECT_FLOAT_EQ(s.body.localRotation(), 90.0f);
    EXPECT_FLOAT_EQ(s.bodySprite.color.r, 0.4f);
    // Missing targets and operations would be logged, so an empty log means that the played tracks
    // found their objects and the played events their operations.
    EXPECT_TRUE(s.e.log().entries().empty());
}

TEST(AnimatorControllerFile, BrokenControllersAreRejectedNamingTheField) {
    const std::string clip = R"({"name": "C", "duration": 1})";
    const std::string state = R"({"name": "S", "clip": "C"})";
    // Puts a whole document together from the four lists, so a case can swap in one broken part
    // beside valid ones. The entry is fixed to "S", which is why the case with a wrong entry
    // spells out its own JSON.
    auto doc = [&](const std::string& parameters, const std::string& clips, const std::string& states,
                   const std::string& transitions) {
        return R"({"parameters": [)" + parameters + R"(], "clips": [)" + clips + R"(], "states": [)" +
               states + R"(], "entry": "S", "transitions": [)" + transitions + "]}";
    };
    // A one-second clip "C" with one track.
    auto track = [](const std::string& fields) {
        return R"({"name": "C", "duration": 1, "tracks": [{)" + fields + "}]}";
    };
    const std::string trigger = R"({"name": "Go", "type": "trigger"})";
    struct Case {
        std::string json;
        // The message from the field's name onward; it may stop early, since it is only searched
        // for in the log.
        std::string fragment;
    };
    // Field paths count from 0, so the second key of the first track is
    // "clips[0].tracks[0].keys[1]". The transition cases use a state that leads to itself where
    // the target does not matter, which keeps them to one state.
    const Case cases[] = {
        {"[1, 2]", "the file must hold one JSON object"},
        {R"({"states": [], "entry": "S"})", "field \"clips\" is missing"},
        {doc("", "", state, ""), "field \"clips\" needs at least one clip"},
        {doc("", R"({"name": "C", "duration": 0})", state, ""),
         "field \"clips[0].duration\" must be above 0"},
        {doc("", clip, R"({"name": "S", "clip": "Nope"})", ""),
         "field \"states[0].clip\" names no clip \"Nope\""},
        {doc("", clip, R"({"name": "S", "clip": "C", "speed": -1})", ""),
         "field \"states[0].speed\" must not be"},
        {doc("", clip, state + "," + state, ""), "field \"states[1].name\" repeats the state \"S\""},
        {R"({"clips": [{"name": "C", "duration": 1}], "states": [{"name": "S", "clip": "C"}], "entry": "T"})",
         "field \"entry\" names no state \"T\""},
        {doc(R"({"name": "Go", "type": "number"})", clip, state, ""), "field \"parameters[0].type\" must be"},
        {doc(trigger + "," + trigger, clip, state, ""),
         "field \"parameters[1].name\" repeats the parameter \"Go\""},
        {doc(R"({"name": "Go", "type": "trigger", "default": true})", clip, state, ""),
         "field \"parameters[0].default\" is for bools only"},
        {doc("", track(R"("property": "size", "keys": [{"time": 0, "value": 1}])"), state, ""),
         "field \"clips[0].tracks[0].property\" must be"},
        {doc("", track(R"("property": "scale", "keys": [])"), state, ""),
         "field \"clips[0].tracks[0].keys\" needs at least one key"},
        {doc("",
             track(
                 R"("property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1.5, "value": [1, 1]}])"),
             state, ""),
         "field \"clips[0].tracks[0].keys[1].time\" must lie within the clip"},
        {doc("",
             track(
                 R"("property": "scale", "keys": [{"time": 0.5, "value": [1, 1]}, {"time": 0.2, "value": [1, 1]}])"),
             state, ""),
         "field \"clips[0].tracks[0].keys[1].time\" must not come before"},
        {doc("", track(R"("property": "color", "keys": [{"time": 0, "value": [1, 1, 1]}])"), state, ""),
         "field \"clips[0].tracks[0].keys[0].value\" must be [r, g, b, a]"},
        {doc("", track(R"("property": "color", "keys": [{"time": 0, "value": [1, 1, 2, 1]}])"), state, ""),
         "field \"clips[0].tracks[0].keys[0].value\" must be [r, g, b, a]"},
        {doc("", track(R"("property": "position", "keys": [{"time": 0, "value": "up"}])"), state, ""),
         "field \"clips[0].tracks[0].keys[0].value\" must be [x, y]"},
        {doc("", R"({"name": "C", "duration": 1, "events": [{"time": 2, "operation": "Hit"}]})", state, ""),
         "field \"clips[0].events[0].time\" must lie within the clip"},
        {doc("", R"({"name": "C", "duration": 1, "events": [{"time": 0.5}]})", state, ""),
         "field \"clips[0].events[0].operation\" is missing"},
        {doc(trigger, clip, state, R"({"from": "S", "to": "T", "conditions": [{"trigger": "Go"}]})"),
         "field \"transitions[0].to\" names no state \"T\""},
        {doc(trigger, clip, state, R"({"from": "S", "to": "S"})"),
         "field \"transitions[0].conditions\" are needed unless \"atEnd\" is true"},
        {doc(R"({"name": "Go", "type": "bool"})", clip, state,
             R"({"from": "S", "to": "S", "conditions": [{"trigger": "Go"}]})"),
         "field \"transitions[0].conditions[0].trigger\" names no trigger parameter \"Go\""},
        {doc(R"({"name": "Up", "type": "bool"})", clip, state,
             R"({"from": "S", "to": "S", "conditions": [{"bool": "Up"}]})"),
         "field \"transitions[0].conditions[0].equals\" is missing"},
        {doc(trigger, clip, state,
             R"({"from": "S", "to": "S", "conditions": [{"trigger": "Go", "bool": "Go"}]})"),
         "field \"transitions[0].conditions[0]\" must hold either"},
        {doc(trigger, clip, state, R"({"from": "S", "to": "S", "atEnd": true, "reenter": true})"),
         "field \"transitions[0].reenter\" is for transitions from \"*\" only"},
        {doc(trigger, clip, state, R"({"from": "S", "to": "S", "atEnd": "yes"})"),
         "field \"transitions[0].atEnd\" must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A log of its own for each case, so a message from an earlier one cannot satisfy the
        // check.
        engine::Log log;
        // Every case is well-formed JSON, since parse would throw otherwise; what is refused here
        // is the content, not the syntax.
        EXPECT_EQ(AnimatorController::fromJson(nlohmann::json::parse(c.json), "Animations/Bad.json", log),
                  nullptr);
        // The file name is part of the expected text. The fallback wording is needed because
        // front() on an empty list is undefined.
        EXPECT_TRUE(log.contains("Animations/Bad.json: " + c.fragment))
            << (log.entries().empty() ? "nothing logged" : log.entries().front().message);
    }
}

TEST(AnimatorControllerFile, AnUnknownFieldIsAWarningOnly) {
    engine::Log log;
    const auto controller = AnimatorController::fromJson(
        nlohmann::json::parse(R"({"clips": [{"name": "C", "duration": 1, "lop": true}],
                                  "states": [{"name": "S", "clip": "C"}], "entry": "S"})"),
        "Animations/Typo.json", log);
    // The controller is still usable: the misspelt field is dropped and the clip keeps the default
    // for looping.
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.contains("Animations/Typo.json: unknown field \"clips[0].lop\" ignored"));
    EXPECT_EQ(log.entries().front().level, engine::Log::Level::Warning);
}

TEST(AnimatorControllerFile, AnAnimatorWithABrokenFileStaysIdle) {
    const ScratchDir dir("downbeat-animator");
    // Cut off in the middle of a value, so it fails as JSON; the next file parses but has no
    // clips, and a third path is not written at all. The three ways to fail should leave the
    // animator in the same state.
    dir.write("Animations/Torn.json", R"({"clips": [{"name": )");
    dir.write("Animations/Wrong.json", R"({"clips": [], "states": [], "entry": "S"})");
    engine::EngineConfig config;
    config.contentRoot = dir.path();
    Engine e(std::make_unique<engine::ProcessStateBase>(), config);
    engine::HeadlessRunner run(e);
    for (const char* path : {"Animations/Torn", "Animations/Wrong", "Animations/Missing"}) {
        SCOPED_TRACE(path);
        auto& figure = e.createObject("Figure");
        auto& animator = figure.addComponent<Animator>();
        // A failed load gives null, and setting null has to be accepted, leaving the animator
        // without a controller.
        animator.setController(AnimatorController::load(e.resources(), e.log(), path));
        EXPECT_TRUE(e.log().contains(std::string("\"") + path + ".json\""));
        animator.setTrigger("Execute");
        // With no controller no parameter exists, so the value is dropped without an error and
        // reads back as false.
        animator.setBool("Attack", true);
        EXPECT_FALSE(animator.getBool("Attack"));
        // Frames must pass without a controller too; the figures from earlier rounds are still in
        // the engine and run along.
        run.runFrames(3);
        EXPECT_EQ(animator.currentState(), "");
        EXPECT_EQ(animator.controller(), nullptr);
    }
    EXPECT_TRUE(e.log().contains("malformed JSON in \"Animations/Torn.json\""));
    EXPECT_TRUE(e.log().contains("Animations/Wrong.json: field \"clips\" needs at least one clip"));
}

} // namespace
