#pragma once

#include "combat/Enumerations.h"

namespace game {

// Values the battle object shares with every battle component: the player's current choice, the
// kinds of the moves in play, the critical and miss flags and the level-up bookkeeping.
struct CombatManagerValues {
    // Indices into the player's attack, shield, spell and item lists.
    int selectedAttackId = 0;
    int selectedShieldId = 0;
    int selectedSpellId = 0;
    int selectedItemId = 0;
    // The last attack, shield or spell chosen; choosing an item leaves it.
    MoveType currentMoveType = MoveType::ATTACK;
    MoveType enemyMoveType = MoveType::ATTACK;
    bool criticalMove = false;
    bool missMove = false;
    int currentLevelTracker = 0;
    // Levels gained and not yet shown in a level-up window.
    int levelUpCount = 0;
    int currLevelRaiseStatCount = 0;
    bool newEnemySpawnTurn = false;
};

} // namespace game
