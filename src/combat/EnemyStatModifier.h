#pragma once

#include <string>

namespace game {

// One enemy of an encounter: which template to spawn and what to add to it.
struct EnemyStatModifier {
    // Name of the registered enemy template.
    std::string enemyTemplate;
    // Replaces the spawned enemy's level.
    int enemyLevel = 0;
    // Added to both currHP and maxHP.
    int enemyHPAddition = 0;
    int enemyStrAddition = 0;
    int enemyDefAddition = 0;
    int enemyMagAddition = 0;
    int enemyResAddition = 0;
};

} // namespace game
