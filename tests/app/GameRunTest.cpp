/*
 * Checks that an automated run keeps its save files away from the player's. The first test puts
 * the folder choice through a table of cases without starting a run; the second lets the bot fight
 * a whole seeded battle headless and then looks at what was written to disk.
 */
#include "app/GameRun.h"

#include "ScratchDir.h"
#include "app/Autoplay.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <sstream>

namespace game {
namespace {

TEST(GameRun, TheBotSavesApartFromThePlayerUnlessTheRunNamesAFolder) {
    using Folder = std::optional<std::filesystem::path>;
    struct Case {
        const char* what;
        bool autoplay;
        Folder dataDir;
        Folder player; // the player's folder when none is named: the engine's own, or the page's
        Folder saves;
    };
    const Case cases[] = {
        {"the player, on the desktop", false, {}, {}, {}},
        {"the player, in the page", false, {}, "/save", "/save"},
        {"the bot", true, {}, "/save", "/bot"},
        {"the bot, on the desktop", true, {}, {}, "/bot"},
        {"the player, told where", false, "here", "/save", "here"},
        {"the bot, told where", true, "here", "/save", "here"},
    };
    for (const Case& c : cases) {
        Options options;
        options.autoplay = c.autoplay;
        options.dataDir = c.dataDir;
        // A named folder wins for both; without one the bot gets the second default and the player
        // the first, which stays unset on the desktop.
        EXPECT_EQ(GameRun::saveFolder(options, {c.player, "/bot"}), c.saves) << c.what;
    }
}

TEST(GameRun, TheBotsVictoryIsSavedInItsOwnFolder) {
    const ScratchDir scratch{"downbeat-game-run"};
    Options options;
    options.autoplay = true;
    options.seed = 11;
    options.scene = "CombatTest";
    std::ostringstream out, err;
    GameRun run(options, {scratch / "player", scratch / "bot"}, out);
    engine::HeadlessRunner runner(run.engine());
    const std::string scene = run.sceneToStart(err);
    ASSERT_EQ(scene, "CombatTest") << err.str();
    run.start(scene, nullptr);
    ASSERT_NE(run.autoplay(), nullptr);
    // The bound is 108,000 frames, so a bot that never finishes fails here instead of hanging the
    // suite.
    ASSERT_TRUE(runner.runUntil([&] { return run.autoplay()->finished(); }, 60 * 60 * 30));
    EXPECT_NE(out.str().find("battle: won"), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(scratch / "bot" / "playerdata.plk"));
    // The player's folder must not even be created.
    EXPECT_FALSE(std::filesystem::exists(scratch / "player"));
}

} // namespace
} // namespace game
