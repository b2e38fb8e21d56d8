#include "combat/ItemRules.h"

#include <functional>
#include <gtest/gtest.h>

namespace game {
namespace {

// A player at 100 of 200 HP and 10 of 100 mana, modifiers 1.
struct User {
    int currHP = 100;
    int currMP = 10;
    float strMod = 1.0f;
    float defMod = 1.0f;
    ItemRules::User numbers() { return {currHP, 200, currMP, 100, strMod, defMod}; }
};

TEST(ItemRules, EachKindRestoresOrRaisesUpToItsLimitAndSaysWhat) {
    struct Case {
        const char* what;
        std::function<void(BaseItem&, User&)> setUp;
        ItemRules::ItemOutcome expected;
        std::function<void(const User&)> check;
    };
    const Case cases[] = {
        {"a heal of 30 percent",
         [](BaseItem& i, User&) {
             i.itemType = ItemType::HPHEAL;
             i.hpHealModifier = 0.3f;
         },
         {"lightShieldFX0", "healspell1", "Healed by 60", true},
         [](const User& u) { EXPECT_EQ(u.currHP, 160); }},
        {"a heal never past the maximum",
         [](BaseItem& i, User& u) {
             i.itemType = ItemType::HPHEAL;
             i.hpHealModifier = 0.3f;
             u.currHP = 190;
         },
         {"lightShieldFX0", "healspell1", "Healed by 10", true},
         [](const User& u) { EXPECT_EQ(u.currHP, 200); }},
        {"mana of half the maximum",
         [](BaseItem& i, User&) {
             i.itemType = ItemType::MANAHEAL;
             i.manaHealModifier = 0.5f;
         },
         {"ManaBurst", "healspell1", "Regenerated 50\n mana!", false},
         [](const User& u) {
             EXPECT_EQ(u.currMP, 60);
             EXPECT_EQ(u.currHP, 100);
         }},
        {"a strength buff, to a tenth",
         [](BaseItem& i, User&) {
             i.itemType = ItemType::BUFF;
             i.canStrBuff = true;
             i.strBuffValue = 0.24f;
         },
         {"PlayerBuff", "magic3", "Strength 1.2x", false},
         [](const User& u) {
             EXPECT_FLOAT_EQ(u.strMod, 1.2f);
             EXPECT_FLOAT_EQ(u.defMod, 1.0f);
         }},
        {"both modifiers, the defence held at 4",
         [](BaseItem& i, User& u) {
             i.itemType = ItemType::BUFF;
             i.canStrBuff = i.canDefBuff = true;
             i.strBuffValue = 0.5f;
             i.defBuffValue = 0.5f;
             u.defMod = 3.8f;
         },
         {"PlayerBuff", "magic3", "Strength 1.5x\n Defense 4x", false},
         [](const User& u) { EXPECT_FLOAT_EQ(u.defMod, 4.0f); }},
        {"a buff that names no modifier says nothing",
         [](BaseItem& i, User&) { i.itemType = ItemType::BUFF; },
         {"PlayerBuff", "magic3", "", false},
         [](const User& u) { EXPECT_FLOAT_EQ(u.strMod, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseItem item;
        User user;
        c.setUp(item, user);
        const ItemRules::ItemOutcome out = ItemRules::use(item, user.numbers());
        EXPECT_EQ(out.effect, c.expected.effect);
        EXPECT_EQ(out.sound, c.expected.sound);
        EXPECT_EQ(out.text, c.expected.text);
        EXPECT_EQ(out.healed, c.expected.healed);
        c.check(user);
    }
}

} // namespace
} // namespace game
