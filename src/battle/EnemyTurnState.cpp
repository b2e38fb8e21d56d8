#include "battle/EnemyTurnState.h"

#include "battle/CombatStateMachine.h"
#include "battle/MoveManager.h"
#include "combat/EnemyStateManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/GameObject.h"

namespace game {

void EnemyTurnState::Enter() {
    m_combat->startRoutine(m_combat->PrepareEnemyTurn());
}

void EnemyTurnState::Execute() {
    if (m_combat->executeEnemyMove) {
        if (auto* moves = m_combat->getComponent<MoveManager>())
            m_combat->startRoutine(moves->enemyMove());
        // One move per enemy turn, even if the move manager is missing.
        m_combat->executeEnemyMove = false;
    }
    EnemyStateManager* enemy = m_combat->activeEnemy;
    if (!enemy || !enemy->updateTurn)
        return;
    const bool playerDown = m_combat->activePlayer && m_combat->activePlayer->player->currHP <= 0;
    // A fallen enemy gives way as after the player's finishing hit.
    if (playerDown)
        m_combat->ChangeState(*m_combat->m_loseState);
    else if (!m_combat->HandleEnemyDown())
        m_combat->ChangeState(*m_combat->m_turnStartState);
    enemy->updateTurn = false;
}

} // namespace game
