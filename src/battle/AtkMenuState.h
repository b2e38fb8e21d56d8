#pragma once

#include "battle/CombatState.h"

namespace game {

// The attack menu is open.
class AtkMenuState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
