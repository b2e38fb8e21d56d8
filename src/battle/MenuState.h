#pragma once

#include "battle/CombatGUIManager.h"
#include "battle/CombatState.h"
#include "battle/CombatStateMachine.h"

namespace game {

// A state whose whole work is to bring one panel of the battle screen forward when it is entered; the
// screen hides whatever panel was shown before.
template <void (CombatGUIManager::*Show)()> class MenuState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override { (m_combat->gui->*Show)(); }
};

// The player chooses: the choice panel is shown, every menu and window hidden.
using PlayerTurnState = MenuState<&CombatGUIManager::ShowPlayerGUI>;
using AtkMenuState = MenuState<&CombatGUIManager::ShowAttackMenu>;
using DefMenuState = MenuState<&CombatGUIManager::ShowShieldMenu>;
using SplMenuState = MenuState<&CombatGUIManager::ShowSpellMenu>;
using ItemMenuState = MenuState<&CombatGUIManager::ShowItemMenu>;
// The retreat window asks whether to leave the battle.
using RetreatMenuState = MenuState<&CombatGUIManager::ShowRetreatGUI>;

} // namespace game
