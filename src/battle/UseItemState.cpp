/*
 * Starts the player's item routine on the battle object, guarded by the shared hasUsedItem flag:
 * entering again while it is set does nothing.
 */
#include "battle/UseItemState.h"

#include "battle/CombatStateMachine.h"
#include "combat/PlayerStateManager.h"
#include "world/ProcessState.h"

namespace game {

void UseItemState::Enter() {
    BattleTurnHandler& turn = processState(m_combat->engine()).battleTurnHandler;
    if (turn.hasUsedItem)
        return;
    turn.hasUsedItem = true;
    if (PlayerStateManager* player = m_combat->activePlayer)
        m_combat->startRoutine(player->UseItem());
}

} // namespace game
