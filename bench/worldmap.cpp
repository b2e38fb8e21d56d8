// The world map drawn in software (our compositor at 1080 x 1920): the first
// region's map with its nodes, road, markers and the day and night cycle running, over ten seconds of
// frames, and then the overview. Counters: the first frame (pictures painted), the median and the 99th
// percentile of the frames after it, in milliseconds, beside the reference of the same run.
//
// And the balance simulator's speed: whole campaigns played by the bot at skill perfect on every core,
// as `downbeat --simulate` plays them; "campaigns_per_s" over wall-clock time.

#include "Reference.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/CampaignRun.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <thread>

namespace {

void BM_WorldMapSoftware1080x1920(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e(std::make_unique<game::ProcessState>(),
                         {.dataDir = std::filesystem::temp_directory_path() / "downbeat-bench-worldmap"});
        scenes::registerAll(e);
        e.loadSceneNow("Overworld");
        engine::HeadlessRunner run(e);
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        target.setPainting(engine::SoftCompositor::Painting::Spread); // as the window paints

        run.runFrames(1);
        const double first = bench::timeMs([&] { target.render(e); });
        bench::FrameTimes frames;
        for (int frame = 1; frame < 60 * 14; ++frame) {
            if (frame == 60 * 10)
                run.pressButton("Back Button");
            run.runFrames(1);
            frames.time([&] { target.render(e); });
        }
        bench::reportDrawnFrames(state, first, frames);
    }
}
BENCHMARK(BM_WorldMapSoftware1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SimulatorCampaignsAllCores(benchmark::State& state) {
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double campaigns = 0.0;
    for (auto _ : state) {
        const auto results = game::CampaignRun::playMany(
            DOWNBEAT_CONTENT_DIR, game::AutoPlayer::Skill::Perfect, 90, threads, threads);
        campaigns += static_cast<double>(results.size());
    }
    state.counters["campaigns_per_s"] = benchmark::Counter(campaigns, benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
    bench::addMemcpyReference(state);
}
BENCHMARK(BM_SimulatorCampaignsAllCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
