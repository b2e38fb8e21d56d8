#pragma once

#include "combat/Enumerations.h"

#include <string>

namespace game {

struct BaseItem {
    ItemType itemType = ItemType::BUFF;
    std::string itemName;
    std::string itemDescription;
    // Fractions of the maximum restored.
    float hpHealModifier = 0.0f;
    float manaHealModifier = 0.0f;
    // As authored; the carried count lives in the loadout.
    int itemQuantity = 0;
    bool canStrBuff = false;
    float strBuffValue = 0.0f;
    bool canDefBuff = false;
    float defBuffValue = 0.0f;
    // Name of the icon sprite.
    std::string itemIcon;
};

} // namespace game
