/*
 * Pins down the starting values of the combat records, the link between accessors and fields, and
 * the names and numbers of the enumerations. These are plain value checks that need no scene or
 * files.
 */
#include "combat/AttackStats.h"
#include "combat/EnemyStats.h"
#include "combat/Enumerations.h"
#include "combat/PlayerStats.h"
#include "combat/ShieldStats.h"
#include "combat/SpellStats.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Records, FreshMoveRecordsNeedHalfTheirNotesAndStatRecordsCapAtThirty) {
    EXPECT_EQ(BaseAttack{}.minSuccessRequirement, 0.5f);
    EXPECT_EQ(BaseShield{}.minSuccessRequirement, 0.5f);
    EXPECT_EQ(BaseSpell{}.minSuccessRequirement, 0.5f);
    EXPECT_EQ(PlayerStats{}.maxLevel, 30);
    EXPECT_EQ(EnemyStats{}.maxLevel, 30);
    // Everything else waits for the template's values.
    EXPECT_EQ(PlayerStats{}.level, 0);
    EXPECT_EQ(PlayerStats{}.strMod, 0.0f);
    EXPECT_FALSE(EnemyStats{}.isShielded);
}

// The accessors are overloads: with an argument they write, without one they read. Checking the
// public fields after writing, and the accessors after a direct change, shows that both use the
// same storage.
TEST(Records, AttackAccessorsReadAndWriteTheirOwnField) {
    BaseAttack a;
    a.AttackName("Slash");
    a.AttackPower(12);
    a.AttackPierce(true);
    a.AttackCost(5);
    EXPECT_EQ(a.attackName, "Slash");
    EXPECT_EQ(a.attackPower, 12);
    EXPECT_TRUE(a.attackPierce);
    EXPECT_EQ(a.attackCost, 5);
    a.attackPower = 3;
    EXPECT_EQ(a.AttackPower(), 3);
    EXPECT_EQ(a.AttackCost(), 5);
}

// Content and saves name values by these numbers and names.
template <class E> void expectNamesRoundTrip() {
    // The position in the names table is taken as the value, so the names must stand in the order
    // of the values, from 0 and without gaps.
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        const auto value = static_cast<E>(i);
        EXPECT_EQ(enumFromName<E>(enumName(value)), value) << EnumNames<E>::names[i];
    }
}

TEST(Enumerations, NamesMatchValues) {
    expectNamesRoundTrip<Element>();
    expectNamesRoundTrip<SpellType>();
    expectNamesRoundTrip<ItemType>();
    expectNamesRoundTrip<StatusCondition>();
    expectNamesRoundTrip<Type>();
    expectNamesRoundTrip<ExpYield>();
    expectNamesRoundTrip<MoveStates>();
    expectNamesRoundTrip<MoveType>();
    expectNamesRoundTrip<EnemyAIstate>();

    EXPECT_EQ(static_cast<int>(Element::WIND), 7);
    EXPECT_EQ(static_cast<int>(SpellType::NONE), 6);
    EXPECT_EQ(static_cast<int>(StatusCondition::BERSERK), 3);
    EXPECT_EQ(enumFromName<Element>("DARKNESS"), Element::DARKNESS);
    // Lookup is exact, including letter case; a name that is not found gives nullopt, not a
    // default value.
    EXPECT_EQ(enumFromName<Element>("fire"), std::nullopt);
    EXPECT_EQ(enumFromName<Element>(""), std::nullopt);
    // One past the last element, WIND at 7, and one below the first: both give an empty name
    // instead of reading outside the table.
    EXPECT_EQ(enumName(static_cast<Element>(8)), "");
    EXPECT_EQ(enumName(static_cast<Element>(-1)), "");
}

} // namespace
} // namespace game
