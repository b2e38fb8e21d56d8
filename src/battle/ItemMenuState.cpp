/*
 * Shows the item menu through the battle's GUI manager when entered.
 */
#include "battle/ItemMenuState.h"

#include "battle/CombatGUIManager.h"
#include "battle/CombatStateMachine.h"

namespace game {

void ItemMenuState::Enter() {
    m_combat->gui->ShowItemMenu();
}

} // namespace game
