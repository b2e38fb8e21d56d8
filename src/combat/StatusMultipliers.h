#pragma once

#include "combat/StatusHandler.h"

namespace game {

// The four status factors a damage calculation uses, copied from the run's status tuning.
struct StatusMultipliers {
    float burnAtkMultiplier;
    float poisonDmgMultiplier;
    float berserkAtkMultiplier;
    float berserkDmgMultiplier;

    static StatusMultipliers copiedFrom(const StatusHandler& tuning) {
        return {tuning.burnAtkMultiplier, tuning.poisonDmgMultiplier, tuning.berserkAtkMultiplier,
                tuning.berserkDmgMultiplier};
    }
};

} // namespace game
