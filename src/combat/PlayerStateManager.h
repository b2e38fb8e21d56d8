#pragma once

#include "combat/Enumerations.h"
#include "combat/PlayerStats.h"
#include "engine/Component.h"

#include <memory>

namespace game {

// The player's battle figure.
class PlayerStateManager : public engine::Component {
public:
    // The player's record, shared with the carried state so that what happens in battle lasts.
    std::shared_ptr<PlayerStats> player = std::make_shared<PlayerStats>();
    // Result of the last element weighing of a player hit; colours the damage text.
    bool effectiveAttack = false;
    bool resistedAttack = false;
    // The last judged note was perfect.
    bool perfectInput = false;
    MoveStates moveState = MoveStates::NORMAL;
    // The player's shield visual; shown at each turn start while the record is shielded.
    engine::GameObject* shield = nullptr;
    // Charging has started in the current rhythm stage; cleared when the stage is left.
    bool isCharging = false;
    // Combo notes hit in a row; a miss sets it back to 0.
    int comboCount = 0;
    // Hit-point damage dealt so far by the current move.
    int totalDamage = 0;
};

} // namespace game
