#pragma once

#include "combat/BaseShield.h"

namespace game {

// Attaches a shield record to its move template.
struct ShieldStats {
    BaseShield shieldStats;
};

} // namespace game
