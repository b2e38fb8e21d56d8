#pragma once

#include "battle/CombatState.h"

namespace game {

// Battle start: the player's figure (first time only) with the carried record and loadout, the move
// menus, the background and lights, and the encounter's current enemy. Runs again for each further enemy.
class StartState : public CombatState {
public:
    using CombatState::CombatState;
    void Enter() override;
    // The turn start follows one frame later, once every component of the scene has started.
    void Execute() override;

private:
    void placePlayer();
    void dressScene();
    void spawnEnemy();
};

} // namespace game
