/*
 * Checks the arithmetic of damage, experience and levels against results worked out by hand, with
 * plain records and no scene. The small steps (rounding, elements, statuses, crimson factor, chain
 * share) are tested alone first, then the player's and enemy's hits that chain them, and last the
 * experience and level rules. Three rules run through the expected values: halves round to the
 * even neighbour, results too large for an int saturate, and an attack on an unshielded target is
 * held between 0 and its hit points while a shielded one gets the raw number.
 */
#include "combat/DamageFormulas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <utility>

namespace game {
namespace {

using namespace DamageFormulas;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// The status cases below imply these multipliers: a berserk attacker x1.5, a burned one x0.5, a
// berserk or poisoned defender x1.25. Changing the defaults of the handler changes those expected
// numbers.
const StatusMultipliers kTuning = StatusMultipliers::copiedFrom(StatusHandler{});

TEST(Nearest, HalvesGoToTheEvenNeighbourAndExtremesSaturate) {
    // 2147483520 is the largest float below 2^31, so it still converts exactly. From 2^31 on a
    // plain cast to int would be undefined, hence the saturation, and NaN is given the fixed
    // result 0.
    const std::pair<float, int> cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {2.4999f, 2},
        {2.5001f, 3},
        {920.5f, 920},
        {1264.5f, 1264},
        {2147483520.0f, 2147483520},
        {3e9f, kIntMax},
        {-3e9f, kIntMin},
        {2147483648.0f, kIntMax},
        {std::numeric_limits<float>::infinity(), kIntMax},
        {-std::numeric_limits<float>::infinity(), kIntMin},
        {std::nanf(""), 0},
    };
    for (auto [x, expected] : cases)
        EXPECT_EQ(nearest(x), expected) << x;
}

TEST(ElementWeighing, EachPairIsEffectiveBothWaysEqualIsResistedRestNeutral) {
    // Both directions are listed because the lookup below uses the ordered pair of attacker and
    // defender.
    const std::set<std::pair<Element, Element>> effective = {
        {Element::FIRE, Element::ICE},       {Element::ICE, Element::FIRE},
        {Element::WATER, Element::ENERGY},   {Element::ENERGY, Element::WATER},
        {Element::LIGHT, Element::DARKNESS}, {Element::DARKNESS, Element::LIGHT},
        {Element::NATURE, Element::WIND},    {Element::WIND, Element::NATURE},
    };
    // Visits all 64 pairings of the values 0 to 7: 8 equal, 8 effective and 48 neutral. The bounds
    // are written out, so an element added to the enum stays untested until both loops grow.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const auto a = static_cast<Element>(x);
            const auto d = static_cast<Element>(y);
            SCOPED_TRACE(std::string(enumName(a)) + " against " + std::string(enumName(d)));
            const ElementWeighing w = weighElement(a, d);
            if (a == d) {
                EXPECT_EQ(w.multiplier, 0.75f);
                EXPECT_TRUE(w.resistedAttack);
                EXPECT_FALSE(w.effectiveAttack);
            } else if (effective.contains({a, d})) {
                EXPECT_EQ(w.multiplier, 1.5f);
                EXPECT_TRUE(w.effectiveAttack);
                EXPECT_FALSE(w.resistedAttack);
            } else {
                EXPECT_EQ(w.multiplier, 1.0f);
                EXPECT_FALSE(w.effectiveAttack || w.resistedAttack);
            }
        }
    }
}

TEST(ElementWeighing, WeighedDamageRoundsHalvesToEven) {
    // 7.5 goes up to 8 while 10.5 goes down to 10. Rounding halves up would give 11 for the
    // second, and truncating would give 7 for the first.
    EXPECT_EQ(weigh(weighElement(Element::FIRE, Element::FIRE), 10.0f), 8);  // 7.5
    EXPECT_EQ(weigh(weighElement(Element::FIRE, Element::FIRE), 14.0f), 10); // 10.5
    EXPECT_EQ(weigh(weighElement(Element::FIRE, Element::ICE), 11.0f), 16);  // 16.5
    // A neutral multiplier of 1 still passes through the rounding, so 12.5 becomes 12.
    EXPECT_EQ(weigh(weighElement(Element::FIRE, Element::WATER), 12.5f), 12);
}

TEST(StatusDamage, AttackerStatusFirstThenDefenderEachRounded) {
    using S = StatusCondition;
    // Rounding after each status matters: 7 from a burned attacker is 3.5, so 4, and against a
    // poisoned defender 5. Rounding only at the end would turn 4.375 into 4.
    struct Case {
        S attacker, defender;
        int d, expected;
    } const cases[] = {
        {S::NONE, S::NONE, 7, 7},         {S::BERSERK, S::NONE, 7, 10}, // 10.5
        {S::BURNED, S::NONE, 7, 4},                                     // 3.5
        {S::NONE, S::BERSERK, 10, 12},                                  // 12.5
        {S::NONE, S::POISONED, 6, 8},                                   // 7.5
        {S::BERSERK, S::BERSERK, 10, 19}, // 15, then 18.75; the other order would give 18
        {S::BURNED, S::POISONED, 7, 5},   // 4, then 5; the other order would give 4
        {S::POISONED, S::BURNED, 9, 9},   // a poisoned attacker and a burned defender change nothing
        {S::BERSERK, S::NONE, -7, -10},   // -10.5
    };
    for (const auto& c : cases)
        EXPECT_EQ(statusDamage(c.d, c.attacker, c.defender, kTuning), c.expected)
            << enumName(c.attacker) << " hits " << enumName(c.defender) << " for " << c.d;
}

// The factor is 1 plus a hundredth of the gauge gained, so 30 after 10 gives 1.2. A gauge that has
// fallen weakens the hit, down to 0 at a loss of 100.
TEST(CrimsonFactor, GaugeGainedOverPreviousTurnScalesFromOne) {
    EXPECT_EQ(crimsonFactor(0, 0), 1.0f);
    EXPECT_EQ(crimsonFactor(50, 0), 1.5f);
    EXPECT_EQ(crimsonFactor(30, 10), 1.2f);
    EXPECT_EQ(crimsonFactor(-100, 0), 0.0f);
}

// The hit is divided by (1 - requirement) x notes, so 10 over 0.5 x 4 gives 5, and a perfect note
// doubles the share. A positive share is lifted to 1 before the doubling: 2 over 5 is 0.4, so 1,
// then 2. A divisor of zero or less is replaced by 1, which keeps the result finite when every
// note is required or there are none.
TEST(ChainHit, SharesTheHitAcrossTheStageAndNeverGoesInfinite) {
    struct Case {
        const char* what;
        int d;
        float requirement;
        int notes;
        bool perfect;
        int expected;
    } const cases[] = {
        {"share", 10, 0.5f, 4, false, 5},
        {"share after a perfect note", 10, 0.5f, 4, true, 10},
        {"share on an exact half", 5, 0.5f, 4, false, 2},
        {"share below 1 lifts to 1", 2, 0.5f, 10, false, 1},
        {"share below 1 after a perfect note", 2, 0.5f, 10, true, 2},
        {"nothing to share stays 0", 0, 0.5f, 10, true, 0},
        {"negative share is kept", -10, 0.5f, 4, false, -5},
        {"every note required shares over 1", 10, 1.0f, 6, false, 10},
        {"every note required, perfect", 10, 1.0f, 6, true, 20},
        {"no notes shares over 1", 10, 0.5f, 0, false, 10},
        {"negative divisor shares over 1", 10, 1.5f, 4, false, 10},
        {"huge share saturates", kIntMax, 0.5f, 1, true, kIntMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chainHit(c.d, c.requirement, c.notes, c.perfect), c.expected) << c.what;
}

// A neutral duel: player strength 10 with a power-10 attack against defence 10, plenty of hit points.
struct Duel {
    BaseAttack attack;
    PlayerStats player;
    EnemyStats enemy;
    // Refers to the three records above instead of copying them, so values set later by the
    // constructor or a test reach the formula. A copied Duel would still have its hit looking at
    // the original's records.
    PlayerHit hit{.attack = attack, .player = player, .enemy = enemy};

    // The baseline hit is (10 + 10) x 1 - 10 = 10: fire against water is neutral, and 100 hit
    // points keep the upper clamp out of the way. Magic and resistance matter only to the spell
    // tests.
    Duel() {
        attack.attackPower = 10;
        attack.attackElement = Element::FIRE;
        player.currStr = 10;
        player.currMag = 10;
        player.strMod = 1.0f;
        player.defMod = 1.0f;
        player.currHP = 100;
        enemy.enemyElement = Element::WATER;
        enemy.currDef = 10;
        enemy.currRes = 4;
        enemy.strMod = 1.0f;
        enemy.defMod = 1.0f;
        enemy.currHP = 100;
    }
    // Works the hit out anew from the current records, so a test can change one field and call it
    // again.
    int damage() const { return playerHitDamage(hit, kTuning).damage; }
};

// A critical hit counts a defence modifier above 1 as 1 and then multiplies by 1.5. The lowered
// modifier stays in force: (20 - 5) x 1.5 = 22.5, which rounds to 22.
TEST(PlayerHitDamage, CriticalIgnoresARaisedDefenceModifierButNotALoweredOne) {
    struct Case {
        float defMod;
        bool critical;
        int expected;
    } const cases[] = {
        {2.0f, false, 0},   // 20 - 20
        {2.0f, true, 15},   // (20 - 10) x 1.5
        {0.5f, false, 15},  // 20 - 5
        {0.5f, true, 22},   // 22.5
        {1.0f, true, 15},   // (20 - 10) x 1.5
        {8.0f, false, -20}, // clamped to 4 before use, against a shield
    };
    for (const auto& c : cases) {
        Duel duel;
        duel.enemy.defMod = c.defMod;
        // The shield lets the negative result through. Without it the hit would be 0 whether the
        // modifier counted as 4 (20 - 40) or as 8 (20 - 80).
        duel.enemy.isShielded = c.defMod == 8.0f;
        duel.hit.criticalMove = c.critical;
        EXPECT_EQ(duel.damage(), c.expected) << "defMod " << c.defMod << (c.critical ? " critical" : "");
    }
}

TEST(PlayerHitDamage, AttackUsesClampedStrengthModifierAndElement) {
    Duel duel;
    // The modifier scales power and strength together: (10 + 10) x 0.25 = 5. Unclamped, 0.1 would
    // give 2 and a result of -8.
    duel.player.strMod = 0.1f; // counts as 0.25: 5 - 10
    duel.enemy.isShielded = true;
    EXPECT_EQ(duel.damage(), -5);

    Duel effective;
    // The element is weighed before the defence is taken off: 20 x 1.5 - 10 = 20. The other order
    // would give (20 - 10) x 1.5 = 15.
    effective.enemy.enemyElement = Element::ICE; // 30 - 10
    const HitResult r = playerHitDamage(effective.hit, kTuning);
    EXPECT_EQ(r.damage, 20);
    EXPECT_TRUE(r.weighed && r.weighing.effectiveAttack);
}

TEST(PlayerHitDamage, SpellAgainstShieldedAndUnshieldedEnemies) {
    // Power 10 + magic 10 = 20 of fire against an ice enemy (x1.5), resistance 4.
    struct Case {
        const char* what;
        bool shielded;
        int crimsonGauge;
        int enemyHP;
        int expected;
    } const cases[] = {
        {"unshielded", false, 0, 100, 26},               // 30 - 4
        {"unshielded with crimson", false, 50, 100, 41}, // 20 x 1.5 x 1.5 - 4
        {"shielded halves", true, 0, 100, 11},           // 15 - 4
        {"shielded ignores crimson", true, 50, 100, 11}, //
        {"shielded is still clamped", true, 0, 5, 5},    //
        {"no crimson at all deals nothing", false, -100, 100, 0},
    };
    for (const auto& c : cases) {
        Duel duel;
        duel.hit.currentMoveType = MoveType::SPELL;
        duel.enemy.enemyElement = Element::ICE;
        duel.enemy.isShielded = c.shielded;
        // With 5 hit points the 11 of a spell is cut to 5 even behind a shield, unlike an attack,
        // whose raw result passes through.
        duel.enemy.currHP = c.enemyHP;
        duel.player.crimsonGauge = c.crimsonGauge;
        // Strength and defence play no part in a spell.
        duel.player.strMod = 4.0f;
        duel.enemy.currDef = 1000;
        // Resistance is not scaled by this modifier either: 4 x 4 = 16 would turn the first case
        // from 26 into 14.
        duel.enemy.defMod = 4.0f;
        EXPECT_EQ(duel.damage(), c.expected) << c.what;
    }
}

TEST(PlayerHitDamage, StepsApplyInOrderStatusCriticalThenChain) {
    Duel duel;
    duel.player.playerStatus = StatusCondition::BERSERK; // 10 -> 15
    duel.enemy.enemyStatus = StatusCondition::POISONED;  // -> 18.75 -> 19
    // With a modifier of 1 the critical hit's cap on defence changes nothing, so only its x1.5
    // shows here.
    duel.hit.criticalMove = true;                        // defMod 1: 20 - 10 = 10 ... -> 28.5 -> 28
    duel.hit.moveState = MoveStates::CHAIN;
    // The attack keeps its default success requirement of 0.5, so the divisor is 0.5 x 7 = 3.5.
    duel.hit.numberOfNotes = 7; // 28 / 3.5 = 8
    EXPECT_EQ(duel.damage(), 8);
    duel.hit.perfectInput = true;
    EXPECT_EQ(duel.damage(), 16);
}

TEST(PlayerHitDamage, ChainHitBelowOneAndAfterAPerfectNote) {
    Duel duel;
    duel.enemy.currDef = 18; // 20 - 18 = 2, shared over (1 - 0.5) x 20 notes
    duel.hit.moveState = MoveStates::CHAIN;
    duel.hit.numberOfNotes = 20;
    EXPECT_EQ(duel.damage(), 1);
    duel.hit.perfectInput = true;
    EXPECT_EQ(duel.damage(), 2);
    // The perfect input is still set but has no effect outside the chain state: the 2 is neither
    // shared nor doubled.
    duel.hit.moveState = MoveStates::CRIT; // not a chain hit
    EXPECT_EQ(duel.damage(), 2);
    duel.hit.moveState = MoveStates::CHAIN;
    // The divisor (1 - 1) x 20 is 0 and counts as 1, so the full 2 is kept and the perfect note
    // doubles it to 4.
    duel.attack.minSuccessRequirement = 1.0f; // would divide by zero
    EXPECT_EQ(duel.damage(), 4);
}

TEST(PlayerHitDamage, ShieldedTargetGetsTheRawResultUnshieldedIsClamped) {
    // In the last case the hit points are already below zero. The lower bound wins and the result
    // is 0, not -3, so a hit cannot heal or reach past the remaining points.
    struct Case {
        bool shielded;
        int defence, hp, expected;
    } const cases[] = {
        {true, 30, 100, -10}, {false, 30, 100, 0}, {true, 0, 5, 20}, {false, 0, 5, 5}, {false, 0, -3, 0},
    };
    for (const auto& c : cases) {
        Duel duel;
        duel.enemy.isShielded = c.shielded;
        duel.enemy.currDef = c.defence;
        duel.enemy.currHP = c.hp;
        EXPECT_EQ(duel.damage(), c.expected)
            << (c.shielded ? "shielded" : "unshielded") << " def " << c.defence;
    }
}

TEST(PlayerHitDamage, HugeStatsSaturateInsteadOfWrapping) {
    Duel duel;
    duel.attack.attackPower = kIntMax;
    duel.player.currStr = kIntMax;
    duel.player.strMod = 4.0f;
    duel.player.playerStatus = StatusCondition::BERSERK;
    duel.hit.criticalMove = true;
    // Subtracting the lowest int adds about 2^31 to a hit whose power and strength already
    // overflow an int when added, so the sum cannot be done in int arithmetic.
    duel.enemy.currDef = kIntMin;
    duel.enemy.isShielded = true;
    EXPECT_EQ(duel.damage(), kIntMax);
    duel.enemy.isShielded = false;
    EXPECT_EQ(duel.damage(), 100);

    Duel weak;
    weak.enemy.currDef = kIntMax;
    weak.enemy.isShielded = true;
    // Just the sign is checked: the huge defence must not wrap round into a large positive hit.
    EXPECT_LT(weak.damage(), 0);
    weak.enemy.isShielded = false;
    EXPECT_EQ(weak.damage(), 0);
}

TEST(EnemyHitDamage, ElementCountsOnlyAgainstARaisedShieldNotPierced) {
    // Enemy strength 10 + power 10 against defence 5.
    struct Case {
        const char* what;
        bool shielded, pierce;
        Element shieldElement;
        int defence, hp;
        int expected;
        // "weighed" says that the elements were compared, not that they changed anything: water
        // against fire is neutral, yet the case with defence 30 expects it to be true.
        bool weighed, resisted;
    } const cases[] = {
        {"unshielded", false, false, Element::FIRE, 5, 100, 15, false, false},
        {"unshielded is clamped to hit points", false, false, Element::FIRE, 5, 12, 12, false, false},
        {"same element shield resists", true, false, Element::FIRE, 5, 100, 10, true, true},  // 15 - 5
        {"effective against the shield", true, false, Element::ICE, 5, 100, 25, true, false}, // 30 - 5
        {"pierce skips the shield element", true, true, Element::FIRE, 5, 100, 15, false, false},
        {"negative against a shield", true, false, Element::WATER, 30, 100, -10, true, false},
        {"never negative unshielded", false, false, Element::WATER, 30, 100, 0, false, false},
    };
    for (const auto& c : cases) {
        BaseAttack attack;
        attack.attackPower = 10;
        attack.attackElement = Element::FIRE;
        attack.attackPierce = c.pierce;
        EnemyStats enemy;
        enemy.currStr = 10;
        enemy.strMod = 1.0f;
        PlayerStats player;
        player.currDef = c.defence;
        player.defMod = 1.0f;
        player.currHP = c.hp;
        player.isShielded = c.shielded;
        // Set even when no shield is up. The unshielded fire cases would drop from 15 to 10 if the
        // element were weighed regardless of the shield.
        player.playerShieldElement = c.shieldElement;
        const HitResult r = enemyHitDamage(attack, enemy, player, kTuning);
        EXPECT_EQ(r.damage, c.expected) << c.what;
        EXPECT_EQ(r.weighed, c.weighed) << c.what;
        EXPECT_EQ(r.weighing.resistedAttack, c.resisted) << c.what;
    }
}

TEST(EnemyHitDamage, EnemyStatusFirstAndModifiersClamped) {
    BaseAttack attack;
    attack.attackPower = 3;
    EnemyStats enemy;
    enemy.currStr = 3;
    // (3 + 3) x 4 = 24; without the clamp the attack would be 60.
    enemy.strMod = 10.0f;                        // counts as 4: 24
    enemy.enemyStatus = StatusCondition::BURNED; // halves the attacker
    PlayerStats player;
    player.currDef = 8;
    // Without the lower clamp a modifier of 0 would remove the defence altogether.
    player.defMod = 0.0f; // counts as 0.25: 2
    player.playerStatus = StatusCondition::BERSERK;
    player.currHP = 100;
    // (24 - 2) = 22 -> 11 -> 13.75 -> 14
    EXPECT_EQ(enemyHitDamage(attack, enemy, player, kTuning).damage, 14);
}

TEST(ExpGain, FallsWithLongBattlesAndScalesWithYieldAndGauge) {
    struct Case {
        const char* what;
        // Four ints in a row, in the order of expGain's parameters; the compiler would not notice
        // two of them swapped.
        int turns, gauge, enemyLevel, playerLevel;
        ExpYield yield;
        // The yield is applied before rounding: 35.2 x 1.5 = 52.8 gives 53, whereas starting from
        // the rounded 35 would give 52.5 and so 52.
        int expected;
    } const cases[] = {
        {"worked example", 5, 20, 3, 2, ExpYield::MEDIUM, 35}, // V about 35.2
        {"high is 1.5 of medium", 5, 20, 3, 2, ExpYield::HIGH, 53},
        {"low is 0.75 of medium", 5, 20, 3, 2, ExpYield::LOW, 26},
        {"one turn", 1, 10, 1, 1, ExpYield::LOW, 17},                 // 10 x 2.25 x 0.75 = 16.875
        {"empty gauge counts 0.75", 1, 0, 2, 2, ExpYield::MEDIUM, 2}, // 1.6875
        {"negative gauge counts 0.75", 1, -9, 2, 2, ExpYield::MEDIUM, 2},
        {"long battle", 200, 10, 1, 1, ExpYield::MEDIUM, 1}, // G about 0.143
        {"unknown yield", 5, 20, 3, 2, static_cast<ExpYield>(7), 1},
        {"no turn counted yet counts as one", 0, 10, 1, 1, ExpYield::LOW, 17},
        {"level 0 player counts as level 1", 1, 10, 1, 0, ExpYield::LOW, 17},
        {"never negative", 1, 10, -3, 1, ExpYield::MEDIUM, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expGain(c.turns, c.gauge, c.enemyLevel, c.playerLevel, c.yield), c.expected) << c.what;
}

TEST(ExpRequirement, ByLevel) {
    // Levels below 1 cost 1, so the price is never zero. From level 10 on it is the cube of the
    // level, which makes level 10 (1000) cheaper than level 9 (1264), and level 2000 (8 x 10^9)
    // saturates.
    const std::pair<int, int> cases[] = {
        {-5, 1},  {0, 1},    {1, 50},   {2, 66},    {3, 183},   {4, 321},   {5, 485},    {6, 762},
        {7, 920}, {8, 1088}, {9, 1264}, {10, 1000}, {11, 1331}, {12, 1728}, {30, 27000}, {2000, kIntMax},
    };
    for (auto [level, expected] : cases)
        EXPECT_EQ(expRequirement(level), expected) << "level " << level;
}

TEST(LevelUp, RaisesAsManyLevelsAsTheExperienceBuysBelowTheCap) {
    // Each step pays the price of the level being left, so 306 experience from level 1 buys 50, 66
    // and 183 and leaves 7. From level 28 the two steps cost 28^3 and 29^3; what remains at the
    // cap is kept, not discarded.
    struct Case {
        const char* what;
        int level, maxLevel, exp;
        int gained, levelAfter, expAfter;
    } const cases[] = {
        {"three at once, rest carries over", 1, 30, 50 + 66 + 183 + 7, 3, 4, 7},
        {"exactly enough", 1, 30, 50, 1, 2, 0},
        {"just short", 1, 30, 49, 0, 1, 49},
        {"past the level 10 dip", 9, 30, 1264 + 1000, 2, 11, 0},
        {"at the cap keeps the experience", 30, 30, 1000000, 0, 30, 1000000},
        {"stops at the cap", 28, 30, 1000000, 2, 30, 1000000 - 21952 - 24389},
        {"negative experience", 3, 30, -10, 0, 3, -10},
    };
    for (const auto& c : cases) {
        PlayerStats p;
        p.level = c.level;
        p.maxLevel = c.maxLevel;
        p.currentExp = c.exp;
        // Changes the record in place and returns the number of levels gained, so it has to run
        // before the level and the remaining experience are compared.
        EXPECT_EQ(levelUp(p), c.gained) << c.what;
        EXPECT_EQ(p.level, c.levelAfter) << c.what;
        EXPECT_EQ(p.currentExp, c.expAfter) << c.what;
    }
}

} // namespace
} // namespace game
