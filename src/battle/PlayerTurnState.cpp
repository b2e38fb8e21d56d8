/*
 * Shows the player's choice panel through the GUI manager when entered.
 */
#include "battle/PlayerTurnState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"

namespace game {

void PlayerTurnState::Enter() {
    m_combat->gui->ShowPlayerGUI();
}

} // namespace game
