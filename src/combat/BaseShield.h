#pragma once

#include "combat/BaseSkill.h"
#include "combat/Enumerations.h"

#include <string>

namespace game {

struct BaseShield : BaseSkill {
    std::string shieldName;
    // Shield points before crimson and critical bonuses.
    int shieldPower = 0;
    int shieldCost = 0;
    std::string shieldParticle;
    float minSuccessRequirement = 0.5f;
    // Incoming attacks that do not pierce are weighed against it.
    Element shieldElement = Element::FIRE;
};

} // namespace game
