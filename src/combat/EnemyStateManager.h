#pragma once

#include "combat/EnemyStats.h"
#include "engine/Component.h"

namespace game {

// An enemy's battle figure; each spawned enemy brings its own.
class EnemyStateManager : public engine::Component {
public:
    EnemyStats enemy;
    // Result of the last element weighing of an enemy hit against the player's shield.
    bool effectiveAttack = false;
    bool resistedAttack = false;
};

} // namespace game
