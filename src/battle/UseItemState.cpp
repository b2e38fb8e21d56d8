#include "battle/UseItemState.h"

#include "battle/CombatStateMachine.h"
#include "world/ProcessState.h"

namespace game {

void UseItemState::Enter() {
    BattleTurnHandler& turn = processState(m_combat->engine()).battleTurnHandler;
    if (turn.hasUsedItem)
        return;
    turn.hasUsedItem = true;
}

} // namespace game
