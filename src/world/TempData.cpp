/*
 * Fills the absent pointers of the carried state by sharing the template's objects, not copying
 * them.
 */
#include "world/TempData.h"

#include "world/BattleInventory.h"

namespace game {

namespace {
// Testing first makes setUpFrom repeatable: a second call leaves values already set alone.
template <class T> void pointIfAbsent(std::shared_ptr<T>& value, const std::shared_ptr<T>& source) {
    if (!value)
        value = source;
}
} // namespace

void TempData::setUpFrom(const std::shared_ptr<PlayerStats>& player, const BattleInventory& inventory) {
    pointIfAbsent(tempPlayerData, player);
    pointIfAbsent(tempBattleAttackList, inventory.attackList);
    pointIfAbsent(tempBattleShieldList, inventory.shieldList);
    pointIfAbsent(tempBattleSpellList, inventory.spellList);
    pointIfAbsent(tempBattleItemList, inventory.itemList);
}

} // namespace game
