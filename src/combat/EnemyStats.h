#pragma once

#include "combat/Enumerations.h"

#include <string>

namespace game {

// An enemy's stat record; each spawned enemy brings its own copy.
struct EnemyStats {
    std::string enemyName;
    int maxHP = 0;
    int currHP = 0;
    int level = 0;
    int maxLevel = 30;
    // Personality: drives the move choice and the rage bonus.
    Type enemyType = Type::OFFENSIVE;
    Element enemyElement = Element::FIRE;
    ExpYield enemyExp = ExpYield::LOW;
    int maxRage = 0;
    int currRage = 0;
    bool inRageMode = false;
    int rageBoostValue = 0;
    int currStr = 0;
    int maxStr = 0;
    int currDef = 0;
    int maxDef = 0;
    int currMag = 0;
    int maxMag = 0;
    int currRes = 0;
    int maxRes = 0;
    int currShield = 0;
    int maxShield = 0;
    bool isShielded = false;
    float strMod = 0.0f;
    float defMod = 0.0f;
    StatusCondition enemyStatus = StatusCondition::NONE;
};

} // namespace game
