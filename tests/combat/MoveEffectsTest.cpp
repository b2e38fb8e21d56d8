#include "combat/MoveEffects.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace MoveEffects;

TEST(ApplyHit, SplitsBetweenShieldAndHitPoints) {
    struct Case {
        const char* what;
        int d;
        bool pierce, shielded;
        int shield, hp;
        // Expected afterwards.
        int shieldAfter, hpAfter;
        HitOutcome out;
    };
    const Case cases[] = {
        {"open target", 12, false, false, 0, 50, 0, 38, {12, 0, false}},
        {"30 on 20 shield points overflows 10", 30, false, true, 20, 50, -10, 40, {10, 20, false}},
        {"25 on 10 shield points overflows 15", 25, false, true, 10, 100, -15, 85, {15, 10, false}},
        {"a hit the shield exactly holds", 20, false, true, 20, 50, 0, 50, {0, 20, false}},
        {"a hit within the shield", 5, false, true, 20, 50, 15, 50, {0, 5, false}},
        {"a negative hit counts as 0 on a shield", -4, false, true, 20, 50, 20, 50, {0, 0, false}},
        {"a pierce leaves the shield", 30, true, true, 20, 50, 20, 20, {30, 30, true}},
        {"a pierce takes at most the hit points left", 500, true, true, 20, 40, 20, 0, {40, 500, true}},
        {"a negative pierce does nothing", -3, true, true, 20, 40, 20, 40, {0, 0, true}},
        // A shield raised with no points: a pierce still lands in full, a plain hit passes through.
        {"a pierce past an empty shield", 9, true, true, 0, 40, 0, 31, {9, 9, true}},
        {"a plain hit past an empty shield", 9, false, true, 0, 40, -9, 31, {9, 0, false}},
        {"overflow beyond the hit points left", 90, false, true, 10, 30, -80, 0, {30, 10, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int shield = c.shield;
        int hp = c.hp;
        const HitOutcome out = applyHit(c.d, c.pierce, c.shielded, shield, hp);
        EXPECT_EQ(shield, c.shieldAfter);
        EXPECT_EQ(hp, c.hpAfter);
        EXPECT_EQ(out.hpDamage, c.out.hpDamage);
        EXPECT_EQ(out.shieldDamage, c.out.shieldDamage);
        EXPECT_EQ(out.pierce, c.out.pierce);
    }
}

TEST(Recoil, AQuarterOfTheHitWithinItsBoundsAndTheHitPointsLeft) {
    EXPECT_EQ(recoil(2, 1, 50), 1);  // 0.5 goes to 0, the attack's bound is 1
    EXPECT_EQ(recoil(1, 0, 50), 0);  // an attack spell's bound is 0
    EXPECT_EQ(recoil(10, 1, 50), 2); // 2.5 to even
    EXPECT_EQ(recoil(14, 1, 50), 4); // 3.5 to even
    EXPECT_EQ(recoil(40, 1, 3), 3);
    EXPECT_EQ(recoil(40, 1, 0), 0); // nothing left to lose
}

TEST(ModifierText, StrengthThenDefenceOnTwoLines) {
    EXPECT_EQ(modifierText(1.3f, std::nullopt), "Strength 1.3x");
    EXPECT_EQ(modifierText(std::nullopt, 0.25f), "Defense 0.25x");
    EXPECT_EQ(modifierText(2.0f, 1.5f), "Strength 2x\n Defense 1.5x");
    EXPECT_EQ(modifierText(0.1f + 0.2f, 1.0f / 3.0f), "Strength 0.3x\n Defense 0.3333333x");
}

TEST(BuffAndDebuff, MagicAddsAndResistanceTakesATenthPerThreePoints) {
    // A strength buff of 0.2 with F = 1 by magic 3 on a modifier of 1.
    const float v = buffValue(0.2f, 1.0f, false, 3);
    EXPECT_FLOAT_EQ(v, 0.3f);
    EXPECT_EQ(modifierText(raiseModifier(1.0f, v), std::nullopt), "Strength 1.3x");
    EXPECT_FLOAT_EQ(buffValue(0.2f, 1.0f, true, 3), 0.4f);   // 0.3 + 0.1
    EXPECT_FLOAT_EQ(buffValue(0.5f, 1.1f, false, 0), 0.6f);  // 0.55 to one decimal (5.5 to even 6)
    EXPECT_FLOAT_EQ(buffValue(0.5f, 1.05f, false, 8), 0.7f); // 0.525 + 0.2
    // A debuff of 0.2 on resistance 6 by magic 0 cancels out.
    EXPECT_FLOAT_EQ(debuffValue(0.2f, 1.0f, false, 0, 6), 0.0f);
    EXPECT_FLOAT_EQ(debuffValue(0.3f, 1.0f, false, 9, 5), 0.5f);
    EXPECT_LT(debuffValue(0.1f, 1.0f, false, 0, 9), 0.0f);
    // Buffs and debuffs stay within 0.25..4; rage and direct changes within -4..4.
    EXPECT_FLOAT_EQ(raiseModifier(3.8f, 0.5f), 4.0f);
    EXPECT_FLOAT_EQ(lowerModifier(0.4f, 0.3f), 0.25f);
    EXPECT_FLOAT_EQ(addToModifier(3.5f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(addToModifier(-3.5f, -1.0f), -4.0f);
}

// The spell's own text: a spell on both modifiers tells both even when one of them held, one on a single
// modifier that does not get past the resistance fails, and one naming neither leaves the text alone.
TEST(BuffAndDebuff, TheSpellTellsWhatChanged) {
    BaseSpell both;
    both.canStrDebuff = both.canDefDebuff = true;
    both.strDebuffValue = 0.5f;
    both.defDebuffValue = 0.2f;
    float str = 1.0f, def = 1.0f;
    EXPECT_EQ(applyDebuff(both, 1.0f, false, 0, 6, str, def), "Strength 0.7x\n Defense 1x");
    EXPECT_FLOAT_EQ(def, 1.0f);

    BaseSpell strOnly;
    strOnly.canStrDebuff = true;
    strOnly.strDebuffValue = 0.2f;
    EXPECT_EQ(applyDebuff(strOnly, 1.0f, false, 0, 6, str, def), spellFailedText);
    EXPECT_FLOAT_EQ(str, 0.7f);
    EXPECT_EQ(applyDebuff(BaseSpell{}, 1.0f, false, 0, 0, str, def), std::nullopt);

    BaseSpell buff;
    buff.canDefBuff = true;
    buff.defBuffValue = 0.2f;
    EXPECT_EQ(applyBuff(buff, 1.0f, true, 3, str, def), "Defense 1.4x");
    EXPECT_FLOAT_EQ(str, 0.7f);
    EXPECT_EQ(applyBuff(BaseSpell{}, 1.0f, false, 0, str, def), std::nullopt);
}

TEST(StatusTurns, CrimsonCriticalMagicAndResistance) {
    struct Case {
        int base;
        float factor;
        bool critical;
        int mag, res, expected;
    };
    const Case cases[] = {
        {3, 1.0f, false, 0, 20, -1}, // the target resists: below 1 fails
        {3, 1.0f, false, 10, 15, 2}, // 3 + 2 - 3
        {2, 1.0f, false, 5, 0, 3},   // a self status: 2 + 1
        {3, 1.0f, true, 0, 0, 4},    // 4.5 to even
        {3, 1.5f, false, 0, 0, 4},   {3, 1.5f, true, 0, 0, 6},
        {4, 0.9f, false, 4, 4, 4}, // 3.6 to 4, no whole steps of 5
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusTurns(c.base, c.factor, c.critical, c.mag, c.res), c.expected)
            << c.base << " x " << c.factor << (c.critical ? " critical" : "") << " mag " << c.mag << " res "
            << c.res;
}

TEST(HealsAndShields, NeverExceedTheirMaxima) {
    EXPECT_EQ(healing(1.0f, false, 10, 20, 100, 100), 0); // at full: heals 0
    EXPECT_EQ(healing(1.0f, false, 10, 20, 50, 100), 25);
    EXPECT_EQ(healing(1.0f, true, 10, 20, 50, 100), 38); // 37.5 to even
    EXPECT_EQ(healing(1.0f, true, 10, 20, 70, 100), 30);
    EXPECT_EQ(healing(1.1f, false, 0, 10, 0, 100), 11);
    // A shield of power 20 at F = 1 on 0 of 30, then the next hit, then a critical first hit.
    EXPECT_EQ(shieldGain(1.0f, false, 20, 0, 30), 20);
    EXPECT_EQ(shieldGain(1.0f, false, 20, 20, 30), 10);
    EXPECT_EQ(shieldGain(1.0f, true, 20, 0, 30), 30);
    EXPECT_EQ(shieldGain(1.0f, true, 20, 0, 100), 30);
    EXPECT_EQ(shieldGain(0.5f, false, 20, 0, 30), 10);
    EXPECT_EQ(fractionRestored(0.3f, 90, 100), 10);
    EXPECT_EQ(fractionRestored(0.3f, 20, 100), 30);
    EXPECT_EQ(fractionRestored(0.5f, 100, 100), 0);
}

TEST(StatusText, ByStatusWithTheCount) {
    EXPECT_EQ(statusText(StatusCondition::POISONED, 3), "Poisoned for \n3 turns!");
    EXPECT_EQ(statusText(StatusCondition::BURNED, 1), "Burned for \n1 turns!");
    EXPECT_EQ(statusText(StatusCondition::BERSERK, 5), "Berserk for \n5 turns!");
    EXPECT_EQ(statusText(StatusCondition::NONE, 5), std::nullopt);
}

TEST(StatusTurn, PoisonDoublesWhileTurnsRemainBurnIsFlat) {
    const StatusHandler tuning;
    int hp = 200;
    int count = 3;
    float percent = tuning.poisonDmgPercent;
    std::vector<int> damage;
    for (int turn = 0; turn < 3; ++turn)
        damage.push_back(statusTurn(StatusCondition::POISONED, hp, 200, count, percent, tuning).damage);
    EXPECT_EQ(damage, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(hp, 165);
    EXPECT_EQ(count, 0);
    // A poisoned turn with no turns left falls back to the first percentage.
    EXPECT_EQ(statusTurn(StatusCondition::POISONED, hp, 200, count, percent, tuning).damage, 40);
    EXPECT_FLOAT_EQ(percent, 2.5f);
    EXPECT_EQ(count, 0);

    hp = 15;
    count = 2;
    percent = 20.0f;
    EXPECT_EQ(statusTurn(StatusCondition::BURNED, hp, 200, count, percent, tuning).damage, 15); // 20, capped
    EXPECT_EQ(hp, 0);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(percent, 2.5f);

    hp = 80;
    percent = 10.0f;
    EXPECT_EQ(statusTurn(StatusCondition::BERSERK, hp, 200, count, percent, tuning).damage, 0);
    EXPECT_FLOAT_EQ(percent, 2.5f);
    EXPECT_EQ(count, 0);
    percent = 10.0f;
    count = 1;
    EXPECT_EQ(statusTurn(StatusCondition::NONE, hp, 200, count, percent, tuning).damage, 0);
    EXPECT_FLOAT_EQ(percent, 10.0f); // untouched without a status
    EXPECT_EQ(count, 0);
    EXPECT_EQ(hp, 80);
}

} // namespace
} // namespace game
