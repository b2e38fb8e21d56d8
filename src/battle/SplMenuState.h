#pragma once

#include "battle/CombatState.h"

namespace game {

// The spell menu is open.
class SplMenuState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
