#pragma once

namespace game {

struct MoveTemplate;

// One item slot of a loadout: the item template, or none for an empty slot, and how many are carried.
struct BattleItemInv {
    const MoveTemplate* item = nullptr;
    int quantity = 0;

    friend bool operator==(const BattleItemInv&, const BattleItemInv&) = default;
};

} // namespace game
