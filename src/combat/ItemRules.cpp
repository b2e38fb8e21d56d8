/*
 * Applies one item by its type: the amount is worked out from the user's present numbers, written
 * back through the references in User, and then told in the outcome's text.
 */
#include "combat/ItemRules.h"

#include "combat/MoveEffects.h"

#include <optional>

namespace game::ItemRules {

ItemOutcome use(const BaseItem& item, User user) {
    ItemOutcome out;
    switch (item.itemType) {
    case ItemType::HPHEAL: {
        // A modifier of 0.5 with 70 of 100 hit points gives 50, cut to the 30 missing.
        const int h = MoveEffects::fractionRestored(item.hpHealModifier, user.currHP, user.maxHP);
        user.currHP += h;
        out = {"lightShieldFX0", "healspell1", "Healed by " + std::to_string(h), true};
        break;
    }
    case ItemType::BUFF: {
        // Each optional takes the modifier as it stands after the raise and its limits, so the
        // text tells the new value, not the amount added.
        std::optional<float> str, def;
        if (item.canStrBuff)
            str = user.strMod =
                MoveEffects::raiseModifier(user.strMod, MoveEffects::roundToTenth(item.strBuffValue));
        if (item.canDefBuff)
            def = user.defMod =
                MoveEffects::raiseModifier(user.defMod, MoveEffects::roundToTenth(item.defBuffValue));
        out = {"PlayerBuff", "magic3", str || def ? MoveEffects::modifierText(str, def) : "", false};
        break;
    }
    case ItemType::MANAHEAL: {
        const int m = MoveEffects::fractionRestored(item.manaHealModifier, user.currMP, user.maxMP);
        user.currMP += m;
        out = {"ManaBurst", "healspell1", "Regenerated " + std::to_string(m) + "\n mana!", false};
        break;
    }
    }
    return out;
}

} // namespace game::ItemRules
