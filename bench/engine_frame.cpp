// The cost of one headless frame: many plain objects, running routines, playing animators, and all of
// them together. Each benchmark reports the frames per second it reached ("fps"), beside the reference
// of the same run.

#include "Reference.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Engine;
using engine::GameObject;

// Per-frame work of the kind most game components do: read the clock, move a little.
struct Drifter : engine::Component {
    float phase = 0.0f;
    void onUpdate() override {
        phase += engine().time().deltaTime();
        gameObject().setLocalPosition({phase, -phase});
    }
};

struct FrameCounter : engine::Component {
    int frames = 0;
    void onLateUpdate() override { ++frames; }
};

// Timed sequences as the battle writes them: short waits and single frames, over and over.
struct Sequencer : engine::Component {
    int steps = 0;
    engine::Routine loop(int offset) {
        for (;;) {
            co_await engine::nextFrame();
            ++steps;
            co_await engine::wait(0.05 * (offset % 4));
            co_await engine::waitUntil([this] { return steps >= 0; });
        }
    }
};

// A figure's controller: a breathing idle, a swing with a hit and a sound, back at the clip's end.
constexpr const char* kFigure = R"({
  "parameters": [{"name": "Execute", "type": "trigger"}, {"name": "Dead", "type": "bool"}],
  "clips": [
    {"name": "Breathe", "duration": 0.5, "loop": true, "tracks": [
      {"target": "Body", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.25, "value": [1, 1.05]},
                                                      {"time": 0.5, "value": [1, 1]}]},
      {"target": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}]},
    {"name": "Swing", "duration": 0.25, "tracks": [
      {"target": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": -90}]},
      {"target": "Body", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.25, "value": [1, 0.5, 0.5, 1]}]}],
     "events": [{"time": 0, "operation": "soundFX", "argument": "movement1"}, {"time": 0.1, "operation": "DoDamage"}]}
  ],
  "states": [{"name": "Idle", "clip": "Breathe"}, {"name": "Swing", "clip": "Swing"}],
  "entry": "Idle",
  "transitions": [{"from": "Idle", "to": "Swing", "conditions": [{"trigger": "Execute"}]},
                  {"from": "Swing", "to": "Idle", "atEnd": true}]
})";

// Receives the figure's events and asks for a swing now and then.
struct Fighter : engine::Component {
    int hits = 0;
    void onCreate() override {
        registerOperation("DoDamage", [this](const std::string&) { ++hits; });
        registerOperation("soundFX", [](const std::string&) {});
    }
    void onUpdate() override {
        if (engine().time().frameCount() % 30 == 0)
            getComponent<engine::Animator>()->setTrigger("Execute");
    }
};

struct World {
    Engine e{std::make_unique<engine::ProcessStateBase>()};
    engine::HeadlessRunner run{e};
    std::vector<Sequencer*> sequencers;
    std::vector<Fighter*> fighters;

    void addObjects(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& o = e.createObject("Object");
            o.addComponent<Drifter>();
            o.addComponent<FrameCounter>();
        }
    }
    void addRoutines(int count) {
        // Ten owners with ten routines each.
        for (int owner = 0; owner < count / 10; ++owner) {
            auto& s = e.createObject("Sequencer").addComponent<Sequencer>();
            sequencers.push_back(&s);
            for (int i = 0; i < 10; ++i)
                s.startRoutine(s.loop(owner * 10 + i));
        }
    }
    void addAnimators(int count) {
        const auto controller = engine::AnimatorController::fromJson(nlohmann::json::parse(kFigure),
                                                                     "Animations/Bench.json", e.log());
        for (int i = 0; i < count; ++i) {
            GameObject& figure = e.createObject("Figure");
            GameObject& body = e.createObject("Body", &figure);
            body.addComponent<engine::Sprite>();
            e.createObject("Arm", &body).addComponent<engine::Sprite>();
            fighters.push_back(&figure.addComponent<Fighter>());
            figure.addComponent<engine::Animator>().setController(controller);
        }
    }
};

void runFrames(benchmark::State& state, World& world) {
    world.run.runFrames(2); // starts done, routines at their first waits
    for (auto _ : state)
        world.run.runFrames(1);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // The work really happened: routine steps and animation hits per frame.
    double steps = 0, hits = 0;
    for (const Sequencer* s : world.sequencers)
        steps += s->steps;
    for (const Fighter* f : world.fighters)
        hits += f->hits;
    if (!world.sequencers.empty())
        state.counters["routineSteps/frame"] = steps / frames;
    if (!world.fighters.empty())
        state.counters["hits/frame"] = hits / frames;
    bench::addMemcpyReference(state);
    if (!world.e.log().entries().empty())
        state.SkipWithError(world.e.log().entries().front().message.c_str());
}

void BM_Frame500Objects(benchmark::State& state) {
    World world;
    world.addObjects(500);
    runFrames(state, world);
}
BENCHMARK(BM_Frame500Objects);

void BM_Frame100Routines(benchmark::State& state) {
    World world;
    world.addRoutines(100);
    runFrames(state, world);
}
BENCHMARK(BM_Frame100Routines);

void BM_Frame50Animators(benchmark::State& state) {
    World world;
    world.addAnimators(50);
    runFrames(state, world);
}
BENCHMARK(BM_Frame50Animators);

// A busy battle scene: everything above at once.
void BM_FrameAllTogether(benchmark::State& state) {
    World world;
    world.addObjects(500);
    world.addRoutines(100);
    world.addAnimators(50);
    runFrames(state, world);
}
BENCHMARK(BM_FrameAllTogether);

} // namespace

BENCHMARK_MAIN();
