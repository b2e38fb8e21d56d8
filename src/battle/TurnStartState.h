#pragma once

#include "battle/CombatState.h"

namespace game {

// Turn start: gauges on the first turn, statuses, shields and rage shown again, then the player-turn
// preparation; once it has run, the mana gain opens the player's turn.
class TurnStartState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
    void Execute() override;
};

} // namespace game
