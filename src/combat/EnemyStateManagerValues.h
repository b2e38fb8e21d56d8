#pragma once

namespace game {

// Values the enemy units share across the battle scene.
struct EnemyStateManagerValues {
    // Poison damage of the enemy's next poisoned turn, percent of maximum hit points.
    float enemyPoisonDmgPercent = 2.5f;
};

} // namespace game
