// The cutscene scene drawn in software (our compositor at 1080 x 1920), playing the
// prologue with its real portraits and scene picture, tapped on as soon as each line allows. Counters:
// the slowest frame (when a speaker's portrait is painted for the first time), the median and the 99th
// percentile, and the frame on which a portrait first appears, in milliseconds, beside the reference of
// the same run.

#include "Reference.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/SceneList.h"
#include "world/CutsceneHandler.h"
#include "world/ProcessState.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_PrologueSoftware1080x1920(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e(std::make_unique<game::ProcessState>(),
                         {.dataDir = std::filesystem::temp_directory_path() / "downbeat-bench-cutscene"});
        scenes::registerAll(e);
        e.loadSceneNow("Cutscene");
        engine::HeadlessRunner run(e);
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        target.setPainting(engine::SoftCompositor::Painting::Spread); // as the window paints
        auto* handler = e.find("CutsceneHandler")->getComponent<game::CutsceneHandler>();

        bench::FrameTimes frames;
        double firstPortrait = 0.0;
        std::string shownPortrait;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (handler->tapEnabled())
                run.pressButton("Tap Area");
            run.runFrames(1);
            if (e.activeSceneName() != "Cutscene")
                break; // the prologue is over and the handler gone
            frames.time([&] { target.render(e); });
            const engine::Image* portrait = handler->activeCharacter;
            if (portrait->gameObject().activeInHierarchy() && portrait->color.a > 0.0f &&
                portrait->image != shownPortrait) {
                if (shownPortrait.empty())
                    firstPortrait = frames.last();
                shownPortrait = portrait->image;
            }
        }
        state.counters["slowest_ms"] = frames.slowest();
        frames.report(state);
        state.counters["first_portrait_ms"] = firstPortrait;
        state.counters["frames"] = static_cast<double>(frames.count());
    }
    bench::addDrawingReference(state);
}
BENCHMARK(BM_PrologueSoftware1080x1920)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
