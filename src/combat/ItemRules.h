#pragma once

#include "combat/BaseItem.h"

#include <string>

// What using an item does to the player, and what the figure shows of it. Items get no crimson factor,
// no critical and no magic bonus.
namespace game::ItemRules {

// The numbers of the player an item reads or changes.
struct User {
    int& currHP;
    int maxHP;
    int& currMP;
    int maxMP;
    float& strMod;
    float& defMod;
};

struct ItemOutcome {
    // The effect shown at the player, and the sound played.
    std::string effect;
    std::string sound;
    // The line to show; empty when the item has nothing to say.
    std::string text;
    // Hit points were restored: the HP display follows.
    bool healed = false;
};

// A healing item restores its share of the maximum hit points, a mana item its share of the maximum mana,
// a buff item raises the modifiers it names by its values; never past the maxima.
ItemOutcome use(const BaseItem& item, User user);

} // namespace game::ItemRules
