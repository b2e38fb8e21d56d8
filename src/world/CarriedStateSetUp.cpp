/*
 * Borrows a figure made from the player template just long enough to hand its record and lists to
 * the carried state.
 */
#include "world/CarriedStateSetUp.h"

#include "combat/PlayerStateManager.h"
#include "engine/Engine.h"
#include "world/BattleInventory.h"
#include "world/ProcessState.h"

namespace game {

bool setUpCarriedState(engine::Engine& engine, const std::string& playerTemplate) {
    TempData& carried = processState(engine).tempData;
    // A state already set up is left as it is, so calling again makes no second figure and
    // overwrites nothing.
    if (carried.isSetUp())
        return true;
    engine::GameObject* figure = engine.instantiate(playerTemplate);
    if (!figure)
        return false;
    figure->setActive(false);
    auto* unit = figure->getComponentInChildren<PlayerStateManager>(true);
    auto* inventory = figure->getComponentInChildren<BattleInventory>(true);
    const bool complete = unit && inventory;
    if (complete)
        carried.setUpFrom(unit->player, *inventory);
    else
        engine.log().error("player template \"" + playerTemplate +
                           "\" needs a PlayerStateManager and a BattleInventory");
    // Runs whether or not the parts were found, and only after setUpFrom has taken what it needs
    // from them.
    figure->destroy();
    return complete;
}

} // namespace game
