#pragma once

#include "battle/CombatState.h"

namespace game {

// The player has fallen: the defeat window offers restart or quit.
class LoseState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
