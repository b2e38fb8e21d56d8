#pragma once

#include "battle/CombatState.h"

namespace game {

// The chosen item is used; the player may still pick a move afterwards.
class UseItemState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
