#pragma once

#include "battle/CombatState.h"

namespace game {

// The item menu is open.
class ItemMenuState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
