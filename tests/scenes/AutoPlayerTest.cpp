/*
 * Plays whole default battles through the AutoPlayer bot and judges them by the result it records:
 * outcome, turns and counts of note judgements. Two tests share a helper that plays one battle
 * headless, and differ in the skill they ask for. The third steps the engine itself, with the bot
 * wrapped around a window that comes and goes, to see that game and bot pause together.
 */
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

// An unfinished battle leaves the returned list empty, so callers check its size before front().
// The seed goes to both the engine and the bot.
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
    // rfind with position 0 can match only at the start, so this is a prefix test: after 7 turns
    // the line must begin "battle: won node=- turns=7 level=".
    EXPECT_EQ(battle.line().rfind("battle: won node=- turns=" + std::to_string(battle.turns) + " level=", 0),
              0u)
        << battle.line();
}

TEST(AutoPlayerTest, APoorPlayerMissesAndMistimesNotes) {
    const auto results = playDefaultBattle(AutoPlayer::Skill::Poor, 11);
    ASSERT_EQ(results.size(), 1u) << "the battle did not end";
    EXPECT_GT(results.front().miss, 0);
    EXPECT_GT(results.front().great, 0);
}

// A window the player leaves now and then: four seconds in every five it is there.
class ComingAndGoingWindow : public engine::Platform {
public:
    void pollInput(engine::InputSnapshot&) override { ++frame_; }
    void render(engine::Engine&) override {}
    bool quitRequested() const override { return false; }
    // Frames 240 to 299 of every 300 are away, one second at 60 steps a second. The count moves
    // only in pollInput, so the window returns only if polling goes on while it is away.
    bool suspended() const override { return frame_ % 300 >= 240; }

private:
    int frame_ = 0;
};

TEST(AutoPlayerTest, HoldsStillWithTheGameWhileTheWindowIsAwayAndMissesNothingForIt) {
    const ScratchDir data("downbeat-autoplay-test");
    engine::Engine engine(std::make_unique<ProcessState>(), {.dataDir = data.path(), .seed = 11});
    scenes::registerAll(engine);
    engine.loadSceneNow("CombatTest");
    AutoPlayer bot(engine, AutoPlayer::Skill::Perfect, 11);
    ComingAndGoingWindow window;
    BotPlatform platform(bot, &window);
    engine.setPlatform(&platform);
    int heldFrames = 0, movedWhileAway = 0;
    for (int frame = 0; frame < 200000 && bot.results().empty(); ++frame) {
        const double before = engine.time().time();
        engine.step(1.0f / 60.0f);
        if (window.suspended()) {
            ++heldFrames;
            movedWhileAway += engine.time().time() != before ? 1 : 0;
        }
    }
    // platform is destroyed before the engine, so the engine must let go of it first.
    engine.setPlatform(nullptr);
    ASSERT_EQ(bot.results().size(), 1u) << "the battle did not end";
    // Without a held frame the next check would pass having tested nothing.
    EXPECT_GT(heldFrames, 0);
    EXPECT_EQ(movedWhileAway, 0) << "the game went on while the window was away";
    EXPECT_TRUE(bot.results().front().won) << bot.results().front().line();
    EXPECT_EQ(bot.results().front().miss, 0) << "taps made while the game was held were lost";
}

} // namespace
} // namespace game
