#include "battle/CombatManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

CombatStateMachine& CombatManager::stateMachine() {
    return static_cast<CombatStateMachine&>(*this);
}

engine::Routine CombatManager::PreparePlayerTurn() {
    ProcessState& state = processState(engine());
    BattleTurnHandler& turn = state.battleTurnHandler;

    enemyMoveHandler = activeEnemy ? activeEnemy->gameObject().getComponent<EnemyMoveHandler>() : nullptr;
    turn.hasUsedItem = false;
    playerMenu->colourItemButtons(PlayerMenuManager::white);
    gui->HidePlayerGUI();

    co_await engine::wait(turn.turnCount == 0 ? 2.5 : 0.5);

    if (engine::GameObject* banner = engine().instantiate(playerTurnIndicator)) {
        banner->setParent(engine().find("Canvas"), false);
        banner->setLocalPosition({0.0f, 500.0f});
    }
    turn.turnCount += 1;
    co_await engine::wait(1.5);

    toCrimsonDecrease = true;
    startRoutine(CrimsonDropAlert());
    gui->UpdateTurnCount();
    const StatusCondition status = activePlayer->player->playerStatus;
    if (status == StatusCondition::POISONED || status == StatusCondition::BURNED)
        co_await engine::wait(1.5);

    if (turn.playerStatusTurnCount == 0) {
        activePlayer->player->playerStatus = StatusCondition::NONE;
        state.playerStateManager.playerPoisonDmgPercent = state.statusHandler.poisonDmgPercent;
        gui->HideStatusIcon(gui->playerGUI);
    }

    toSpawnIndicator = false;
}

void CombatManager::GainMana() {
    PlayerStats& p = *activePlayer->player;
    if (p.currMP < p.maxMP)
        p.currMP += std::min(10, p.maxMP - p.currMP);
    playerMenu->colourMoveButtons(p.currMP);
    toSpawnIndicator = true;
    CombatStateMachine& machine = stateMachine();
    machine.ChangeState(*machine.m_playerTurnState);
}

engine::Routine CombatManager::CrimsonDropAlert() {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    while (toCrimsonDecrease && crimsonDropTime > crimsonTimer) {
        gui->SetCrimsonColour(
            engine::Color::lerp(engine::Color::white(), red, engine::clamp01(crimsonTimer)));
        co_await engine::nextFrame();
    }
}

// The hand-over itself (the defeated enemy's experience, the next enemy brought in) belongs to the
// battle's end, which is being built; until it lands, a defeated enemy with more to come is reported.
void CombatManager::CallSpawnHandler() {
    engine().log().error("CombatManager: the next-enemy hand-over is not built yet");
}

} // namespace game
