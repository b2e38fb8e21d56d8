#include "scenes/AutoPlayer.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace game {
namespace {

std::vector<AutoPlayer::BattleResult> playDefaultBattle(AutoPlayer::Skill skill, uint64_t seed) {
    const ScratchDir data("downbeat-autoplay-test");
    engine::Engine engine(std::make_unique<ProcessState>(), {.dataDir = data.path(), .seed = seed});
    scenes::registerAll(engine);
    engine.loadSceneNow("CombatTest");
    AutoPlayer bot(engine, skill, seed);
    return playHeadless(engine, bot, 1, 1800.0);
}

TEST(AutoPlayerTest, WinsTheDefaultEncounterAtSkillPerfect) {
    const auto results = playDefaultBattle(AutoPlayer::Skill::Perfect, 11);
    ASSERT_EQ(results.size(), 1u) << "the battle did not end";
    const AutoPlayer::BattleResult& battle = results.front();
    EXPECT_TRUE(battle.won) << battle.line();
    EXPECT_GT(battle.turns, 0);
    // Every note met at its perfect moment: the bot reads the notes' growth right.
    EXPECT_GT(battle.perfect, 0);
    EXPECT_EQ(battle.great, 0);
    EXPECT_EQ(battle.miss, 0);
    EXPECT_EQ(battle.line().rfind("battle: won node=- turns=" + std::to_string(battle.turns) + " level=", 0), 0u)
        << battle.line();
}

TEST(AutoPlayerTest, APoorPlayerMissesAndMistimesNotes) {
    const auto results = playDefaultBattle(AutoPlayer::Skill::Poor, 11);
    ASSERT_EQ(results.size(), 1u) << "the battle did not end";
    EXPECT_GT(results.front().miss, 0);
    EXPECT_GT(results.front().great, 0);
}

} // namespace
} // namespace game
