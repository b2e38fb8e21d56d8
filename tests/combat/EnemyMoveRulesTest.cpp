/*
 * Checks the rules behind an enemy's turn as plain functions on values, with no engine or scene:
 * the state that turn and hit points give, the kind of move picked in that state, the list entry
 * taken, and how long an entry rests. The move-type tables pass through expectRows, which expands
 * a compact Row into a Situation and compares the resulting Choice. The roll is an input, so
 * results are repeatable. The selection and cooldown tests build templates in a Moves, which has
 * to outlive the lists pointing into it. Counters live in a separate vector, matched to the move
 * list by position.
 */
#include "combat/EnemyMoveRules.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace game {
namespace {

using namespace EnemyMoveRules;
using AI = EnemyAIstate;
using MT = MoveType;
using ST = SpellType;

// Hit points are judged first: at or below a quarter gives LOWHP, at or below half gives MIDHP,
// and the turn matters only above half. The thresholds are rounded before comparing, so odd maxima
// are where a change of rounding shows up.
TEST(EnemyAIState, FollowsTurnAndHitPointsWithHalvesToEven) {
    struct Case {
        int turn, hp, maxHP;
        AI previous, expected;
    };
    // Rows sit in pairs on both sides of a threshold. With 10 max HP, rounding 2.5 up to 3 would
    // turn the 3 HP row into LOWHP; with 14, cutting 3.5 down to 3 would turn the 4 HP row into
    // MIDHP.
    const Case cases[] = {
        {1, 100, 100, AI::NORMAL, AI::FIRSTTURN},
        {1, 51, 100, AI::NORMAL, AI::FIRSTTURN},
        {1, 50, 100, AI::NORMAL, AI::MIDHP}, // 50 is not above half
        {2, 51, 100, AI::FIRSTTURN, AI::NORMAL},
        {9, 26, 100, AI::NORMAL, AI::MIDHP},
        {9, 25, 100, AI::NORMAL, AI::LOWHP},
        {9, 0, 100, AI::NORMAL, AI::LOWHP},
        // 25 HP: half is 12 (12.5 to even), quarter 6 (6.25).
        {3, 13, 25, AI::FIRSTTURN, AI::NORMAL},
        {3, 12, 25, AI::NORMAL, AI::MIDHP},
        {3, 7, 25, AI::NORMAL, AI::MIDHP},
        {3, 6, 25, AI::NORMAL, AI::LOWHP},
        // 10 HP: quarter 2.5 goes to 2; 14 HP: quarter 3.5 goes to 4.
        {3, 3, 10, AI::NORMAL, AI::MIDHP},
        {3, 2, 10, AI::NORMAL, AI::LOWHP},
        {3, 4, 14, AI::NORMAL, AI::LOWHP},
        // Before the first turn with HP above half, the last state stands.
        {0, 100, 100, AI::LOWHP, AI::LOWHP},
        {0, 100, 100, AI::FIRSTTURN, AI::FIRSTTURN},
        {0, 40, 100, AI::FIRSTTURN, AI::MIDHP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiState(c.turn, c.hp, c.maxHP, c.previous), c.expected)
            << "turn " << c.turn << " hp " << c.hp << "/" << c.maxHP;
}

// What the enemy has off cooldown, written compactly: "S" a shield with room for more points,
// "s" a shield while its points are full, then the types of the available spells:
// B buff, D debuff, X self status, T target status, H healing, A attack spell.
Situation situation(Type type, bool shielded, int roll, MT playerMove, std::string_view moves,
                    bool finisher = false) {
    Situation s;
    s.enemyType = type;
    s.isShielded = shielded;
    s.roll = roll;
    s.playerMove = playerMove;
    // Set before the loop because 's' copies maxShield into currShield. Starting at 10 of 30
    // leaves room for more points, so 'S' has only to mark the shield as available.
    s.maxShield = 30;
    s.currShield = 10;
    s.finishingBlow = finisher;
    for (char c : moves) {
        switch (c) {
        case 'S':
            s.shieldAvailable = true;
            break;
        case 's':
            s.shieldAvailable = true;
            s.currShield = s.maxShield;
            break;
        case 'B':
            // The availability array is indexed by the numeric value of SpellType, hence the cast.
            s.spellTypeAvailable[static_cast<size_t>(ST::BUFF)] = true;
            break;
        case 'D':
            s.spellTypeAvailable[static_cast<size_t>(ST::DEBUFF)] = true;
            break;
        case 'X':
            s.spellTypeAvailable[static_cast<size_t>(ST::SELFSTATUS)] = true;
            break;
        case 'T':
            s.spellTypeAvailable[static_cast<size_t>(ST::TARGETSTATUS)] = true;
            break;
        case 'H':
            s.spellTypeAvailable[static_cast<size_t>(ST::HEALING)] = true;
            break;
        case 'A':
            s.spellTypeAvailable[static_cast<size_t>(ST::ATTACK)] = true;
            break;
        default:
            // Records a failure but carries on, so a mistyped code in a row is reported instead of
            // quietly testing a smaller move set.
            ADD_FAILURE() << "unknown move code " << c;
        }
    }
    return s;
}

constexpr Type OFF = Type::OFFENSIVE;
constexpr Type DEF = Type::DEFENSIVE;
constexpr Type BAL = Type::BALANCED;
constexpr bool SH = true;    // the enemy is shielded
constexpr bool OPEN = false; // it is not
// These name only the move type. A row expecting SPELL therefore asks for a spell without a
// preferred type, while spellOf also names the type that the later spell selection should look
// for.
const Choice ATTACK{MT::ATTACK};
const Choice SHIELD{MT::SHIELD};
const Choice SPELL{MT::SPELL};
Choice spellOf(ST type) {
    return {MT::SPELL, type};
}

// One line of a decision table, filled by position, so the field order has to match the rows. The
// finisher flag comes last with a default so that ordinary rows can leave it out.
struct Row {
    AI state;
    Type type;
    bool shielded;
    int roll;
    MT playerMove;
    const char* moves;
    Choice expected;
    bool finisher = false;
};

// Rebuilds the row as text, because a failure inside expectRows points at the shared check and not
// at the row that caused it.
std::string describe(const Row& r) {
    return std::string(enumName(r.state)) + " " + std::string(enumName(r.type)) +
           (r.shielded ? " shielded" : " open") + " roll " + std::to_string(r.roll) + " player " +
           std::string(enumName(r.playerMove)) + " moves '" + r.moves + "'" + (r.finisher ? " finisher" : "");
}

// Uses a non-fatal check, so one wrong row does not hide the results of the rows after it.
void expectRows(std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        const Choice got =
            moveType(r.state, situation(r.type, r.shielded, r.roll, r.playerMove, r.moves, r.finisher));
        EXPECT_EQ(got, r.expected) << describe(r) << " gave " << enumName(got.moveType) << "/"
                                   << enumName(got.chosenSpellType);
    }
}

// Rolls of 49 and 50 mark the split for defensive and balanced enemies; an offensive one attacks
// at either end. The low branch falls back from spell to shield: a defensive roll of 0 with only
// "S" still raises a shield.
TEST(EnemyMoveType, FirstTurnTable) {
    expectRows({
        {AI::FIRSTTURN, OFF, OPEN, 99, MT::SPELL, "SBDTH", ATTACK},
        {AI::FIRSTTURN, OFF, SH, 0, MT::ATTACK, "SBDTH", ATTACK},
        // Defensive: high rolls look for a shield first, low rolls for a spell.
        {AI::FIRSTTURN, DEF, OPEN, 50, MT::ATTACK, "SD", SHIELD},
        {AI::FIRSTTURN, DEF, OPEN, 50, MT::ATTACK, "sD", SPELL}, // shield points already full
        {AI::FIRSTTURN, DEF, SH, 99, MT::ATTACK, "", ATTACK},
        {AI::FIRSTTURN, DEF, OPEN, 49, MT::ATTACK, "SD", SPELL},
        {AI::FIRSTTURN, DEF, OPEN, 0, MT::ATTACK, "S", SHIELD},
        // Balanced: against an attacker it prefers a target status (high) or a debuff (low).
        {AI::FIRSTTURN, BAL, OPEN, 50, MT::ATTACK, "SDT", spellOf(ST::TARGETSTATUS)},
        {AI::FIRSTTURN, BAL, OPEN, 50, MT::ATTACK, "SD", SPELL},
        {AI::FIRSTTURN, BAL, SH, 50, MT::SHIELD, "ST", SPELL}, // no preference unless the player attacked
        {AI::FIRSTTURN, BAL, OPEN, 49, MT::ATTACK, "SDT", spellOf(ST::DEBUFF)},
        {AI::FIRSTTURN, BAL, OPEN, 0, MT::SPELL, "SDT", SPELL},
        {AI::FIRSTTURN, BAL, OPEN, 0, MT::ATTACK, "S", SHIELD},
        {AI::FIRSTTURN, BAL, OPEN, 99, MT::ATTACK, "s", ATTACK},
    });
}

// An offensive enemy buffs only from roll 75, with a buff ready and a player who did not attack. A
// shielded defensive one, from roll 50, tries a shield with room, then a buff, a target status,
// any spell, and finally an attack. Row order shows this priority: "sBT" gives the buff and "sT"
// the target status.
TEST(EnemyMoveType, NormalTable) {
    expectRows({
        {AI::NORMAL, OFF, OPEN, 75, MT::SPELL, "SB", spellOf(ST::BUFF)},
        {AI::NORMAL, OFF, SH, 99, MT::SHIELD, "SB", spellOf(ST::BUFF)},
        {AI::NORMAL, OFF, OPEN, 75, MT::ATTACK, "SB", ATTACK},
        {AI::NORMAL, OFF, OPEN, 74, MT::SPELL, "SB", ATTACK},
        {AI::NORMAL, OFF, OPEN, 99, MT::SPELL, "SD", ATTACK},
        // Defensive and open: any shield off cooldown, even with its points full.
        {AI::NORMAL, DEF, OPEN, 30, MT::ATTACK, "s", SHIELD},
        {AI::NORMAL, DEF, OPEN, 25, MT::ATTACK, "BH", ATTACK},
        {AI::NORMAL, DEF, OPEN, 24, MT::ATTACK, "S", ATTACK},
        {AI::NORMAL, DEF, SH, 50, MT::ATTACK, "SBT", SHIELD},
        {AI::NORMAL, DEF, SH, 50, MT::ATTACK, "sBT", spellOf(ST::BUFF)},
        {AI::NORMAL, DEF, SH, 50, MT::ATTACK, "sT", spellOf(ST::TARGETSTATUS)},
        {AI::NORMAL, DEF, SH, 99, MT::ATTACK, "sH", SPELL},
        {AI::NORMAL, DEF, SH, 99, MT::ATTACK, "s", ATTACK},
        {AI::NORMAL, DEF, SH, 49, MT::ATTACK, "SB", ATTACK},
        {AI::NORMAL, BAL, OPEN, 15, MT::ATTACK, "S", SHIELD},
        {AI::NORMAL, BAL, OPEN, 15, MT::ATTACK, "sH", SPELL},
        {AI::NORMAL, BAL, OPEN, 14, MT::ATTACK, "SH", ATTACK},
        {AI::NORMAL, BAL, SH, 25, MT::ATTACK, "S", SHIELD},
        {AI::NORMAL, BAL, SH, 99, MT::ATTACK, "sBH", ATTACK}, // no spell in this row
        {AI::NORMAL, BAL, SH, 24, MT::ATTACK, "S", ATTACK},
    });
}

// Several personalities split the roll into bands, and a band that finds nothing attacks instead
// of trying the next one. A shielded offensive enemy at roll 80 with "sB" attacks although a buff
// is ready, while roll 79 with "SB" takes the buff although the shield has room.
TEST(EnemyMoveType, MidHPTable) {
    expectRows({
        {AI::MIDHP, OFF, OPEN, 70, MT::ATTACK, "S", SHIELD},
        {AI::MIDHP, OFF, OPEN, 99, MT::SPELL, "sD", ATTACK},
        {AI::MIDHP, OFF, OPEN, 69, MT::SPELL, "DT", spellOf(ST::DEBUFF)},
        {AI::MIDHP, OFF, OPEN, 40, MT::SHIELD, "TH", spellOf(ST::TARGETSTATUS)},
        {AI::MIDHP, OFF, OPEN, 40, MT::SHIELD, "H", SPELL},
        {AI::MIDHP, OFF, OPEN, 40, MT::SHIELD, "S", ATTACK},
        {AI::MIDHP, OFF, OPEN, 69, MT::ATTACK, "D", ATTACK},
        {AI::MIDHP, OFF, OPEN, 39, MT::SPELL, "SD", ATTACK},
        {AI::MIDHP, OFF, SH, 80, MT::ATTACK, "SB", SHIELD},
        {AI::MIDHP, OFF, SH, 80, MT::ATTACK, "sB", ATTACK},
        {AI::MIDHP, OFF, SH, 79, MT::ATTACK, "SB", spellOf(ST::BUFF)},
        {AI::MIDHP, OFF, SH, 55, MT::ATTACK, "SH", ATTACK},
        {AI::MIDHP, OFF, SH, 54, MT::SPELL, "SB", ATTACK},
        {AI::MIDHP, DEF, OPEN, 25, MT::ATTACK, "SH", SHIELD},
        {AI::MIDHP, DEF, OPEN, 25, MT::ATTACK, "sH", spellOf(ST::HEALING)},
        {AI::MIDHP, DEF, OPEN, 99, MT::ATTACK, "sB", ATTACK},
        {AI::MIDHP, DEF, OPEN, 24, MT::ATTACK, "SH", ATTACK},
        {AI::MIDHP, DEF, SH, 70, MT::ATTACK, "SH", SHIELD},
        {AI::MIDHP, DEF, SH, 70, MT::ATTACK, "sH", ATTACK},
        {AI::MIDHP, DEF, SH, 69, MT::ATTACK, "SH", spellOf(ST::HEALING)},
        {AI::MIDHP, DEF, SH, 30, MT::ATTACK, "SB", SPELL}, // no healing: any spell
        {AI::MIDHP, DEF, SH, 29, MT::ATTACK, "SH", ATTACK},
        {AI::MIDHP, BAL, OPEN, 25, MT::ATTACK, "SB", SHIELD},
        {AI::MIDHP, BAL, OPEN, 99, MT::ATTACK, "sB", ATTACK},
        {AI::MIDHP, BAL, OPEN, 24, MT::ATTACK, "SB", SPELL},
        {AI::MIDHP, BAL, OPEN, 0, MT::ATTACK, "S", ATTACK},
        {AI::MIDHP, BAL, SH, 70, MT::ATTACK, "SB", SHIELD},
        {AI::MIDHP, BAL, SH, 70, MT::ATTACK, "sB", ATTACK},
        {AI::MIDHP, BAL, SH, 69, MT::ATTACK, "SB", SPELL},
        {AI::MIDHP, BAL, SH, 20, MT::ATTACK, "S", ATTACK},
        {AI::MIDHP, BAL, SH, 19, MT::ATTACK, "SB", ATTACK},
    });
}

// Being shielded reverses the priority: an open enemy tries a shield before healing, a shielded
// one healing before more shield points. Other spells are not used as a substitute here, so "sB"
// and "sBD" end in an attack even at roll 99.
TEST(EnemyMoveType, LowHPTable) {
    expectRows({
        {AI::LOWHP, OFF, OPEN, 35, MT::ATTACK, "SH", SHIELD},
        {AI::LOWHP, OFF, OPEN, 35, MT::ATTACK, "sH", spellOf(ST::HEALING)},
        {AI::LOWHP, OFF, OPEN, 99, MT::ATTACK, "sB", ATTACK},
        {AI::LOWHP, OFF, OPEN, 34, MT::ATTACK, "SH", ATTACK},
        {AI::LOWHP, OFF, SH, 75, MT::ATTACK, "SH", spellOf(ST::HEALING)},
        {AI::LOWHP, OFF, SH, 75, MT::ATTACK, "SB", SHIELD},
        {AI::LOWHP, OFF, SH, 74, MT::ATTACK, "SH", ATTACK},
        {AI::LOWHP, DEF, OPEN, 25, MT::ATTACK, "SH", SHIELD},
        {AI::LOWHP, DEF, OPEN, 25, MT::ATTACK, "H", spellOf(ST::HEALING)},
        {AI::LOWHP, DEF, OPEN, 24, MT::ATTACK, "SH", ATTACK},
        {AI::LOWHP, DEF, SH, 50, MT::ATTACK, "SH", spellOf(ST::HEALING)},
        {AI::LOWHP, DEF, SH, 50, MT::ATTACK, "S", SHIELD},
        {AI::LOWHP, DEF, SH, 49, MT::ATTACK, "SH", ATTACK},
        {AI::LOWHP, BAL, OPEN, 50, MT::ATTACK, "SH", SHIELD},
        {AI::LOWHP, BAL, OPEN, 50, MT::ATTACK, "sH", spellOf(ST::HEALING)},
        {AI::LOWHP, BAL, OPEN, 49, MT::ATTACK, "SH", ATTACK},
        {AI::LOWHP, BAL, SH, 50, MT::ATTACK, "SH", spellOf(ST::HEALING)},
        {AI::LOWHP, BAL, SH, 99, MT::ATTACK, "sBD", ATTACK},
        {AI::LOWHP, BAL, SH, 49, MT::ATTACK, "SH", ATTACK},
    });
}

// The finisher rows are chosen so that the tables alone would answer differently: a shield, a
// target status and a shield. The attack can therefore only come from the override.
TEST(EnemyMoveType, FinishingBlowOverridesEveryTableAndUnknownPersonalitiesAttack) {
    expectRows({
        {AI::NORMAL, DEF, SH, 99, MT::ATTACK, "SBT", ATTACK, true},
        {AI::FIRSTTURN, BAL, OPEN, 50, MT::ATTACK, "SDT", ATTACK, true},
        {AI::LOWHP, OFF, OPEN, 99, MT::ATTACK, "SH", ATTACK, true},
    });
    // A value outside the three named personalities. With roll 99 and every kind of move on offer,
    // the attack is not merely the result of having nothing else ready.
    const Type unknown = static_cast<Type>(7);
    for (AI state : {AI::FIRSTTURN, AI::NORMAL, AI::MIDHP, AI::LOWHP})
        EXPECT_EQ(moveType(state, situation(unknown, false, 99, MT::SPELL, "SBDTH")), ATTACK)
            << enumName(state);
}

// A small move set built in place.
struct Moves {
    // Held through unique_ptr so that the returned pointers stay valid when the vector grows and
    // moves its elements.
    std::vector<std::unique_ptr<MoveTemplate>> owned;

    const MoveTemplate* attack(int power, bool pierce = false) {
        auto& m = *owned.emplace_back(std::make_unique<MoveTemplate>());
        // The attack part has to be created before its stats are written. The shield and spell
        // parts are left alone, which is what makes this template an attack; the two builders
        // below work the same way.
        m.attack.emplace();
        m.attack->attackStats.attackPower = power;
        m.attack->attackStats.attackPierce = pierce;
        return &m;
    }
    const MoveTemplate* shield(int power) {
        auto& m = *owned.emplace_back(std::make_unique<MoveTemplate>());
        m.shield.emplace();
        m.shield->shieldStats.shieldPower = power;
        return &m;
    }
    const MoveTemplate* spell(ST type) {
        auto& m = *owned.emplace_back(std::make_unique<MoveTemplate>());
        m.spell.emplace();
        m.spell->spellStats.spellType = type;
        return &m;
    }
};

// The expected value is a position in the list, not a power. Against a shield, piercing comes
// before strength: with the 9-power entry resting, the piercing 6 at position 2 beats the 12 at
// position 3. Only when both piercing entries rest does the 12 win.
TEST(EnemyMoveSelection, AttackIsTheStrongestAvailablePiercingOneAgainstAShield) {
    Moves m;
    const std::vector<enemyMoves> list = {
        {nullptr, 0},      {m.attack(8), 0},  {m.attack(6, true), 0},
        {m.attack(12), 0}, {m.attack(12), 0}, {m.attack(9, true), 0},
    };
    struct Case {
        std::vector<int> counters;
        bool playerShielded;
        std::optional<size_t> expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, false, 3}, // ties go to the earlier entry
        {{0, 0, 0, 0, 0, 0}, true, 5},
        {{0, 0, 0, 0, 0, 2}, true, 2},
        {{0, 0, 1, 0, 0, 2}, true, 3}, // no piercing attack ready: the strongest
        {{0, 0, 0, 1, 0, 0}, false, 4},
        {{0, 1, 1, 1, 1, 1}, false, std::nullopt}, // the empty entry never counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectAttack(list, c.counters, c.playerShielded), c.expected)
            << "shielded " << c.playerShielded << " counters " << ::testing::PrintToString(c.counters);
}

// Resting entries drop out one by one: position 1 wins the tie at 20, position 2 takes over when 1
// rests, then the 10 at position 0, and nothing is left once all three rest.
TEST(EnemyMoveSelection, ShieldIsTheStrongestAvailableEarlierOnTies) {
    Moves m;
    const std::vector<enemyMoves> list = {{m.shield(10), 0}, {m.shield(20), 0}, {m.shield(20), 0}};
    EXPECT_EQ(selectShield(list, {0, 0, 0}), 1u);
    EXPECT_EQ(selectShield(list, {0, 3, 0}), 2u);
    EXPECT_EQ(selectShield(list, {0, 3, 3}), 0u);
    EXPECT_EQ(selectShield(list, {1, 1, 1}), std::nullopt);
}

// The chosen type is a wish, not a condition. If no ready spell has it, the first ready entry is
// taken: DEBUFF with position 1 resting gives position 0, an attack spell. An empty result means
// that every spell rests.
TEST(EnemyMoveSelection, SpellPrefersTheChosenTypeElseTheFirstAvailable) {
    Moves m;
    const std::vector<enemyMoves> list = {
        {m.spell(ST::ATTACK), 0}, {m.spell(ST::DEBUFF), 0}, {m.spell(ST::BUFF), 0}, {m.spell(ST::BUFF), 0}};
    struct Case {
        ST chosen;
        std::vector<int> counters;
        std::optional<size_t> expected;
    };
    const Case cases[] = {
        {ST::BUFF, {0, 0, 0, 0}, 2},
        {ST::BUFF, {0, 0, 1, 0}, 3},
        {ST::HEALING, {0, 0, 0, 0}, 0},
        {ST::HEALING, {1, 0, 0, 0}, 1},
        {ST::NONE, {0, 0, 0, 0}, 0},
        {ST::DEBUFF, {0, 2, 0, 0}, 0},
        {ST::BUFF, {1, 1, 1, 1}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectSpell(list, c.counters, c.chosen), c.expected)
            << enumName(c.chosen) << " " << ::testing::PrintToString(c.counters);
}

// Use sets a counter to one more than the cooldown, because the countdown at the start of the next
// turn comes before the next choice. For cooldown 2, used on turn 1, the counter goes 3, 2, 1, 0
// and the move is back on turn 4.
TEST(EnemyMoveCooldowns, AMoveRestsItsCooldownInEnemyTurnsAfterUse) {
    Moves m;
    const std::vector<enemyMoves> list = {
        {m.attack(5), 2},       // used on enemy turn 1
        {m.attack(5), 0},       // used every turn
        {m.attack(5), 2, true}, // starts resting
        {nullptr, 3, true},     // an empty entry keeps its counter
    };
    // Entries flagged to start resting begin at their plain cooldown, without the extra one: the
    // third entry goes 2, 1, 0 and is ready on turn 2. Unflagged entries begin at 0.
    std::vector<int> counters = startingCounters(list);
    EXPECT_EQ(counters, (std::vector<int>{0, 0, 2, 3}));

    std::vector<std::vector<bool>> availableByTurn;
    for (int turn = 1; turn <= 5; ++turn) {
        // The order matters: count down, note what is ready, then use. Noting after the use would
        // show the moves just spent as resting on the very turn they were available.
        coolDown(list, counters);
        availableByTurn.push_back({available(list, counters, 0), available(list, counters, 1),
                                   available(list, counters, 2), available(list, counters, 3)});
        // Resting an entry again while it is still counting down would set its counter back each
        // turn, and it would never return.
        if (available(list, counters, 0))
            rest(list, counters, 0);
        // With cooldown 0 the counter is back at 0 after the next countdown, so use on every turn
        // never makes it unavailable.
        rest(list, counters, 1);
    }
    const std::vector<std::vector<bool>> expected = {
        {true, true, false, false}, // turn 1: the first attack is used
        {false, true, true, false}, {false, true, true, false},
        {true, true, true, false}, // turn 4: ready again
        {false, true, true, false},
    };
    EXPECT_EQ(availableByTurn, expected);
    // Five countdowns have passed, yet the empty entry still holds its starting 3.
    EXPECT_EQ(counters[3], 3);
}

} // namespace
} // namespace game
