#pragma once

#include "combat/BaseSpell.h"

namespace game {

// Attaches a spell record to its move template.
struct SpellStats {
    BaseSpell spellStats;
};

} // namespace game
