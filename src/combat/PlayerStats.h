#pragma once

#include "combat/Enumerations.h"

#include <string>

namespace game {

// The player's stat record. One object for the whole run: the carried state points at it.
struct PlayerStats {
    std::string playerName;
    int maxHP = 0;
    int currHP = 0;
    int maxMP = 0;
    int currMP = 0;
    int level = 0;
    int maxLevel = 30;
    // Experience gathered toward the next level.
    int currentExp = 0;
    int crimsonGauge = 0;
    // Gauge value from which the crimson power-up is due.
    int boosterThreshold = 0;
    bool inCrimsonState = false;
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
    Element playerShieldElement = Element::FIRE;
    // 1 is neutral; the formulas clamp both to 0.25..4 when they use them.
    float strMod = 0.0f;
    float defMod = 0.0f;
    StatusCondition playerStatus = StatusCondition::NONE;
    Type CrimsonBonusType = Type::OFFENSIVE;
    float crimsonBoostValue = 0.0f;
};

} // namespace game
