#pragma once

#include "battle/CombatState.h"

namespace game {

// The chosen attack, shield or spell is played through the rhythm stage.
class RhythmState : public CombatState {
public:
    using CombatState::CombatState;
    // The move's note counts, then the hand-off sequence on the battle object.
    void Enter() override;
    void Exit() override;
};

} // namespace game
