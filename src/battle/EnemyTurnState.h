#pragma once

#include "battle/CombatState.h"

namespace game {

// The enemy's turn: its status, rage, its choice and its move.
class EnemyTurnState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
    void Execute() override;
};

} // namespace game
