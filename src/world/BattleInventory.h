#pragma once

#include "combat/BattleItemInv.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace game {

struct MoveTemplate;

// The default loadout authored with the player template. The lists are shared, not copied: the carried
// state points at them, so a change made anywhere is seen everywhere for the rest of the run.
class BattleInventory : public engine::Component {
public:
    std::shared_ptr<std::vector<const MoveTemplate*>> attackList =
        std::make_shared<std::vector<const MoveTemplate*>>();
    std::shared_ptr<std::vector<const MoveTemplate*>> shieldList =
        std::make_shared<std::vector<const MoveTemplate*>>();
    std::shared_ptr<std::vector<const MoveTemplate*>> spellList =
        std::make_shared<std::vector<const MoveTemplate*>>();
    std::shared_ptr<std::vector<BattleItemInv>> itemList = std::make_shared<std::vector<BattleItemInv>>();
};

} // namespace game
