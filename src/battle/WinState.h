#pragma once

#include "battle/CombatState.h"

namespace game {

// The last enemy has fallen: experience, level-ups and the way back to the world map.
class WinState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
};

} // namespace game
