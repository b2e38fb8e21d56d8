/*
 * Opens the retreat window through the battle's GUI manager when the state is entered.
 */
#include "battle/RetreatMenuState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"

namespace game {

void RetreatMenuState::Enter() {
    m_combat->gui->ShowRetreatGUI();
}

} // namespace game
