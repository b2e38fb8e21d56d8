#pragma once

#include "battle/CombatState.h"

namespace game {

// Kept for the critical part of a move; the rhythm stage plays the critical itself, so nothing enters it.
class CriticalMoveState : public CombatState {
public:
    using CombatState::CombatState;
};

} // namespace game
