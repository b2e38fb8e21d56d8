/*
 * Pins the values a freshly constructed ProcessState holds, before anything has written to it. The
 * checks go through its battle turn handler, combat manager, combat GUI manager and status handler
 * in turn.
 */
#include "world/ProcessState.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ProcessState, ApplicationStartHasTheBattleSongAndNothingElse) {
    // Const, so the checks can only see what default construction left behind.
    const ProcessState state;
    const auto& turn = state.battleTurnHandler;
    EXPECT_EQ(turn.battleSongId, 1);
    EXPECT_EQ(turn.currentSongId, 0);
    EXPECT_TRUE(turn.activeEnemyList.empty());
    EXPECT_EQ(turn.currentEnemyId, 0);
    EXPECT_TRUE(turn.backgroundImage.empty());
    EXPECT_EQ(turn.postBattleCutscene, nullptr);
    EXPECT_EQ(turn.turnCount, 0);
    EXPECT_EQ(turn.currCrimsonGauge, 0);
    EXPECT_EQ(turn.prevTurnCrimsonGauge, 0);
    // Unlit until the world map picks the encounter's lights.
    const engine::Color none{0, 0, 0, 0};
    EXPECT_EQ(turn.lightingColours.lighting1, none);
    EXPECT_EQ(turn.lightingColours.lighting2, none);

    EXPECT_EQ(state.combatManager.currentMoveType, MoveType::ATTACK);
    EXPECT_EQ(state.combatManager.enemyMoveType, MoveType::ATTACK);
    EXPECT_FALSE(state.combatManager.criticalMove);
    EXPECT_EQ(state.combatManager.levelUpCount, 0);
    EXPECT_EQ(state.combatGUIManager.expGuiValue, 0);

    // Each expected value has an exact float form, such as 1.25 as 5/4, so plain equality is
    // enough without a tolerance.
    EXPECT_EQ(state.statusHandler.burnAtkMultiplier, 0.5f);
    EXPECT_EQ(state.statusHandler.burnDmgPercent, 10.0f);
    EXPECT_EQ(state.statusHandler.poisonDmgMultiplier, 1.25f);
    EXPECT_EQ(state.statusHandler.poisonDmgPercent, 2.5f);
    EXPECT_EQ(state.statusHandler.berserkAtkMultiplier, 1.5f);
    EXPECT_EQ(state.statusHandler.berserkDmgMultiplier, 1.25f);
}

} // namespace
} // namespace game
