#pragma once

#include "combat/BattleItemInv.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace game {

struct MoveTemplate;

// The loadout screen on the world map: one panel per kind (attacks, shields, spells, items), one button
// per entry of the carried list. Tapping a filled button moves its entry between the slots carried into
// battle and the reserve; the carried lists are edited in place, so the next battle and the next save
// see the change at once.
//
// A move button's child 0 is its frame or icon and child 1 the move's name; an item button's child 0
// the item's icon and child 1 its quantity. An empty entry's button has both hidden.
class InventoryUIManager : public engine::Component {
public:
    static constexpr int kMoveSlots = 3;
    static constexpr int kItemSlots = 4;
    // Marks the slots carried into battle.
    static constexpr engine::Color kHighlight{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    std::string playerTemplate = "Player";
    // The whole screen, shown while any panel is.
    engine::GameObject* loadoutScreen = nullptr;
    engine::GameObject* attackList = nullptr;
    std::vector<engine::GameObject*> attackMoveButtons;
    engine::GameObject* shieldList = nullptr;
    std::vector<engine::GameObject*> shieldMoveButtons;
    engine::GameObject* spellList = nullptr;
    std::vector<engine::GameObject*> spellMoveButtons;
    engine::GameObject* itemInventory = nullptr;
    std::vector<engine::GameObject*> itemInvButtons;

    void InventoryButton();
    void AttackButton();
    void ShieldButton();
    void SpellButton();
    void ItemButton();
    void InventoryBackButton();
    void SetAttack(int moveId);
    void SetShield(int moveId);
    void SetSpell(int moveId);
    void SetItem(int itemId);

    using MoveList = std::vector<const MoveTemplate*>;
    using ItemList = std::vector<BattleItemInv>;
    // Whether any of entries 0 to battleInventorySpace - 1 is empty.
    static bool BattleInvHasSpace(const MoveList& listToCheck, int battleInventorySpace);
    static bool ItemInvHasSpace(const ItemList& listToCheck, int battleInventorySpace);
    // The first empty (free) or filled (available) entry with min <= index < max; 0 when there is none.
    static int FindFreeInvSpace(const MoveList& listToCheck, int min, int max);
    static int FindFreeItemInvSpace(const ItemList& listToCheck, int min, int max);
    static int FindFirstAvailableMove(const MoveList& listToCheck, int min, int max);
    static int FindFirstAvailableItem(const ItemList& listToCheck, int min, int max);

    // Which of a move's names a panel shows.
    using MoveName = const std::string& (*)(const MoveTemplate&);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void show(engine::GameObject* panel);
    void SetBattleMove(const std::vector<engine::GameObject*>& buttonList, MoveList* moveList, int moveId,
                       MoveName name);
    void SetItemInv(const std::vector<engine::GameObject*>& buttonList, ItemList* itemList, int itemId);
};

} // namespace game
