#pragma once

#include "combat/AttackStats.h"
#include "combat/ItemStats.h"
#include "combat/ShieldStats.h"
#include "combat/SpellStats.h"

#include <optional>
#include <string>

namespace game {

// One move or item as authored: its name and the holders it carries. An attack carries attack,
// a shield shield, an item item; a spell carries spell, and an attack spell also attack, which
// holds its damage values. Never changed during play.
struct MoveTemplate {
    // The file name, which is also the name saved in loadouts.
    std::string name;
    // Where it was loaded from, e.g. "Attack Skills/Slash".
    std::string path;
    std::optional<AttackStats> attack;
    std::optional<ShieldStats> shield;
    std::optional<SpellStats> spell;
    std::optional<ItemStats> item;
};

} // namespace game
