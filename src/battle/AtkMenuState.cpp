/*
 * Entering this state has the combat's GUI show the attack menu.
 */
#include "battle/AtkMenuState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"

namespace game {

void AtkMenuState::Enter() {
    m_combat->gui->ShowAttackMenu();
}

} // namespace game
