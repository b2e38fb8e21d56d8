#pragma once

#include "combat/BattleItemInv.h"
#include "combat/PlayerStats.h"

#include <memory>
#include <vector>

namespace game {

struct MoveTemplate;
class BattleInventory;

// The carried state between scenes. Not copies: each value points at the player template's own record
// or list, so a change made in battle, on the loadout screen or by loading lasts for the run. All are
// absent at application start and set up by the first scene that needs them.
//
// Loadout lists: entries 0 to 2 (items: 0 to 3) are the slots carried into battle, the rest the
// reserve. An empty slot holds no template.
struct TempData {
    std::shared_ptr<PlayerStats> tempPlayerData;
    std::shared_ptr<std::vector<const MoveTemplate*>> tempBattleAttackList;
    std::shared_ptr<std::vector<const MoveTemplate*>> tempBattleShieldList;
    std::shared_ptr<std::vector<const MoveTemplate*>> tempBattleSpellList;
    std::shared_ptr<std::vector<BattleItemInv>> tempBattleItemList;

    // Points every absent value at the player template's record and default loadout. A present value
    // is kept, so progress made earlier in the run is never replaced by the template's defaults.
    void setUpFrom(const std::shared_ptr<PlayerStats>& player, const BattleInventory& inventory);
    // The player's record and every loadout list are there.
    bool isSetUp() const {
        return tempPlayerData && tempBattleAttackList && tempBattleShieldList && tempBattleSpellList &&
               tempBattleItemList;
    }
};

} // namespace game
