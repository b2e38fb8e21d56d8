#pragma once

#include "combat/BaseItem.h"

namespace game {

// Attaches an item record to its item template.
struct ItemStats {
    BaseItem itemStats;
};

} // namespace game
