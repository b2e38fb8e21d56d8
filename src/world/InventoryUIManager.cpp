/*
 * Shows the carried moves and items on the loadout screen's buttons and lets a tap rearrange them.
 * On start each list in the process state is drawn entry by entry, button i standing for entry i.
 * A tap goes through one shared path for moves and items: the loadout rules pick two entries,
 * these are swapped in the list itself, and their two buttons are drawn again. Small face objects
 * hold what differs between a move and an item, so the showing and swapping code is written once.
 */
#include "world/InventoryUIManager.h"

#include "combat/MoveIcon.h"
#include "combat/MoveTemplate.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/CarriedStateSetUp.h"
#include "world/LoadoutRules.h"
#include "world/ProcessState.h"

namespace game {

namespace {

using Buttons = std::vector<LoadoutButton>;

// Gives nullptr for an index with no button, so a list longer than the scene's row of buttons is
// drawn as far as the buttons go.
const LoadoutButton* buttonAt(const Buttons& buttons, int index) {
    return index >= 0 && static_cast<size_t>(index) < buttons.size() ? &buttons[static_cast<size_t>(index)]
                                                                     : nullptr;
}

// What a button shows of its entry: a move's name and the icon the battle's menu shows it with, or an
// item's icon, quantity and name.
struct MoveFace {
    InventoryUIManager::MoveName name;
    MoveKind kind;
    // A reference to the manager's own list, not a copy: a face is made for one call and must not
    // outlive the manager.
    const std::vector<std::string>& elementIcons;
    void operator()(const LoadoutButton& button, const MoveTemplate* move) const {
        if (button.label)
            button.label->text = name(*move);
        // Without one, the kind's icon the scene gave stays.
        if (const std::string* icon = moveIcon(*move, kind, elementIcons); icon && button.icon)
            button.icon->image = *icon;
    }
};
struct ItemFace {
    void operator()(const LoadoutButton& button, const BattleItemInv& slot) const {
        if (button.label)
            button.label->text = std::to_string(slot.quantity);
        // An entry without item data still shows its quantity; its icon and name stay as they
        // were.
        if (!slot.item->item)
            return;
        if (button.icon)
            button.icon->image = slot.item->item->itemStats.itemIcon;
        if (button.name)
            button.name->text = slot.item->item->itemStats.itemName;
    }
};

// Shows an entry on its button, highlighted while carried; a gap's button shows nothing.
template <class Entry, class Face>
void showEntry(const LoadoutButton* button, const Entry& entry, bool carried, const Face& face) {
    if (!button)
        return;
    // The parts are switched on or off before the face runs, and a gap returns early, so a face is
    // called for filled entries alone and may dereference the move.
    const bool filled = LoadoutRules::filled(entry);
    auto showPart = [filled](engine::Component* part) {
        if (part)
            part->gameObject().setActive(filled);
    };
    showPart(button->icon);
    showPart(button->label);
    showPart(button->name);
    if (!filled)
        return;
    face(*button, entry);
    // The highlight need not be taken off again: it belongs to the button's position, not to the
    // entry. Buttons below the slot count are the carried ones before and after any swap.
    if (carried && button->label)
        button->label->color = InventoryUIManager::kHighlight;
}

// One tap on entry `id`: the two entries the rules name trade places, and both buttons show what they
// now hold.
template <class List, class Face>
void moveEntry(const Buttons& buttons, List& list, int id, int slots, const Face& face) {
    // The rules see just which entries are filled. With no result the list and the buttons stay
    // untouched. If, with 3 slots, they pair entry 5 with entry 1, the two trade places; button 1
    // is redrawn as carried and button 5 as reserve.
    const auto swap = LoadoutRules::tap(LoadoutRules::filledEntries(list), id, slots);
    if (!swap)
        return;
    std::swap(list[static_cast<size_t>(swap->tapped)], list[static_cast<size_t>(swap->other)]);
    for (int i : {swap->tapped, swap->other})
        showEntry(buttonAt(buttons, i), list[static_cast<size_t>(i)], i < slots, face);
}

// The three name functions take the name from the move's own kind of data and fall back to the
// template's name when that data is absent.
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

// Sets up the carried lists in the create step, so that they are there when the start step draws
// them.
void InventoryUIManager::onCreate() {
    setUpCarriedState(engine(), playerTemplate);
}

void InventoryUIManager::onStart() {
    const TempData& carried = processState(engine()).tempData;
    struct Kind {
        const Buttons& buttons;
        const MoveList* list;
        MoveName name;
        MoveKind kind;
    };
    // One row per kind of move, so a single loop draws all three. A list may be null, in which
    // case its buttons keep the look the scene gave them.
    const Kind kinds[] = {
        {attackMoveButtons, carried.tempBattleAttackList.get(), &attackName, MoveKind::Attack},
        {shieldMoveButtons, carried.tempBattleShieldList.get(), &shieldName, MoveKind::Shield},
        {spellMoveButtons, carried.tempBattleSpellList.get(), &spellName, MoveKind::Spell}};
    for (const Kind& kind : kinds)
        if (kind.list)
            for (int i = 0; i < static_cast<int>(kind.list->size()); ++i)
                showEntry(buttonAt(kind.buttons, i), (*kind.list)[static_cast<size_t>(i)], i < kMoveSlots,
                          MoveFace{kind.name, kind.kind, elementIcons});
    if (const ItemList* items = carried.tempBattleItemList.get())
        for (int i = 0; i < static_cast<int>(items->size()); ++i) {
            const BattleItemInv& slot = (*items)[static_cast<size_t>(i)];
            // An item none are left of stays as the scene shows it.
            if (slot.quantity > 0)
                showEntry(buttonAt(itemInvButtons, i), slot, i < kItemSlots, ItemFace{});
        }
}

// Leaves at most one panel open, since each is active just when it is the one passed in. With
// nullptr no panel matches, so all of them close and the whole screen with them.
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

// The id is the entry's index in the carried list, which is also its button's index. The list is
// looked up again on each tap instead of being kept in the component.
void InventoryUIManager::SetAttack(int moveId) {
    SetBattleMove(attackMoveButtons, processState(engine()).tempData.tempBattleAttackList.get(), moveId,
                  &attackName, MoveKind::Attack);
}
void InventoryUIManager::SetShield(int moveId) {
    SetBattleMove(shieldMoveButtons, processState(engine()).tempData.tempBattleShieldList.get(), moveId,
                  &shieldName, MoveKind::Shield);
}
void InventoryUIManager::SetSpell(int moveId) {
    SetBattleMove(spellMoveButtons, processState(engine()).tempData.tempBattleSpellList.get(), moveId,
                  &spellName, MoveKind::Spell);
}
void InventoryUIManager::SetItem(int itemId) {
    SetItemInv(itemInvButtons, processState(engine()).tempData.tempBattleItemList.get(), itemId);
}

// A null list makes the tap do nothing; otherwise the swap is made in the carried list itself.
void InventoryUIManager::SetBattleMove(const Buttons& buttonList, MoveList* moveList, int moveId,
                                       MoveName name, MoveKind kind) {
    if (moveList)
        moveEntry(buttonList, *moveList, moveId, kMoveSlots, MoveFace{name, kind, elementIcons});
}

void InventoryUIManager::SetItemInv(const Buttons& buttonList, ItemList* itemList, int itemId) {
    if (itemList)
        moveEntry(buttonList, *itemList, itemId, kItemSlots, ItemFace{});
}

} // namespace game
