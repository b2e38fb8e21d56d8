#pragma once

#include "combat/Enumerations.h"

#include <string>
#include <vector>

namespace game {

struct MoveTemplate;

// The kinds of move menus: the battle's and the loadout's show a move by the record of their kind.
enum class MoveKind { Attack, Shield, Spell };

// The icon a move shows in the menus of a kind: the icon of its element there (an attack spell shows
// its spell's), from `elementIcons` (wind, fire, water, ice, energy, nature, light, darkness). Null when the
// move is not of that kind or the list has no icon for its element.
const std::string* moveIcon(const MoveTemplate& move, MoveKind kind,
                            const std::vector<std::string>& elementIcons);

} // namespace game
