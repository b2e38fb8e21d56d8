#pragma once

#include "combat/MoveTemplate.h"

namespace game {

// One entry of an enemy's attack, shield or spell list.
struct enemyMoves {
    // The move; an entry without one is ignored everywhere.
    const MoveTemplate* move = nullptr;
    // Enemy turns the move rests after it is used.
    int moveCooldown = 0;
    // The rest counter starts at moveCooldown instead of 0.
    bool startingCooldown = false;
    // Announced to the player before it comes.
    bool warnPlayerAttack = false;
};

} // namespace game
