#pragma once

#include "battle/CombatState.h"

namespace game {

// The shield menu is open.
class DefMenuState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
