#pragma once

#include "combat/BaseShield.h"
#include "combat/Enumerations.h"

#include <string>

// How a unit's shield goes up and comes down, as one rule shared by the player and the enemies. A hit
// wears it down (HitRules); the figures show the outcome: the shield visual, its particles, the text and
// the shield display.
namespace game::ShieldRules {

// A unit's shield.
struct Shield {
    bool& isShielded;
    int& currShield;
    int maxShield;
    // The element that weighs the hits it takes: the player's shield has one, the enemies' none.
    Element* element = nullptr;
};

// How strongly a shield move is raised. The enemies' have a crimson factor of 1, no critical and never
// fail.
struct RaisePower {
    float crimsonFactor = 1.0f;
    bool critical = false;
    bool failed = false;
};

struct RaiseOutcome {
    // The shield was down and this hit put it up: its visual appears.
    bool opened = false;
    // Shield points added (none when the move failed).
    int gain = 0;
    std::string text;
};

// One hit of a shield move: up to the maximum, F x its power, x1.5 on a critical. A failed move adds
// nothing and opens nothing, but the shield still takes the move's element.
RaiseOutcome raise(const BaseShield& move, const RaisePower& power, Shield shield);

// A shield worn to nothing comes down and reads 0; true when the shield is down.
bool closeIfSpent(Shield shield);

} // namespace game::ShieldRules
