#include "ScratchDir.h"
#include "battle/CombatStateMachine.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// While a move is played the notes appear where the player's panel and mana gauge sit: those step
// aside for the stage and come back with the next choice.
TEST(StageLayout, PlayerPanelAndManaGaugeGiveWayToTheNotes) {
    const ScratchDir data("downbeat-stage-layout");
    engine::EngineConfig config;
    config.dataDir = data.path();
    engine::Engine e(std::make_unique<game::ProcessState>(), config);
    engine::HeadlessRunner run(e);
    scenes::registerAll(e);
    e.loadSceneNow("CombatTest");
    auto* battle = e.find("BattleStateManager")->getComponent<game::CombatStateMachine>();
    auto inState = [&](game::CombatState* s) { return [=] { return battle->m_currentState == s; }; };
    engine::GameObject* panel = e.find("Player Panel");
    engine::GameObject* mana = e.find("Mana Gauge");
    ASSERT_TRUE(panel && mana);

    ASSERT_TRUE(run.runUntil(inState(battle->m_playerTurnState.get()), 600));
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(run.pressButton("Attack Button"));
    run.runFrames(2);
    ASSERT_TRUE(run.pressButton("Attack 1"));
    ASSERT_TRUE(run.runUntil([&] { return battle->rhythmStageObject->activeInHierarchy(); }, 600));
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(mana->activeInHierarchy());

    // Untouched notes are missed, the stage closes and the battle moves on to the enemy.
    ASSERT_TRUE(run.runUntil([&] { return !battle->rhythmStageObject->activeInHierarchy(); }, 60 * 60));
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(mana->activeInHierarchy());
}

} // namespace
