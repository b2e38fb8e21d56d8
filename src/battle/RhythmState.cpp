#include "battle/RhythmState.h"

#include "battle/CombatStateMachine.h"
#include "combat/PlayerStateManager.h"

namespace game {

void RhythmState::Exit() {
    if (m_combat->activePlayer)
        m_combat->activePlayer->isCharging = false;
}

} // namespace game
