/*
 * Starts the rhythm stage for the chosen move and ends the player's charge when the state is left.
 */
#include "battle/RhythmState.h"

#include "battle/CombatStateMachine.h"
#include "battle/RhythmTransitionManager.h"
#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"

namespace game {

void RhythmState::Enter() {
    auto* transition = m_combat->getComponent<RhythmTransitionManager>();
    if (!transition) {
        m_combat->engine().log().error("RhythmState: no RhythmTransitionManager on the battle object");
        return;
    }
    // The counts must be written before the routine switches the stage on, because RhythmScoring
    // measures every hit against them.
    transition->HandleRhythmNotes();
    m_combat->startRoutine(transition->RhythmTransition());
}

void RhythmState::Exit() {
    if (m_combat->activePlayer)
        m_combat->activePlayer->isCharging = false;
}

} // namespace game
