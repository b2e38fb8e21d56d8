/*
 * Opens the spell menu through the battle's GUI manager when the state is entered.
 */
#include "battle/SplMenuState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"

namespace game {

void SplMenuState::Enter() {
    m_combat->gui->ShowSpellMenu();
}

} // namespace game
