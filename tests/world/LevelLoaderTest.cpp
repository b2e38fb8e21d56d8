/*
 * Runs the game's real scene table on a headless engine to check the order of its scenes and the
 * loading screen that leads into it. The two belong together: the loader opens build index 1, so a
 * change of order changes where the game goes.
 */
#include "world/LevelLoader.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <gtest/gtest.h>

namespace {

struct LoaderRun {
    ScratchDir data{"downbeat-loader"};
    // The lambda runs at once and builds the configuration from data, which must therefore be
    // declared before the engine.
    engine::Engine engine{std::make_unique<game::ProcessState>(), [this] {
                              engine::EngineConfig config;
                              config.dataDir = data.path();
                              return config;
                          }()};
    engine::HeadlessRunner run{engine};

    LoaderRun() { scenes::registerAll(engine); }
};

TEST(SceneTable, ScenesAreBuiltInTheirBuildOrder) {
    LoaderRun r;
    const char* order[] = {"Loader", "Title Screen", "Overworld", "Cutscene", "CombatTest", "Credit Screen"};
    ASSERT_EQ(r.engine.sceneCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.engine.sceneName(i), order[i]) << "build index " << i;
}

TEST(LevelLoader, ShowsTheLoadingScreenForItsWaitThenOpensBuildIndexOne) {
    LoaderRun r;
    r.engine.loadSceneNow(scenes::kLoaderScene);
    auto& loader = *r.engine.find("Level Loader")->getComponent<game::LevelLoader>();
    auto& bar = *r.engine.find("Loading Bar")->getComponent<engine::Slider>();
    // Taken from the scene's own loader, so the test follows a changed wait.
    const double wait = loader.waitTime;

    r.run.runSeconds(wait * 0.5);
    EXPECT_EQ(r.engine.activeSceneName(), "Loader");
    // Strictly between empty and full: at half time the bar must be moving, not jumping.
    EXPECT_GT(bar.value(), 0.0f);
    EXPECT_LT(bar.value(), 1.0f);

    // The load is asynchronous: the loader is still on screen in the frame that asks for it.
    ASSERT_TRUE(r.run.runUntil([&] { return r.engine.activeSceneName() != "Loader"; }, 600));
    EXPECT_GE(r.engine.time().time(), wait);
    EXPECT_EQ(r.engine.activeSceneName(), r.engine.sceneName(1));
}

} // namespace
