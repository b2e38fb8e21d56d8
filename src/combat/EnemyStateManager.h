#pragma once

#include "combat/EnemyStats.h"
#include "engine/Component.h"

namespace game {

class StatCalculator;

// An enemy's battle figure; each spawned enemy brings its own.
class EnemyStateManager : public engine::Component {
public:
    EnemyStats enemy;
    StatCalculator* statCalculator = nullptr;
    // Result of the last element weighing of an enemy hit against the player's shield.
    bool effectiveAttack = false;
    bool resistedAttack = false;
    // The enemy's shield visual; shown at each turn start while the record is shielded.
    engine::GameObject* shield = nullptr;

protected:
    void onStart() override;
};

} // namespace game
