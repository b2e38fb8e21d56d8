/*
 * Raises and closes a unit's shield by writing through the references in the Shield it is given,
 * so the unit's own record changes although the argument is passed by value.
 */
#include "combat/ShieldRules.h"

#include "combat/MoveEffects.h"

#include <algorithm>

namespace game::ShieldRules {

RaiseOutcome raise(const BaseShield& move, const RaisePower& power, Shield shield) {
    RaiseOutcome out;
    if (!shield.isShielded && !power.failed) {
        shield.isShielded = true;
        out.opened = true;
    }
    const int g = MoveEffects::shieldGain(power.crimsonFactor, power.critical, move.shieldPower,
                                          shield.currShield, shield.maxShield);
    if (!power.failed) {
        shield.currShield += g;
        out.gain = g;
    }
    if (shield.element)
        *shield.element = move.shieldElement;
    // Keeps the points from 0 to the maximum whatever was added; std::clamp needs maxShield not to
    // be negative.
    shield.currShield = std::clamp(shield.currShield, 0, shield.maxShield);
    out.text = power.critical ? "+" + std::to_string(g) + "\nShield! \nCritical!"
               : power.failed ? std::string("Shield\n Failed!")
                              : "+" + std::to_string(g) + "\n Shield!";
    return out;
}

bool closeIfSpent(Shield shield) {
    if (shield.currShield > 0)
        return false;
    shield.isShielded = false;
    shield.currShield = 0;
    return true;
}

} // namespace game::ShieldRules
