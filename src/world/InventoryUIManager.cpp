#include "world/InventoryUIManager.h"

#include "combat/MoveTemplate.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/CarriedStateSetUp.h"
#include "world/ProcessState.h"

namespace game {

namespace {

using Buttons = std::vector<engine::GameObject*>;

bool filled(const MoveTemplate* move) {
    return move != nullptr;
}
bool filled(const BattleItemInv& slot) {
    return slot.item != nullptr;
}

template <class List> int firstWhere(const List& list, int min, int max, bool wantFilled) {
    for (int i = std::max(min, 0); i < max && i < static_cast<int>(list.size()); ++i)
        if (filled(list[static_cast<size_t>(i)]) == wantFilled)
            return i;
    return 0;
}

template <class List> bool hasSpace(const List& list, int space) {
    for (int i = 0; i < space && i < static_cast<int>(list.size()); ++i)
        if (!filled(list[static_cast<size_t>(i)]))
            return true;
    return false;
}

engine::GameObject* buttonAt(const Buttons& buttons, int index) {
    return index >= 0 && static_cast<size_t>(index) < buttons.size() ? buttons[static_cast<size_t>(index)]
                                                                     : nullptr;
}

void showChildren(engine::GameObject* button, bool shown) {
    if (!button)
        return;
    for (engine::GameObject* child : button->children())
        child->setActive(shown);
}

engine::Text* label(engine::GameObject* button) {
    engine::GameObject* child = button ? button->child(1) : nullptr;
    return child ? child->getComponent<engine::Text>() : nullptr;
}

void tint(engine::GameObject* button) {
    if (engine::Text* text = label(button))
        text->color = InventoryUIManager::kHighlight;
}

// What a button shows of its entry: a move's name, or an item's icon, quantity and name.
struct MoveFace {
    InventoryUIManager::MoveName name;
    void operator()(engine::GameObject* button, const MoveTemplate* move) const {
        if (engine::Text* text = label(button); text && move)
            text->text = name(*move);
    }
};
struct ItemFace {
    void operator()(engine::GameObject* button, const BattleItemInv& slot) const {
        if (!button || !slot.item)
            return;
        if (engine::GameObject* icon = button->child(0))
            if (auto* image = icon->getComponent<engine::Sprite>(); image && slot.item->item)
                image->image = slot.item->item->itemStats.itemIcon;
        if (engine::Text* text = label(button))
            text->text = std::to_string(slot.quantity);
        if (engine::GameObject* name = button->child(2))
            if (auto* text = name->getComponent<engine::Text>(); text && slot.item->item)
                text->text = slot.item->item->itemStats.itemName;
    }
};

// One tap on entry `id`: a carried entry goes to the reserve (into its first gap, else swapping with its
// first entry), a reserve entry into the carried slots (their first gap, else swapping with the last).
template <class List, class Face>
void moveEntry(const Buttons& buttons, List& list, int id, int slots, const Face& face) {
    const int size = static_cast<int>(list.size());
    if (id < 0 || id >= size || !filled(list[static_cast<size_t>(id)]))
        return;
    auto entry = [&](int i) -> typename List::value_type& { return list[static_cast<size_t>(i)]; };
    const typename List::value_type tapped = entry(id);
    engine::GameObject* from = buttonAt(buttons, id);
    if (id < slots) {
        if (const int r = firstWhere(list, slots, size, false); r != 0) {
            entry(r) = tapped;
            face(buttonAt(buttons, r), tapped);
            entry(id) = {};
            showChildren(buttonAt(buttons, r), true);
            showChildren(from, false);
        } else {
            const int f = firstWhere(list, slots, size, true);
            face(from, entry(f));
            entry(id) = entry(f);
            face(buttonAt(buttons, f), tapped);
            entry(f) = tapped;
            showChildren(buttonAt(buttons, f), true);
            // An item none were left of was never shown; what takes its carried slot must be.
            showChildren(from, true);
            tint(from);
        }
        return;
    }
    if (hasSpace(list, slots)) {
        const int s = firstWhere(list, 0, slots, false);
        entry(s) = tapped;
        face(buttonAt(buttons, s), tapped);
        tint(buttonAt(buttons, s));
        entry(id) = {};
        showChildren(buttonAt(buttons, s), true);
        showChildren(from, false);
    } else {
        const int last = slots - 1;
        face(from, entry(last));
        entry(id) = entry(last);
        face(buttonAt(buttons, last), tapped);
        entry(last) = tapped;
        showChildren(buttonAt(buttons, last), true);
    }
}

const std::string& attackName(const MoveTemplate& m) {
    return m.attack ? m.attack->attackStats.attackName : m.name;
}
const std::string& shieldName(const MoveTemplate& m) {
    return m.shield ? m.shield->shieldStats.shieldName : m.name;
}
const std::string& spellName(const MoveTemplate& m) {
    return m.spell ? m.spell->spellStats.spellName : m.name;
}

} // namespace

bool InventoryUIManager::BattleInvHasSpace(const MoveList& listToCheck, int battleInventorySpace) {
    return hasSpace(listToCheck, battleInventorySpace);
}
bool InventoryUIManager::ItemInvHasSpace(const ItemList& listToCheck, int battleInventorySpace) {
    return hasSpace(listToCheck, battleInventorySpace);
}
int InventoryUIManager::FindFreeInvSpace(const MoveList& listToCheck, int min, int max) {
    return firstWhere(listToCheck, min, max, false);
}
int InventoryUIManager::FindFreeItemInvSpace(const ItemList& listToCheck, int min, int max) {
    return firstWhere(listToCheck, min, max, false);
}
int InventoryUIManager::FindFirstAvailableMove(const MoveList& listToCheck, int min, int max) {
    return firstWhere(listToCheck, min, max, true);
}
int InventoryUIManager::FindFirstAvailableItem(const ItemList& listToCheck, int min, int max) {
    return firstWhere(listToCheck, min, max, true);
}

void InventoryUIManager::onCreate() {
    setUpCarriedState(engine(), playerTemplate);
}

void InventoryUIManager::onStart() {
    const TempData& carried = processState(engine()).tempData;
    struct Kind {
        const std::vector<engine::GameObject*>& buttons;
        const MoveList* list;
        MoveName name;
    };
    const Kind kinds[] = {{attackMoveButtons, carried.tempBattleAttackList.get(), &attackName},
                          {shieldMoveButtons, carried.tempBattleShieldList.get(), &shieldName},
                          {spellMoveButtons, carried.tempBattleSpellList.get(), &spellName}};
    for (const Kind& kind : kinds) {
        if (!kind.list)
            continue;
        for (int i = 0; i < static_cast<int>(kind.list->size()); ++i) {
            const MoveTemplate* move = (*kind.list)[static_cast<size_t>(i)];
            engine::GameObject* button = buttonAt(kind.buttons, i);
            if (!move || !button)
                continue;
            showChildren(button, true);
            MoveFace{kind.name}(button, move);
            if (i < kMoveSlots)
                tint(button);
        }
    }
    if (const ItemList* items = carried.tempBattleItemList.get())
        for (int i = 0; i < static_cast<int>(items->size()); ++i) {
            const BattleItemInv& slot = (*items)[static_cast<size_t>(i)];
            engine::GameObject* button = buttonAt(itemInvButtons, i);
            // An item none are left of stays as the scene shows it.
            if (!slot.item || slot.quantity == 0 || !button)
                continue;
            showChildren(button, true);
            ItemFace{}(button, slot);
            if (i < kItemSlots)
                tint(button);
        }
}

void InventoryUIManager::show(engine::GameObject* panel) {
    for (engine::GameObject* p : {attackList, shieldList, spellList, itemInventory})
        if (p)
            p->setActive(p == panel);
    if (loadoutScreen)
        loadoutScreen->setActive(panel != nullptr);
}

void InventoryUIManager::InventoryButton() {
    show(attackList);
}
void InventoryUIManager::AttackButton() {
    show(attackList);
}
void InventoryUIManager::ShieldButton() {
    show(shieldList);
}
void InventoryUIManager::SpellButton() {
    show(spellList);
}
void InventoryUIManager::ItemButton() {
    show(itemInventory);
}
void InventoryUIManager::InventoryBackButton() {
    show(nullptr);
}

void InventoryUIManager::SetAttack(int moveId) {
    SetBattleMove(attackMoveButtons, processState(engine()).tempData.tempBattleAttackList.get(), moveId,
                  &attackName);
}
void InventoryUIManager::SetShield(int moveId) {
    SetBattleMove(shieldMoveButtons, processState(engine()).tempData.tempBattleShieldList.get(), moveId,
                  &shieldName);
}
void InventoryUIManager::SetSpell(int moveId) {
    SetBattleMove(spellMoveButtons, processState(engine()).tempData.tempBattleSpellList.get(), moveId,
                  &spellName);
}
void InventoryUIManager::SetItem(int itemId) {
    SetItemInv(itemInvButtons, processState(engine()).tempData.tempBattleItemList.get(), itemId);
}

void InventoryUIManager::SetBattleMove(const std::vector<engine::GameObject*>& buttonList, MoveList* moveList,
                                       int moveId, MoveName name) {
    if (moveList)
        moveEntry(buttonList, *moveList, moveId, kMoveSlots, MoveFace{name});
}

void InventoryUIManager::SetItemInv(const std::vector<engine::GameObject*>& buttonList, ItemList* itemList,
                                    int itemId) {
    if (itemList)
        moveEntry(buttonList, *itemList, itemId, kItemSlots, ItemFace{});
}

} // namespace game
