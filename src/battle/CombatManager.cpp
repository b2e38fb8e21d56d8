/*
 * Runs the timed openings of the player's and the enemy's turn and decides what follows when an
 * enemy falls. The two Prepare routines wait for their banners, apply status effects and then set
 * flags that tell the rest of the battle that the turn may go on; other steps move the battle by
 * changing the machine's state. Turn counters live in the process state, while flags and the
 * current units are members shared with the state machine. The gui must be set before either
 * routine starts, and the player's turn also needs playerMenu and an active player.
 */
#include "battle/CombatManager.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"
#include "battle/PostBattleManager.h"
#include "combat/EnemyMoveHandler.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerMenuManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

CombatStateMachine& CombatManager::stateMachine() {
    // The downcast holds only because this class is never created except as the base of
    // CombatStateMachine.
    return static_cast<CombatStateMachine&>(*this);
}

engine::Routine CombatManager::PreparePlayerTurn() {
    ProcessState& state = processState(engine());
    BattleTurnHandler& turn = state.battleTurnHandler;

    // Looked up anew each turn, since the active enemy may have changed. A handler found here also
    // proves that activeEnemy is not null below.
    enemyMoveHandler = activeEnemy ? activeEnemy->gameObject().getComponent<EnemyMoveHandler>() : nullptr;
    turn.hasUsedItem = false;
    // The first announced attack of the enemy's list is shown counting down.
    if (enemyMoveHandler) {
        const auto& attacks = enemyMoveHandler->enemyAttackList;
        const auto announced = std::find_if(attacks.begin(), attacks.end(),
                                            [](const enemyMoves& m) { return m.warnPlayerAttack; });
        // The attack is passed as its position in the list: if the third entry is the first one
        // flagged, the index is 2.
        if (announced != attacks.end())
            activeEnemy->WarnPowerfulAttack(static_cast<int>(announced - attacks.begin()));
    }
    playerMenu->colourItemButtons(PlayerMenuManager::white);
    gui->HidePlayerGUI();

    // The first turn waits longer. The test needs the old count, so turnCount is raised only after
    // the banner is up.
    co_await engine::wait(turn.turnCount == 0 ? 2.5 : 0.5);

    if (engine::GameObject* banner = engine().instantiate(playerTurnIndicator)) {
        banner->setParent(engine().find("Canvas"), false);
        banner->setLocalPosition({0.0f, 500.0f});
    }
    turn.turnCount += 1;
    co_await engine::wait(1.5);

    // Set before the alert starts, because the alert ends at its first check if the flag is false.
    toCrimsonDecrease = true;
    startRoutine(CrimsonDropAlert());
    activePlayer->HandleStatusTurns();
    gui->UpdateTurnCount();
    const StatusCondition status = activePlayer->player->playerStatus;
    if (status == StatusCondition::POISONED || status == StatusCondition::BURNED)
        co_await engine::wait(1.5);

    // The counter is read after HandleStatusTurns. Zero also covers a player with no status, for
    // whom the reset changes nothing visible.
    if (turn.playerStatusTurnCount == 0) {
        activePlayer->player->playerStatus = StatusCondition::NONE;
        state.playerStateManager.playerPoisonDmgPercent = state.statusHandler.poisonDmgPercent;
        gui->HideStatusIcon(gui->playerGUI);
    }

    toSpawnIndicator = false;
}

void CombatManager::GainMana() {
    PlayerStats& p = *activePlayer->player;
    // The gain stops at the maximum: 45 of 50 gains 5, not 10. The test also keeps mana above the
    // maximum from being reduced by a negative gain.
    if (p.currMP < p.maxMP)
        p.currMP += std::min(10, p.maxMP - p.currMP);
    playerMenu->colourMoveButtons(p.currMP);
    toSpawnIndicator = true;
    CombatStateMachine& machine = stateMachine();
    machine.ChangeState(*machine.m_playerTurnState);
}

// Reads crimsonTimer but does not advance it; at 0.5 the number is halfway between white and red.
// The loop ends when the flag is cleared or the timer reaches crimsonDropTime, and the last tint
// stays.
engine::Routine CombatManager::CrimsonDropAlert() {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    while (toCrimsonDecrease && crimsonDropTime > crimsonTimer) {
        gui->SetCrimsonColour(
            engine::Color::lerp(engine::Color::white(), red, engine::clamp01(crimsonTimer)));
        co_await engine::nextFrame();
    }
}

engine::Routine CombatManager::PrepareEnemyTurn() {
    ProcessState& state = processState(engine());
    BattleTurnHandler& turn = state.battleTurnHandler;
    gui->HidePlayerGUI();
    co_await engine::wait(0.5);

    if (engine::GameObject* banner = engine().instantiate(enemyTurnIndicator)) {
        banner->setParent(engine().find("Canvas"), false);
        banner->setLocalPosition({0.0f, 500.0f});
    }
    co_await engine::wait(1.5);

    // Read after the waits, as the field may have been cleared meanwhile.
    EnemyStateManager* enemy = activeEnemy;
    if (!enemy)
        co_return;
    enemy->HandleStatusTurns();
    const StatusCondition status = enemy->enemy.enemyStatus;
    if (status == StatusCondition::POISONED || status == StatusCondition::BURNED)
        co_await engine::wait(1.5);

    if (turn.enemyStatusTurnCount == 0) {
        enemy->enemy.enemyStatus = StatusCondition::NONE;
        state.enemyStateManager.enemyPoisonDmgPercent = state.statusHandler.poisonDmgPercent;
        gui->HideStatusIcon(gui->enemyGUI);
    }

    // Its status finished it: the enemy does not move.
    if (HandleEnemyDown())
        co_return;
    // Reached only with an enemy still standing, so a fallen one is never told to move.
    executeEnemyMove = true;
    toSpawnIndicator = false;
}

bool CombatManager::HandleEnemyDown() {
    if (!activeEnemy || activeEnemy->enemy.currHP > 0)
        return false;
    const BattleTurnHandler& turn = processState(engine()).battleTurnHandler;
    // With three enemies, ids 0 and 1 bring on the next one and id 2 wins the battle. The cast to
    // int makes an empty list give -1 rather than a huge unsigned number, so it counts as won.
    if (turn.currentEnemyId < static_cast<int>(turn.activeEnemyList.size()) - 1) {
        invoke([this] { CallSpawnHandler(); }, kNextEnemyDelay);
    } else {
        CombatStateMachine& machine = stateMachine();
        machine.ChangeState(*machine.m_winState);
    }
    return true;
}

void CombatManager::itemUsed() {
    toCrimsonDecrease = true;
    startRoutine(CrimsonDropAlert());
    if (playerMenu && activePlayer)
        playerMenu->colourMoveButtons(activePlayer->player->currMP);
    CombatStateMachine& machine = stateMachine();
    // Unlike GainMana, this leaves toSpawnIndicator alone, so no new turn preparation is
    // requested.
    machine.ChangeState(*machine.m_playerTurnState);
}

void CombatManager::CallSpawnHandler() {
    if (auto* post = getComponent<PostBattleManager>())
        post->HandleNewEnemySpawn();
    else
        engine().log().error("CombatManager: no PostBattleManager for the next enemy");
}

} // namespace game
