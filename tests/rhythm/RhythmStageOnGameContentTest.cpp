#include "battle/BattleScene.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The battle scene on the game's own content: its songs, beat maps, stage tuning, figures and
// animations. The player's first attack, each note tapped on its beat, is all perfect and goes
// critical.
TEST(RhythmStageOnGameContent, TheFirstAttackTappedOnEveryBeatIsPerfectAndCritical) {
    battletest::BattleScene s(battletest::Cast::Shipped);
    s.load();
    engine::Engine& e = s.engine();
    engine::HeadlessRunner& run = s.run;
    CombatStateMachine& battle = s.battle();
    ASSERT_TRUE(run.runUntil([&] { return battle.m_currentState == battle.m_playerTurnState.get(); }, 6000));
    const int crimson = processState(e).battleTurnHandler.currCrimsonGauge;
    battle.getComponent<MoveManager>()->ChooseAttack(0);

    int taps = 0;
    for (int frame = 0; frame < 60 * 30 && battle.activePlayer->moveState != MoveStates::CRIT; ++frame) {
        for (engine::GameObject* o : e.findAllWithTag(NoteGenerator::kNoteTag)) {
            const auto* note = o->getComponent<NoteHandler>();
            const double perfectAt = note->shownAt() + note->missTime / 2.0;
            const double nextFrame = e.time().time() + run.stepSeconds();
            if (perfectAt <= nextFrame && perfectAt > e.time().time()) {
                run.tapWorld(o->worldPosition(), engine::HeadlessRunner::Pointer::Touch,
                             nextFrame - perfectAt);
                ++taps;
            }
        }
        run.runFrames(1);
    }
    EXPECT_EQ(battle.activePlayer->moveState, MoveStates::CRIT);
    EXPECT_GE(taps, 2);
    EXPECT_EQ(processState(e).battleTurnHandler.currCrimsonGauge, crimson + 2 * taps) << "every tap perfect";
    for (const auto& entry : e.log().entries())
        EXPECT_NE(entry.level, engine::Log::Level::Error) << entry.message;
}

} // namespace
} // namespace game
