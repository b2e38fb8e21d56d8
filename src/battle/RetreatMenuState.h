#pragma once

#include "battle/CombatState.h"

namespace game {

// The retreat window asks whether to leave the battle.
class RetreatMenuState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
