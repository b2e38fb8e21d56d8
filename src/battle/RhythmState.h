#pragma once

#include "battle/CombatState.h"

namespace game {

// The chosen attack, shield or spell is played through the rhythm stage.
class RhythmState : public CombatState {
public:
    using CombatState::CombatState;
    void Exit() override;
};

} // namespace game
