#pragma once

#include "combat/BaseAttack.h"

namespace game {

// Attaches an attack record to its move template.
struct AttackStats {
    BaseAttack attackStats;
};

} // namespace game
