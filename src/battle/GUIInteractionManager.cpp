/*
 * Turns presses of the battle menu's buttons into state changes on the machine that shares this
 * object. No panel is shown here: the entered state does that in its Enter. The machine is looked
 * up in onStart, which must run before the first press.
 */
#include "battle/GUIInteractionManager.h"

#include "battle/CombatStateMachine.h"
#include "engine/GameObject.h"

namespace game {

void GUIInteractionManager::onStart() {
    combat = getComponent<CombatStateMachine>();
}

void GUIInteractionManager::AttackMenu() {
    combat->ChangeState(*combat->m_atkMenuState);
}

void GUIInteractionManager::ShieldMenu() {
    combat->ChangeState(*combat->m_defMenuState);
}

void GUIInteractionManager::SpellMenu() {
    combat->ChangeState(*combat->m_splMenuState);
}

void GUIInteractionManager::ItemMenu() {
    combat->ChangeState(*combat->m_itemMenuState);
}

void GUIInteractionManager::RetreatMenu() {
    combat->ChangeState(*combat->m_retreatMenuState);
}

void GUIInteractionManager::GoBack() {
    combat->ChangeState(*combat->m_playerTurnState);
}

} // namespace game
