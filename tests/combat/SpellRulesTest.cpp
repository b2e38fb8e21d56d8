/*
 * Tests what a cast does to caster and target, using bare numbers in place of battle units. Each
 * case fills in a spell, casts it once and checks both sides, so an effect landing on the wrong
 * one is noticed. The outcome says which side the text belongs to, what it reads and whether the
 * spell healed.
 */
#include "combat/SpellRules.h"

#include <functional>
#include <gtest/gtest.h>

namespace game {
namespace {

// Caster and target with magic 0 and resistance 0, at 50 of 100 HP, modifiers 1, no status.
struct Unit {
    float strMod = 1.0f;
    float defMod = 1.0f;
    StatusCondition status = StatusCondition::NONE;
    int statusTurns = 0;
    int currHP = 50;
    // Hands out the unit's own fields, so what the cast changes can be read from the unit
    // afterwards. Magic is fixed at 0 and the maximum at 100 hit points; resistance is the one
    // value a case can choose.
    SpellRules::SpellSide side(int res = 0) {
        return {0, res, strMod, defMod, status, statusTurns, currHP, 100};
    }
};

TEST(SpellRules, EachKindChangesItsSideAndSaysWhereToShowIt) {
    struct Case {
        const char* what;
        std::function<void(BaseSpell&)> spell;
        int targetRes;
        bool onTarget;
        const char* text;
        std::function<void(const Unit& caster, const Unit& target)> check;
    };
    // Buffs add to the modifier and debuffs take away from it: 1 + 0.2 = 1.2 and 1 - 0.2 = 0.8.
    const Case cases[] = {
        {"a strength buff",
         [](BaseSpell& s) {
             s.spellType = SpellType::BUFF;
             s.canStrBuff = true;
             s.strBuffValue = 0.2f;
         },
         0, false, "Strength 1.2x",
         [](const Unit& c, const Unit& t) {
             EXPECT_FLOAT_EQ(c.strMod, 1.2f);
             EXPECT_FLOAT_EQ(t.strMod, 1.0f);
         }},
        {"a defence debuff",
         [](BaseSpell& s) {
             s.spellType = SpellType::DEBUFF;
             s.canDefDebuff = true;
             s.defDebuffValue = 0.2f;
         },
         0, true, "Defense 0.8x",
         [](const Unit& c, const Unit& t) {
             EXPECT_FLOAT_EQ(t.defMod, 0.8f);
             EXPECT_FLOAT_EQ(c.defMod, 1.0f);
         }},
        {"a self status",
         [](BaseSpell& s) {
             s.spellType = SpellType::SELFSTATUS;
             s.statusToInflict = StatusCondition::BERSERK;
             s.statusTurns = 2;
         },
         0, false, "Berserk for \n2 turns!",
         [](const Unit& c, const Unit& t) {
             // A self status writes its turns to the caster, and its text is shown there as well.
             EXPECT_EQ(c.statusTurns, 2);
             EXPECT_EQ(t.status, StatusCondition::NONE);
         }},
        {"a target status",
         [](BaseSpell& s) {
             s.spellType = SpellType::TARGETSTATUS;
             s.statusToInflict = StatusCondition::POISONED;
             s.statusTurns = 3;
         },
         0, true, "Poisoned for \n3 turns!",
         [](const Unit& c, const Unit& t) {
             EXPECT_EQ(t.status, StatusCondition::POISONED);
             EXPECT_EQ(c.statusTurns, 0);
         }},
        {"a target status the target resists",
         [](BaseSpell& s) {
             s.spellType = SpellType::TARGETSTATUS;
             s.statusToInflict = StatusCondition::POISONED;
             // Resistance 10 takes off 2 turns, more than the single turn here, so neither the
             // status nor a turn count is set. The failure text still belongs to the target.
             s.statusTurns = 1;
         },
         10, true, "Spell\n Failed!",
         [](const Unit&, const Unit& t) {
             EXPECT_EQ(t.status, StatusCondition::NONE);
             EXPECT_EQ(t.statusTurns, 0);
         }},
        {"a healing",
         [](BaseSpell& s) {
             s.spellType = SpellType::HEALING;
             s.healPower = 20;
         },
         0, false, "Healed by 20",
         [](const Unit& c, const Unit& t) {
             // 50 + 20 = 70 on the caster; the target keeps its 50.
             EXPECT_EQ(c.currHP, 70);
             EXPECT_EQ(t.currHP, 50);
         }},
        {"an attack spell, whose hits the figure deals",
         [](BaseSpell& s) { s.spellType = SpellType::ATTACK; }, 0, true, "",
         [](const Unit& c, const Unit& t) {
             // Casting an attack spell changes no hit points and gives no text, yet it still names
             // the target as its side.
             EXPECT_EQ(c.currHP, 50);
             EXPECT_EQ(t.currHP, 50);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseSpell spell;
        c.spell(spell);
        // New units for each case, since a cast leaves its changes in them.
        Unit caster, target;
        const SpellRules::SpellOutcome outcome =
            SpellRules::cast(spell, {}, caster.side(), target.side(c.targetRes));
        EXPECT_EQ(outcome.onTarget, c.onTarget);
        EXPECT_EQ(outcome.text, c.text);
        // Depends on the kind of spell alone, so it must be false for the others, failed ones
        // included.
        EXPECT_EQ(outcome.healed, spell.spellType == SpellType::HEALING);
        c.check(caster, target);
    }
}

TEST(SpellRules, ACriticalCastSaysSoWhateverItDid) {
    struct Case {
        SpellType type;
        int statusTurns;
        const char* text;
    };
    // The critical prefix comes before whatever the cast reports: a heal of 0, a failure, or
    // nothing at all for type NONE.
    const Case cases[] = {
        {SpellType::HEALING, 0, "Critical! \nHealed by 0"},
        // A target status of 1 turn, x1.5 to even is 2, less 2 for resistance 10: nothing takes.
        {SpellType::TARGETSTATUS, 1, "Critical! \nSpell\n Failed!"},
        {SpellType::NONE, 0, "Critical! \n"},
        // An attack spell says nothing here: its hits show their own critical.
        {SpellType::ATTACK, 0, ""},
    };
    for (const Case& c : cases) {
        BaseSpell spell;
        spell.spellType = c.type;
        spell.statusToInflict = StatusCondition::BURNED;
        spell.statusTurns = c.statusTurns;
        Unit caster, target;
        // Already at the maximum, so the healing case has no room to heal and must report 0.
        caster.currHP = 100;
        EXPECT_EQ(SpellRules::cast(spell, {1.0f, true, true}, caster.side(), target.side(10)).text, c.text)
            << enumName(c.type);
    }
}

} // namespace
} // namespace game
