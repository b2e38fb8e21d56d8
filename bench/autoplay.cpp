// How fast the bot plays the default battle without a window: one whole battle per iteration, at
// skill perfect and a fixed seed. "realtime" is game seconds played per wall-clock second, so 100
// means a battle of two minutes takes 1.2 s; "frames" counts the frames stepped.

#include "Reference.h"
#include "engine/Engine.h"
#include "scenes/AutoPlayer.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void AutoplayDefaultBattle(benchmark::State& state) {
    double gameSeconds = 0.0;
    double frames = 0.0;
    int won = 0;
    for (auto _ : state) {
        engine::Engine engine(
            std::make_unique<game::ProcessState>(),
            {.dataDir = std::filesystem::temp_directory_path() / "downbeat-bench-autoplay", .seed = 7});
        scenes::registerAll(engine);
        engine.loadSceneNow("CombatTest");
        game::AutoPlayer bot(engine, game::AutoPlayer::Skill::Perfect, 7);
        const auto results = game::playHeadless(engine, bot, 1, 1800.0);
        gameSeconds += engine.time().time();
        frames += static_cast<double>(engine.time().frameCount());
        won += !results.empty() && results.front().won;
    }
    state.counters["realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    bench::addMemcpyReference(state);
}
BENCHMARK(AutoplayDefaultBattle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
