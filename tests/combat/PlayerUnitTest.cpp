/*
 * Runs the player unit's actions (hits, status turns, shields, spells and items) in a battle scene
 * and compares the records, the GUI and the floating texts with worked numbers. Each scene is
 * first brought to the player's turn; the test then picks a move, adjusts the records and calls
 * the unit directly. What a hit does depends on state left by the one before, namely moveState,
 * criticalMove and totalDamage, so tests reset moveState where a new move should begin. Shields
 * and spells need BeginMove() first, because they fail by the crimson lost after it. Items run as
 * timed routines, so their tests advance the scene's clock.
 */
#include "battle/BattleScene.h"

#include <functional>

namespace battletest {
namespace {

using game::MoveStates;
using game::MoveType;
using game::StatusCondition;

// A hit of the player's chosen attack, with the scene at the player's turn.
struct HitCase {
    const char* what;
    int attackId; // 0 Strike (30 against defence 0), 1 Lance (30, pierces)
    std::function<void(BattleScene&)> setUp;
    // The enemy's values expected after the hit; it starts with 60 hit points.
    int enemyHP, enemyShield;
    bool enemyShielded;
    std::vector<std::string> texts;
    // Counts hit points taken, not shield points: 30 on a shield of 20 gives a total of 10.
    int totalDamage;
};

TEST(PlayerHit, SplitsBetweenTheEnemyShieldAndItsHitPoints) {
    // The plain hit takes 30 of 60. The critical one deals 30 x 1.5 = 45 and leaves 15. A combo of
    // three changes the text but not the damage.
    const HitCase cases[] = {
        {"an open enemy", 0, [](BattleScene&) {}, 30, 0, false, {"30"}, 30},
        {"30 on 20 shield points: the shield breaks and 10 passes",
         0,
         [](BattleScene& s) {
             // The shield takes 20 of the 30 and comes down; the other 10 leave 60 - 10 = 50 hit
             // points. The hit-point text is listed before the shield text.
             s.enemy().isShielded = true;
             s.enemy().currShield = 20;
         },
         50,
         0,
         false,
         {"10", "-20 Shield!"},
         10},
        {"a pierce leaves the shield and takes hit points",
         1,
         [](BattleScene& s) {
             // Lance passes the shield by: all 30 come off the hit points, 60 to 30, and the 20
             // shield points stay up.
             s.enemy().isShielded = true;
             s.enemy().currShield = 20;
         },
         30,
         20,
         true,
         {"30", "Armour\nPierce!"},
         30},
        {"a pierce takes no more than the hit points left",
         1,
         [](BattleScene& s) {
             s.enemy().isShielded = true;
             s.enemy().currShield = 20;
             // Fewer hit points than the 30 dealt, so the damage, the text and the total are all
             // cut to 12.
             s.enemy().currHP = 12;
         },
         0,
         20,
         true,
         {"12", "Armour\nPierce!"},
         12},
        {"a negative hit on a shield counts as nothing",
         0,
         [](BattleScene& s) {
             s.enemy().isShielded = true;
             s.enemy().currShield = 20;
             // 30 against defence 50 would be -20. It counts as 0, so the shield stays at 20
             // instead of growing.
             s.enemy().currDef = 50;
         },
         60,
         20,
         true,
         {"0", "-0 Shield!"},
         0},
        {"a critical first hit",
         0,
         [](BattleScene& s) { s.combat().criticalMove = true; },
         15,
         0,
         false,
         {"45\n Critical!"},
         45},
        {"a combo of three",
         0,
         [](BattleScene& s) { s.playerUnit().comboCount = 3; },
         30,
         0,
         false,
         {"30\n 3 hit Combo!"},
         30},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        BattleScene s(Cast::Game);
        s.loadToPlayerTurn();
        s.combat().currentMoveType = MoveType::ATTACK;
        s.combat().selectedAttackId = c.attackId;
        // Runs after the scene has loaded, so its changes lie on top of the state at the player's
        // turn.
        c.setUp(s);
        // Drops texts shown so far, so that the list compared below holds just those of this hit.
        s.clearTexts();
        s.playerUnit().DoDamage();
        EXPECT_EQ(s.enemy().currHP, c.enemyHP);
        EXPECT_EQ(s.enemy().currShield, c.enemyShield);
        EXPECT_EQ(s.enemy().isShielded, c.enemyShielded);
        // Fails only if the visual is still up on an enemy that has no shield. The setups write
        // the shield into the record without raising the visual, so a shielded enemy with its
        // visual down is accepted.
        EXPECT_EQ(s.enemyUnit().shield->activeSelf(), c.enemyShielded && s.enemyUnit().shield->activeSelf());
        EXPECT_EQ(s.textLines(), c.texts);
        EXPECT_EQ(s.playerUnit().totalDamage, c.totalDamage);
        EXPECT_EQ(s.textOf(s.gui().enemyGUI, 6), std::to_string(c.enemyHP) + "/60");
    }
}

TEST(PlayerHit, ACriticalMoveIsCriticalOnlyOnItsFirstHitAndTheTotalGrows) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.combat().currentMoveType = MoveType::ATTACK;
    s.combat().criticalMove = true;
    // In this state later hits stay full rather than becoming chain hits: 45 for the critical one,
    // then 30, which makes the total of 75.
    s.playerUnit().moveState = MoveStates::CRIT;
    // Enough hit points for both hits to land in full; with 60 the second would be cut to the 15
    // left.
    s.enemy().currHP = s.enemy().maxHP = 500;
    s.playerUnit().DoDamage();
    // The first hit uses up the critical flag but leaves moveState as it was.
    EXPECT_FALSE(s.combat().criticalMove);
    EXPECT_EQ(s.playerUnit().moveState, MoveStates::CRIT);
    s.playerUnit().DoDamage();
    // One damage text is reused: the running total, no longer critical.
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"75"});
    EXPECT_EQ(s.enemy().currHP, 425);
}

TEST(PlayerHit, TheDamageTextIsRedWhenEffectiveYellowWhenResistedAndWhiteOtherwise) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.combat().currentMoveType = MoveType::ATTACK;
    s.enemy().currHP = s.enemy().maxHP = 500;
    // The selected attack is of wind, so the colour depends on the enemy's element alone.
    const std::pair<game::Element, engine::Color> cases[] = {
        {game::Element::NATURE, game::FloatingText::red}, // wind is strong against nature
        {game::Element::FIRE, game::FloatingText::white},
        {game::Element::WIND, game::FloatingText::yellow},
        {game::Element::ICE, game::FloatingText::white},
    };
    for (auto [element, colour] : cases) {
        s.enemy().enemyElement = element;
        // The hit before has left the state at CHAIN; without this the later cases would be chain
        // hits.
        s.playerUnit().moveState = MoveStates::NORMAL;
        s.playerUnit().DoDamage();
        // One text serves all four hits, so its colour has to be set anew each time and not just
        // when the text is made.
        ASSERT_EQ(s.texts().size(), 1u);
        EXPECT_EQ(s.texts()[0]->label()->color, colour) << game::enumName(element);
    }
}

TEST(PlayerHit, TheFirstHitOfAMoveIsFullAndLaterOnesAreChainHits) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.combat().currentMoveType = MoveType::ATTACK;
    s.enemy().currHP = s.enemy().maxHP = 500;
    s.playerUnit().DoDamage();
    // A normal move turns to chain hits after its first hit, unlike a critical one, whose state
    // stays CRIT.
    EXPECT_EQ(s.playerUnit().moveState, MoveStates::CHAIN);
    EXPECT_EQ(s.enemy().currHP, 470);
    // A stage of 3 notes: 30 / (0.5 x 3) = 20 a chain hit.
    s.spawner().numberOfNotes = 3;
    s.playerUnit().DoDamage();
    EXPECT_EQ(s.enemy().currHP, 450);
    // The total covers both hits of the move, 30 + 20.
    EXPECT_EQ(s.playerUnit().totalDamage, 50);
}

TEST(PlayerHit, BerserkRecoilCostsAQuarterAtLeastOneForAttacksAndNoneForASmallSpellHit) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.player().playerStatus = StatusCondition::BERSERK;
    s.combat().currentMoveType = MoveType::ATTACK;
    // Berserk makes 20 + 10 into 45; recoil nearest(11.25) = 11.
    s.playerUnit().DoDamage();
    // The player starts at 200, so a recoil of 11 leaves 189.
    EXPECT_EQ(s.player().currHP, 189);
    // An attack hit of 2 ((30 - 29) x 1.5 to even) still costs 1.
    s.enemy().currHP = 60;
    // Leaves 1 of the 30, which berserk and rounding make 2. A quarter of that is 0.5, which would
    // round to nothing, so the minimum of 1 decides the recoil.
    s.enemy().currDef = 29;
    s.playerUnit().moveState = MoveStates::NORMAL;
    s.playerUnit().DoDamage();
    EXPECT_EQ(s.enemy().currHP, 58);
    EXPECT_EQ(s.player().currHP, 188);
    // An attack-spell hit of 1 costs nothing: Spark's 12 less resistance 11, x1.5 berserk is 2, shared as a
    // chain hit over 4 notes is 1.
    s.combat().currentMoveType = MoveType::SPELL;
    s.combat().selectedSpellId = 0;
    s.enemy().currRes = 11;
    s.spawner().numberOfNotes = 4;
    // The spell hit is shared over the notes even from NORMAL: 2 / (0.5 x 4) = 1. Its quarter
    // rounds to 0 and spells have no minimum, so the player stays at 188.
    s.playerUnit().moveState = MoveStates::NORMAL;
    s.playerUnit().DoSpellDamage();
    EXPECT_EQ(s.enemy().currHP, 57);
    EXPECT_EQ(s.player().currHP, 188);
}

// An attack spell's damage text goes with its own timer; a later attack shows its damage on a new one.
TEST(PlayerHit, AnAttackAfterAnAttackSpellsTextHasGoneShowsItsDamage) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.combat().currentMoveType = MoveType::SPELL;
    s.combat().selectedSpellId = 0;
    s.spawner().numberOfNotes = 4;
    s.playerUnit().DoSpellDamage();
    ASSERT_FALSE(s.texts().empty());
    // Long enough for the spell's text to disappear, so the attack cannot write into a text that
    // is still showing.
    s.run.runSeconds(3.0);
    ASSERT_TRUE(s.texts().empty());

    s.combat().currentMoveType = MoveType::ATTACK;
    s.playerUnit().moveState = MoveStates::NORMAL;
    s.playerUnit().DoDamage();
    ASSERT_GT(s.playerUnit().totalDamage, 0);
    // The text shows the running total, so the expected string is built from totalDamage and not
    // from the last hit.
    EXPECT_TRUE(s.showsText(std::to_string(s.playerUnit().totalDamage)))
        << testing::PrintToString(s.textLines());
}

TEST(PlayerStatus, PoisonDoublesEachTurnWhileTurnsRemainAndBurnTakesATenth) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.player().playerStatus = StatusCondition::POISONED;
    // Each call uses up one turn, so three calls bring the count to 0.
    s.turn().playerStatusTurnCount = 3;
    std::vector<int> lost;
    for (int turn = 0; turn < 3; ++turn) {
        const int before = s.player().currHP;
        s.clearTexts();
        s.playerUnit().HandleStatusTurns();
        lost.push_back(before - s.player().currHP);
        ASSERT_EQ(s.texts().size(), 1u);
        EXPECT_EQ(s.texts()[0]->text(), "Poisoned!\n" + std::to_string(lost.back()));
        EXPECT_EQ(s.texts()[0]->label()->color, game::FloatingText::green);
    }
    // Starts at 2.5 % of 200, which is 5, and doubles: 5 + 10 + 20 = 35, leaving 165.
    EXPECT_EQ(lost, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(s.turn().playerStatusTurnCount, 0);
    EXPECT_EQ(s.textOf(s.gui().playerGUI, 6), "165/200");

    s.player().playerStatus = StatusCondition::BURNED;
    s.clearTexts();
    s.playerUnit().HandleStatusTurns();
    // A tenth of the maximum of 200, not of the 165 left: 165 - 20 = 145.
    EXPECT_EQ(s.player().currHP, 145);
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"Burned!\n20"});
    // The doubling has been undone by now, so a new poisoning would begin at 2.5 % again.
    EXPECT_FLOAT_EQ(s.state().playerStateManager.playerPoisonDmgPercent, 2.5f);
}

TEST(PlayerShield, TopsUpToTheMaximumAndKeepsItsElementWhenItFails) {
    struct Case {
        const char* what;
        bool critical, failed;
        int startShield;
        int shieldAfter;
        const char* text;
    };
    // With power 20 and a maximum of 30, a shield already at 20 has room for just 10 more. A
    // critical raise is 20 x 1.5 = 30, which fills it exactly.
    const Case cases[] = {
        {"power 20 on 0 of 30", false, false, 0, 20, "+20\n Shield!"},
        {"the next hit of the move is capped", false, false, 20, 30, "+10\n Shield!"},
        {"a critical first hit", true, false, 0, 30, "+30\nShield! \nCritical!"},
        {"a failed shield", false, true, 0, 0, "Shield\n Failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleScene s(Cast::Game);
        s.loadToPlayerTurn();
        s.combat().currentMoveType = MoveType::SHIELD;
        s.player().playerShieldElement = game::Element::FIRE;
        s.player().currShield = c.startShield;
        s.player().isShielded = c.startShield > 0;
        s.combat().criticalMove = c.critical;
        // A failure follows the crimson the move lost before its first strike.
        s.playerUnit().BeginMove();
        // Has to come after BeginMove(): crimson lost from that point on is what makes the move
        // fail.
        if (c.failed)
            s.turn().currCrimsonGauge -= 3;
        s.clearTexts();
        s.playerUnit().CreateShield();
        EXPECT_EQ(s.player().currShield, c.shieldAfter);
        EXPECT_EQ(s.player().isShielded, c.shieldAfter > 0);
        // Raised by the first hit; a shield already up keeps its visual as the turn start left it.
        if (c.startShield == 0) {
            EXPECT_EQ(s.playerUnit().shield->activeSelf(), c.shieldAfter > 0);
        }
        // The shield started as FIRE. It takes the move's WATER in each case, the failed one
        // included.
        EXPECT_EQ(s.player().playerShieldElement, game::Element::WATER);
        EXPECT_EQ(s.textLines(), std::vector<std::string>{c.text});
    }
}

// A spell of the fixture's list, cast at the player's turn.
struct SpellCase {
    const char* what;
    const char* spell;
    std::function<void(BattleScene&)> setUp;
    const char* text;
    std::function<void(BattleScene&)> check;
};

TEST(PlayerSpell, EachKindWithMagicResistanceAndItsFailures) {
    // Magic 3 lifts the buff from 0.2 to 0.3, so the modifier goes from 1 to 1.3. Resistance works
    // the other way: 6 is enough to use up a debuff of 0.2, and a spell with nothing left reports
    // a failure and leaves the target alone.
    const SpellCase cases[] = {
        {"a strength buff of 0.2 by magic 3", "Empower", [](BattleScene& s) { s.player().currMag = 3; },
         "Strength 1.3x", [](BattleScene& s) { EXPECT_FLOAT_EQ(s.player().strMod, 1.3f); }},
        {"a debuff of 0.2 on resistance 6 by magic 0", "Sap", [](BattleScene& s) { s.enemy().currRes = 6; },
         "Spell\n Failed!", [](BattleScene& s) { EXPECT_FLOAT_EQ(s.enemy().strMod, 1.0f); }},
        {"a debuff of 0.2 that lands", "Sap", [](BattleScene&) {}, "Strength 0.8x",
         [](BattleScene& s) { EXPECT_FLOAT_EQ(s.enemy().strMod, 0.8f); }},
        {"a target status resisted by 20", "Toxin", [](BattleScene& s) { s.enemy().currRes = 20; },
         "Spell\n Failed!",
         [](BattleScene& s) {
             EXPECT_EQ(s.enemy().enemyStatus, StatusCondition::NONE);
             EXPECT_EQ(s.turn().enemyStatusTurnCount, 0);
         }},
        {"a target status adds to the turns left", "Toxin",
         [](BattleScene& s) { s.turn().enemyStatusTurnCount = 2; }, "Poisoned for \n5 turns!",
         [](BattleScene& s) {
             // Toxin's 3 turns are added to the 2 already counted, which gives the 5 in the text.
             EXPECT_EQ(s.enemy().enemyStatus, StatusCondition::POISONED);
             EXPECT_TRUE(s.gui().enemyGUI->child(8)->activeSelf());
         }},
        {"a self status", "Frenzy", [](BattleScene&) {}, "Berserk for \n2 turns!",
         [](BattleScene& s) {
             EXPECT_EQ(s.player().playerStatus, StatusCondition::BERSERK);
             EXPECT_TRUE(s.gui().playerGUI->child(8)->activeSelf());
         }},
        {"a heal at full hit points", "Mend", [](BattleScene&) {}, "Healed by 0",
         [](BattleScene& s) { EXPECT_EQ(s.player().currHP, 200); }},
        {"a heal", "Mend", [](BattleScene& s) { s.player().currHP = 150; }, "Healed by 20",
         [](BattleScene& s) { EXPECT_EQ(s.player().currHP, 170); }},
        {"a critical heal", "Mend",
         [](BattleScene& s) {
             // Mend heals 20, and 20 x 1.5 = 30 when critical, so 150 becomes 180.
             s.player().currHP = 150;
             s.combat().criticalMove = true;
         },
         "Critical! \nHealed by 30", [](BattleScene& s) { EXPECT_EQ(s.player().currHP, 180); }},
        {"a failed spell", "Mend",
         [](BattleScene& s) {
             s.player().currHP = 150;
             // Losing a single point after the move began is enough: nothing is healed.
             s.turn().currCrimsonGauge -= 1;
         },
         "Spell\n Failed!", [](BattleScene& s) { EXPECT_EQ(s.player().currHP, 150); }},
    };
    for (const SpellCase& c : cases) {
        SCOPED_TRACE(c.what);
        BattleScene s(Cast::Game);
        s.loadToPlayerTurn();
        s.combat().currentMoveType = MoveType::SPELL;
        s.carrySpell(c.spell);
        // Called before setUp, so that the case which lowers the crimson gauge does so after the
        // move has begun.
        s.playerUnit().BeginMove();
        c.setUp(s);
        s.clearTexts();
        s.playerUnit().doSpell();
        EXPECT_EQ(s.textLines(), std::vector<std::string>{c.text});
        c.check(s);
    }
}

TEST(PlayerItem, IsUsedAfterHalfASecondAndTheTurnReturnsTwoSecondsLater) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.player().currHP = 100;
    s.combat().selectedItemId = 0;
    s.moves().ChooseItem(0);
    ASSERT_TRUE(s.inState(s.battle().m_useItemState));
    const double start = s.now();
    // Stops at the first change of hit points, so the time passed is the delay before the item
    // takes effect.
    ASSERT_TRUE(s.run.runUntil([&] { return s.player().currHP != 100; }, 100));
    EXPECT_NEAR(s.now() - start, 0.5, 0.02);
    EXPECT_EQ(s.player().currHP, 160); // 30 % of 200
    EXPECT_TRUE(s.showsText("Healed by 60"));
    s.untilState(s.battle().m_playerTurnState.get());
    // Measured from the same start: 0.5 seconds until the effect and 2 more until the turn comes
    // back.
    EXPECT_NEAR(s.now() - start, 2.5, 0.02);
    EXPECT_TRUE(s.battle().toCrimsonDecrease);
}

TEST(PlayerItem, BuffAndManaItems) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.combat().selectedItemId = 1;
    // Starts the routine directly, without going through ChooseItem(), so just the item's effect
    // is tested.
    s.battle().startRoutine(s.playerUnit().UseItem());
    s.run.runSeconds(0.6);
    EXPECT_FLOAT_EQ(s.player().strMod, 1.2f);
    EXPECT_TRUE(s.showsText("Strength 1.2x"));
    // With the 0.6 above this makes 2.6 seconds, past the 2.5 an item takes, so the first routine
    // is over before the next one starts.
    s.run.runSeconds(2.0);
    s.player().currMP = 10;
    s.combat().selectedItemId = 2;
    s.battle().startRoutine(s.playerUnit().UseItem());
    s.run.runSeconds(0.6);
    // 10 + 50 = 60.
    EXPECT_EQ(s.player().currMP, 60);
    EXPECT_TRUE(s.showsText("Regenerated 50\n mana!"));
}

} // namespace
} // namespace battletest
