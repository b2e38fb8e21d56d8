/*
 * Tests the shield arithmetic on plain local variables, without a battle. The rules receive the
 * shield's state by reference, so the locals passed in are changed and then checked beside the
 * returned outcome. One rule raises a shield, the other takes down one that is used up.
 */
#include "combat/ShieldRules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ShieldRules, RaisesUpToTheMaximumAndAFailedMoveOnlyTakesTheElement) {
    struct Case {
        const char* what;
        ShieldRules::RaisePower power;
        int startShield;
        // Expected.
        bool opened;
        // The gain is what was really added after the cap, so power 20 on a shield of 20 gives 10.
        int gain, shieldAfter;
        const char* text;
    };
    // The power reads as crimson factor, critical, failed. The factor scales the 20: x 1.25 is 25
    // and x 0.9 is 18. A shield counts as opened only when it was down before and the move did not
    // fail.
    const Case cases[] = {
        {"power 20 on 0 of 30", {}, 0, true, 20, 20, "+20\n Shield!"},
        {"the next hit is capped and opens nothing", {}, 20, false, 10, 30, "+10\n Shield!"},
        {"at the maximum", {}, 30, false, 0, 30, "+0\n Shield!"},
        {"a critical first hit", {1.0f, true, false}, 0, true, 30, 30, "+30\nShield! \nCritical!"},
        {"a crimson factor of 1.25", {1.25f, false, false}, 0, true, 25, 25, "+25\n Shield!"},
        {"a crimson loss weakens it", {0.9f, false, false}, 0, true, 18, 18, "+18\n Shield!"},
        {"a failed move", {1.0f, false, true}, 0, false, 0, 0, "Shield\n Failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseShield move;
        move.shieldPower = 20;
        move.shieldElement = Element::WATER;
        bool isShielded = c.startShield > 0;
        int currShield = c.startShield;
        Element element = Element::FIRE;
        const ShieldRules::RaiseOutcome out =
            ShieldRules::raise(move, c.power, {isShielded, currShield, 30, &element});
        EXPECT_EQ(out.opened, c.opened);
        EXPECT_EQ(out.gain, c.gain);
        EXPECT_EQ(currShield, c.shieldAfter);
        EXPECT_EQ(isShielded, c.shieldAfter > 0);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(element, Element::WATER);
    }
}

TEST(ShieldRules, AnEnemyShieldHasNoElementToTake) {
    BaseShield move;
    move.shieldPower = 15;
    bool isShielded = false;
    int currShield = 0;
    // The element pointer is left out here, so the raise must work without a place to store one.
    const ShieldRules::RaiseOutcome out = ShieldRules::raise(move, {}, {isShielded, currShield, 40});
    EXPECT_TRUE(out.opened && isShielded);
    EXPECT_EQ(currShield, 15);
}

TEST(ShieldRules, AShieldWornToNothingComesDown) {
    struct Case {
        int shield;
        bool down;
        int shieldAfter;
    };
    // A shield driven below zero is set back to 0 as it comes down, so -10 does not carry over
    // into the next raise.
    for (const Case& c : {Case{5, false, 5}, Case{0, true, 0}, Case{-10, true, 0}}) {
        bool isShielded = true;
        int currShield = c.shield;
        EXPECT_EQ(ShieldRules::closeIfSpent({isShielded, currShield, 30}), c.down) << c.shield;
        EXPECT_EQ(isShielded, !c.down) << c.shield;
        EXPECT_EQ(currShield, c.shieldAfter) << c.shield;
    }
}

} // namespace
} // namespace game
