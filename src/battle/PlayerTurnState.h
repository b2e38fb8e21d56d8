#pragma once

#include "battle/CombatState.h"

namespace game {

// The player chooses: the choice panel is shown, every menu and window hidden.
class PlayerTurnState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
