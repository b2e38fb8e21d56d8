#include "world/ContentWarmup.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "world/ProcessState.h"

#include <gtest/gtest.h>

namespace {

// The warmup holds the game's data files ready, and leaves the art, whose library reads it once into
// a form of its own, out of the cache. What is cached still reads once its file is gone.
TEST(ContentWarmup, HoldsTheDataFilesReadyButNotTheArt) {
    ScratchDir content{"downbeat-warmup-content"};
    ScratchDir data{"downbeat-warmup-data"};
    const char* dataFiles[] = {"Units/Hero.json", "Songs/list.json", "Story/Artful.json"};
    const char* artFiles[] = {"Art/figures.json", "Art/portraits/Hero.json"};
    for (const char* file : dataFiles)
        content.write(file, "{}");
    for (const char* file : artFiles)
        content.write(file, R"({"sprites": {}})");

    engine::Engine engine(std::make_unique<game::ProcessState>(),
                          engine::EngineConfig{.contentRoot = content.path(), .dataDir = data.path()});
    auto& warmup = engine.createObject("Warmup").addComponent<game::ContentWarmup>();
    engine::HeadlessRunner(engine).runSeconds(1.0);
    ASSERT_TRUE(warmup.done());
    EXPECT_EQ(warmup.progress(), 1.0f);

    std::filesystem::remove_all(content.path());
    for (const char* file : dataFiles)
        EXPECT_NE(engine.resources().json(file), nullptr) << file;
    for (const char* file : artFiles)
        EXPECT_EQ(engine.resources().json(file), nullptr) << file;
}

} // namespace
