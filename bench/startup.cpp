// From nothing to the battle's first drawn frame, as the game starts it: the engine, the scenes, the
// battle scene with its content, one frame, and its picture painted by the software renderer at
// 1080 x 1920. Counters: milliseconds to the first frame, and the process's peak memory after ten seconds
// of the battle drawn every frame.

#include "Reference.h"
#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

engine::EngineConfig config() {
    engine::EngineConfig c;
    c.dataDir =
        std::filesystem::temp_directory_path() / ("downbeat-bench-startup-" + std::to_string(::getpid()));
    return c;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// First, while nothing else has grown the process: its peak is the process's own.
void BM_PeakMemoryOverTenSecondsOfBattle(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e(std::make_unique<game::ProcessState>(), config());
        scenes::registerAll(e);
        e.loadSceneNow("CombatTest");
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        for (int frame = 0; frame < 60 * 10; ++frame) {
            e.step(1.0f / 60.0f);
            target.render(e);
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
    bench::addDrawingReference(state);
}
BENCHMARK(BM_PeakMemoryOverTenSecondsOfBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e(std::make_unique<game::ProcessState>(), config());
        scenes::registerAll(e);
        e.loadSceneNow("CombatTest");
        e.step(1.0f / 60.0f);
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        target.render(e);
        benchmark::DoNotOptimize(target.pixels().rgba.data());
    }
    bench::addDrawingReference(state);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
