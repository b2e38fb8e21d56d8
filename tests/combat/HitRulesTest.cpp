#include "combat/HitRules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using HitRules::HitOutcome;

// A striker at 40 HP on a target at 50 HP with 20 shield points, raised or not.
struct Hit {
    const char* what;
    bool spell = false; // an attack spell's hit rather than an attack's
    bool pierce = false, toggleAnimation = false, chainHit = false, berserk = false, shielded = false;
    int d = 5;
    // Expected afterwards.
    int strikerHP = 40, shield = 20, hp = 45;
    bool pierced = false;
    std::vector<std::string> effects = {};
};

TEST(HitRules, TheStrikerPaysForFuryAndTheHitLandsByItsKind) {
    const Hit cases[] = {
        {.what = "a plain hit on an open target", .d = 12, .hp = 38},
        {.what = "a berserk attack of 2 still costs 1", .berserk = true, .d = 2, .strikerHP = 39, .hp = 48},
        {.what = "a berserk attack costs a quarter", .berserk = true, .d = 28, .strikerHP = 33, .hp = 22},
        {.what = "an attack spell of 1 costs a berserk caster nothing",
         .spell = true,
         .berserk = true,
         .d = 1,
         .hp = 49,
         .pierced = true},
        // What the shield cannot hold passes on; the shield is closed once the hit has been shown.
        {.what = "the shield takes an attack first", .shielded = true, .d = 30, .shield = -10, .hp = 40},
        {.what = "an attack spell goes past the shield",
         .spell = true,
         .shielded = true,
         .d = 30,
         .hp = 20,
         .pierced = true},
        {.what = "the move's particle shows on its first hit",
         .toggleAnimation = true,
         .effects = {"Slash FX"}},
        {.what = "and not on its chain hits", .toggleAnimation = true, .chainHit = true},
        {.what = "a pierce shows on every hit",
         .pierce = true,
         .toggleAnimation = true,
         .chainHit = true,
         .shielded = true,
         .pierced = true,
         .effects = {"pierceEffect"}},
        {.what = "particle first, then the pierce",
         .pierce = true,
         .toggleAnimation = true,
         .effects = {"Slash FX", "pierceEffect"}},
    };
    for (const Hit& c : cases) {
        SCOPED_TRACE(c.what);
        BaseAttack attack;
        attack.attackPierce = c.pierce;
        attack.toggleAnimation = c.toggleAnimation;
        attack.particleToShow = "Slash FX";
        int strikerHP = 40, shield = 20, hp = 50;
        const HitRules::Striker striker{c.berserk ? StatusCondition::BERSERK : StatusCondition::POISONED,
                                        strikerHP};
        const HitRules::Struck struck{c.shielded, shield, hp};
        const HitOutcome out = c.spell ? HitRules::spellHit(c.d, striker, struck)
                                       : HitRules::attackHit(attack, c.chainHit, c.d, striker, struck);
        EXPECT_EQ(strikerHP, c.strikerHP);
        EXPECT_EQ(out.recoil, 40 - c.strikerHP);
        EXPECT_EQ(shield, c.shield);
        EXPECT_EQ(hp, c.hp);
        EXPECT_EQ(out.hpDamage, 50 - c.hp);
        EXPECT_EQ(out.pierce, c.pierced);
        EXPECT_EQ(out.effects, c.effects);
    }
}

TEST(HitRules, OnlyACriticalMovesFirstHitIsCriticalAndLaterHitsAreChainHits) {
    struct Case {
        MoveStates before;
        MoveStates after;
        bool criticalAfter;
    };
    const Case cases[] = {
        {MoveStates::NORMAL, MoveStates::CHAIN, true},
        {MoveStates::CHAIN, MoveStates::CHAIN, true},
        {MoveStates::CRIT, MoveStates::CRIT, false},
    };
    for (const Case& c : cases) {
        MoveStates state = c.before;
        bool critical = true;
        HitRules::advanceMove(state, critical);
        EXPECT_EQ(state, c.after) << enumName(c.before);
        EXPECT_EQ(critical, c.criticalAfter) << enumName(c.before);
    }
}

TEST(HitRules, TextsOfAHit) {
    EXPECT_EQ(HitRules::damageText("30", false, 0), "30");
    EXPECT_EQ(HitRules::damageText("45", true, 0), "45\n Critical!");
    EXPECT_EQ(HitRules::damageText("45", true, 3), "45\n Critical!\n 3 hit Combo!");
    EXPECT_EQ(HitRules::damageText("30", false, 1), "30\n 1 hit Combo!");
    EXPECT_EQ(HitRules::shieldText(20, false), "-20 Shield!");
    EXPECT_EQ(HitRules::shieldText(20, true), "Armour\nPierce!");
}

} // namespace
} // namespace game
