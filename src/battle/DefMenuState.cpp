/*
 * Shows the shield menu through the battle's GUI manager when entered.
 */
#include "battle/DefMenuState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"

namespace game {

void DefMenuState::Enter() {
    m_combat->gui->ShowShieldMenu();
}

} // namespace game
