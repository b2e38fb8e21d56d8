/*
 * Fills the battle's move and item menus from the carried lists in the process state, then
 * repaints the parts that change during a fight: item counts and button tints. Each fill makes a
 * list exactly as long as its buttons, so one index means the same slot in the list, the buttons
 * and the counts. The three move menus share one template that differs by record pointer and
 * callback, while items have their own path because they carry quantities. Until onCreate has
 * filled the lists, the colouring methods find nothing to colour. Item counts live in the process
 * state, so they do not go away with this component.
 */
#include "combat/PlayerMenuManager.h"

#include "combat/MoveIcon.h"
#include "combat/MoveTemplate.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/ProcessState.h"

namespace game {

namespace {

// A cost of 5 gives "5", a line break and " mana", so the label takes two lines.
std::string costText(int cost) {
    return std::to_string(cost) + "\n mana";
}

// The carried slot at an index, or an empty one past the end of the list.
template <class T> T slotOf(const std::shared_ptr<std::vector<T>>& list, size_t index) {
    // A null list counts as an empty one. T{} is a null pointer for moves and a default
    // BattleItemInv for items, so callers test the slot and not the index.
    return list && index < list->size() ? (*list)[index] : T{};
}

void tint(engine::GameObject& button, engine::Color colour) {
    if (auto* image = button.getComponent<engine::Sprite>())
        image->color = colour;
}

// Labels the scene left unset are skipped, so a fill callback need not know which parts a button
// has.
void setText(engine::Text* label, const std::string& text) {
    if (label)
        label->text = text;
}

void setShown(engine::GameObject* part, bool shown) {
    if (part)
        part->setActive(shown);
}

// The conditional yields a GameObject pointer, which selects the overload above; passing the
// component itself would call this function again.
void setShown(engine::Component* part, bool shown) {
    setShown(part ? &part->gameObject() : nullptr, shown);
}

// Hides the contents only; the button object stays active.
void hide(const ItemButton& button) {
    setShown(button.icon, false);
    setShown(button.name, false);
    setShown(button.count, false);
}

// Walks only the indexes that both lists have. Cost gives nullopt for a move without the matching
// record, and such a slot keeps its present tint, as an empty one does. With currMP at 5, a cost
// of 5 turns white and a cost of 6 grey.
template <class Cost>
void colourByCost(const std::vector<const MoveTemplate*>& moves, const std::vector<MoveButton>& buttons,
                  int currMP, Cost cost) {
    for (size_t i = 0; i < moves.size() && i < buttons.size(); ++i) {
        const std::optional<int> c = moves[i] ? cost(*moves[i]) : std::nullopt;
        if (c && buttons[i].button)
            tint(*buttons[i].button, currMP >= *c ? PlayerMenuManager::white : PlayerMenuManager::grey);
    }
}

// The optional keeps "no such record" apart from a cost of 0, which is a real cost and is compared
// like the others.
std::optional<int> attackCost(const MoveTemplate& m) {
    return m.attack ? std::optional(m.attack->attackStats.attackCost) : std::nullopt;
}
std::optional<int> shieldCost(const MoveTemplate& m) {
    return m.shield ? std::optional(m.shield->shieldStats.shieldCost) : std::nullopt;
}
std::optional<int> spellCost(const MoveTemplate& m) {
    return m.spell ? std::optional(m.spell->spellStats.spellCost) : std::nullopt;
}

} // namespace

void PlayerMenuManager::showIcon(engine::GameObject& button, const MoveTemplate& move, MoveKind kind) {
    const std::string* icon = moveIcon(move, kind, elementIcons);
    // Without an icon the button keeps the image it had, and the caller carries on with the other
    // parts.
    if (!icon) {
        engine().log().error("battle menus: no element icon for \"" + move.path + "\"");
        return;
    }
    if (auto* image = button.getComponent<engine::Sprite>())
        image->image = *icon;
}

void PlayerMenuManager::onCreate() {
    fillAttackMenu();
    fillShieldMenu();
    fillSpellMenu();
    fillItemMenu();
}

// The member pointer picks which record of a template must be present, so one check serves
// attacks, shields and spells.
template <class Record, class Show>
void PlayerMenuManager::fillMoveMenu(const std::vector<MoveButton>& buttons,
                                     const std::shared_ptr<std::vector<const MoveTemplate*>>& carried,
                                     std::vector<const MoveTemplate*>& list,
                                     const std::optional<Record> MoveTemplate::*record, const char* kind,
                                     Show show) {
    // The buttons set the length: with three buttons and two carried moves the last entry stays
    // null, and a fourth carried move would be left out.
    list.assign(buttons.size(), nullptr);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const MoveTemplate* move = slotOf(carried, i);
        if (move && !(move->*record)) {
            engine().log().error("battle menus: \"" + move->path + "\" in " + kind + " slot " +
                                 std::to_string(i) + " is not " + (kind[0] == 'a' ? "an " : "a ") + kind);
            // From here a move of the wrong kind is an empty slot, both on the button and in the
            // list. That is why the show callbacks can dereference their record without testing
            // it.
            move = nullptr;
        }
        list[i] = move;
        const MoveButton& b = buttons[i];
        if (!move) {
            // The scene must set the button of each slot and fill slotParts with real objects,
            // since both are used here directly.
            tint(*b.button, grey);
            for (engine::GameObject* part : b.slotParts)
                part->setActive(false);
            continue;
        }
        show(b, *move);
    }
}

void PlayerMenuManager::fillAttackMenu() {
    fillMoveMenu(attackButtons, processState(engine()).tempData.tempBattleAttackList, playerAttackList,
                 &MoveTemplate::attack, "attack", [this](const MoveButton& b, const MoveTemplate& move) {
                     const BaseAttack& a = move.attack->attackStats;
                     setText(b.name, a.attackName);
                     setText(b.power, std::to_string(a.attackPower));
                     setText(b.cost, costText(a.attackCost));
                     showIcon(*b.button, move, MoveKind::Attack);
                     // Written for both cases, so the mark does not depend on how the scene left
                     // it.
                     setShown(b.pierceMark, a.attackPierce);
                 });
}

void PlayerMenuManager::fillShieldMenu() {
    fillMoveMenu(shieldButtons, processState(engine()).tempData.tempBattleShieldList, playerShieldList,
                 &MoveTemplate::shield, "shield", [this](const MoveButton& b, const MoveTemplate& move) {
                     const BaseShield& s = move.shield->shieldStats;
                     setText(b.name, s.shieldName);
                     setText(b.power, std::to_string(s.shieldPower));
                     setText(b.cost, costText(s.shieldCost));
                     showIcon(*b.button, move, MoveKind::Shield);
                 });
}

void PlayerMenuManager::fillSpellMenu() {
    fillMoveMenu(spellButtons, processState(engine()).tempData.tempBattleSpellList, playerSpellList,
                 &MoveTemplate::spell, "spell", [this](const MoveButton& b, const MoveTemplate& move) {
                     const BaseSpell& s = move.spell->spellStats;
                     setText(b.name, s.spellName);
                     setText(b.description, s.spellDescription);
                     setText(b.cost, costText(s.spellCost));
                     showIcon(*b.button, move, MoveKind::Spell);
                     // An attack spell shows the power of its attack record, a healing spell its
                     // own healPower. Other spells leave the marks and the power label as they
                     // were.
                     if (s.spellType == SpellType::ATTACK && move.attack) {
                         setShown(b.attackMark, true);
                         setShown(b.power, true);
                         setText(b.power, std::to_string(move.attack->attackStats.attackPower));
                     } else if (s.spellType == SpellType::HEALING) {
                         setShown(b.healMark, true);
                         setShown(b.power, true);
                         setText(b.power, std::to_string(s.healPower));
                     }
                 });
}

void PlayerMenuManager::fillItemMenu() {
    ProcessState& state = processState(engine());
    // Old entries are dropped first, so slots past the carried list come out empty.
    playerItemlist.assign(itemButtons.size(), BattleItemInv{});
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        BattleItemInv slot = slotOf(state.tempData.tempBattleItemList, i);
        if (slot.item && !slot.item->item) {
            engine().log().error("battle menus: \"" + slot.item->path + "\" in item slot " +
                                 std::to_string(i) + " is not an item");
            slot = {};
        }
        playerItemlist[i] = slot;
    }

    auto& quantities = state.playerMenuManager.itemQuantities;
    // Carried quantities are used only when no counts exist yet. If 3 were carried and 1 is left
    // from before, the existing count of 1 stays. Empty slots start at 0.
    if (!quantities) {
        quantities.emplace(playerItemlist.size(), 0);
        for (size_t i = 0; i < playerItemlist.size(); ++i)
            if (playerItemlist[i].item)
                (*quantities)[i] = playerItemlist[i].quantity;
    } else if (quantities->size() < playerItemlist.size()) {
        // Counts kept from an earlier attempt cover every slot of the menus.
        quantities->resize(playerItemlist.size(), 0);
    }

    // The counts now cover at least the whole item list, which is as long as the buttons, so
    // indexing them needs no further check.
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        const ItemButton& b = itemButtons[i];
        const BattleItemInv& slot = playerItemlist[i];
        if (slot.item) {
            const BaseItem& item = slot.item->item->itemStats;
            if (b.icon)
                b.icon->image = item.itemIcon;
            setText(b.name, item.itemName);
            setText(b.count, std::to_string((*quantities)[i]));
        } else {
            hide(b);
        }
        // Catches an item that is still in its slot but used up.
        if ((*quantities)[i] == 0)
            hide(b);
    }
}

// Does nothing before the counts exist. It only ever hides: a count that rises from 0 again gets
// its new text, but its parts stay hidden.
void PlayerMenuManager::updateItemQuantities() {
    const auto& quantities = processState(engine()).playerMenuManager.itemQuantities;
    if (!quantities)
        return;
    for (size_t i = 0; i < playerItemlist.size() && i < itemButtons.size() && i < quantities->size(); ++i) {
        if (playerItemlist[i].item)
            setText(itemButtons[i].count, std::to_string((*quantities)[i]));
        if ((*quantities)[i] == 0)
            hide(itemButtons[i]);
    }
}

void PlayerMenuManager::colourAttackButtons(int currMP) {
    colourByCost(playerAttackList, attackButtons, currMP, attackCost);
}

void PlayerMenuManager::colourShieldButtons(int currMP) {
    colourByCost(playerShieldList, shieldButtons, currMP, shieldCost);
}

void PlayerMenuManager::colourSpellButtons(int currMP) {
    colourByCost(playerSpellList, spellButtons, currMP, spellCost);
}

void PlayerMenuManager::colourMoveButtons(int currMP) {
    colourAttackButtons(currMP);
    colourShieldButtons(currMP);
    colourSpellButtons(currMP);
}

// Goes by position alone, so icons of empty or used-up slots are coloured too.
void PlayerMenuManager::colourItemButtons(engine::Color colour) {
    for (size_t i = 0; i < playerItemlist.size() && i < itemButtons.size(); ++i)
        if (engine::Image* icon = itemButtons[i].icon)
            icon->color = colour;
}

} // namespace game
