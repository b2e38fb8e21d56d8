#include "battle/BattleScene.h"

namespace battletest {
namespace {

using game::MoveType;

// The rhythm stage's part, as the player's figure sees it: the move is engaged, then counted notes
// fire "Execute", and the end of the stage fires "Return".
void engage(BattleScene& s, MoveType kind) {
    s.combat().currentMoveType = kind;
    s.playerAnim().setTrigger("EngageMove");
    s.run.runSeconds(0.4);
}

void execute(BattleScene& s) {
    s.playerAnim().resetTrigger("Execute");
    s.playerAnim().setTrigger("Execute");
    s.run.runSeconds(0.6);
}

TEST(FigureAnimation, EngagingRaisesTheFlagOfTheChosenKindAndEachExecuteStrikesWithIt) {
    struct Case {
        MoveType kind;
        const char* strike;
    };
    for (const Case c :
         {Case{MoveType::ATTACK, "Strike"}, Case{MoveType::SHIELD, "Guard"}, Case{MoveType::SPELL, "Cast"}}) {
        SCOPED_TRACE(c.strike);
        BattleScene s(Cast::Game);
        s.loadToPlayerTurn();
        s.carrySpell("Mend");
        s.player().currHP = 150;
        s.enemy().currHP = s.enemy().maxHP = 500;
        engage(s, c.kind);
        game::PlayerStateManager& p = s.playerUnit();
        EXPECT_EQ(p.attack, c.kind == MoveType::ATTACK);
        EXPECT_EQ(p.defend, c.kind == MoveType::SHIELD);
        EXPECT_EQ(p.spell, c.kind == MoveType::SPELL);
        EXPECT_EQ(s.playerAnim().currentState(), "Ready");

        s.playerAnim().setTrigger("Execute");
        ASSERT_TRUE(s.run.runUntil([&] { return s.playerAnim().currentState() == c.strike; }, 5));
        if (c.kind == MoveType::ATTACK) {
            // The strike's hit frame: the damage and the slash over the enemy come together.
            ASSERT_TRUE(s.run.runUntil([&] { return s.enemy().currHP < 500; }, 30));
            EXPECT_NE(s.engine().findWithTag("Slash FX"), nullptr);
        }
        s.run.runSeconds(0.6);
        EXPECT_EQ(s.playerAnim().currentState(), "Charge");
        switch (c.kind) {
        case MoveType::ATTACK:
            EXPECT_EQ(s.enemy().currHP, 470);
            break;
        case MoveType::SHIELD:
            EXPECT_EQ(s.player().currShield, 20);
            break;
        default:
            EXPECT_EQ(s.player().currHP, 170);
            break;
        }
        EXPECT_EQ(p.moveState, game::MoveStates::CHAIN);
        execute(s);
        EXPECT_TRUE(s.enemy().currHP < 470 || c.kind != MoveType::ATTACK) << "a chain hit";

        s.state().playerStateManager.updateTurn = false;
        s.playerAnim().setTrigger("Return");
        s.run.runSeconds(0.6);
        EXPECT_EQ(s.playerAnim().currentState(), "Idle");
        EXPECT_FALSE(p.attack || p.defend || p.spell);
        EXPECT_TRUE(s.state().playerStateManager.updateTurn);
    }
}

TEST(FigureAnimation, AMoveWhoseNotesLostCrimsonBeforeItStruckFailsForTheWholeMove) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.turn().currCrimsonGauge = 10;
    engage(s, MoveType::ATTACK);
    EXPECT_EQ(s.turn().prevTurnCrimsonGauge, 10);
    // A miss (-3) and a great (+1): the move is 2 down when its minimum is reached.
    s.turn().currCrimsonGauge = 8;
    s.run.runFrames(1);
    EXPECT_TRUE(s.combat().missMove);
    s.clearTexts();
    execute(s);
    EXPECT_EQ(s.enemy().currHP, 60) << "the strike misses";
    EXPECT_EQ(s.textLines(), std::vector<std::string>{"Miss!"});
    // Later notes win the crimson back, but the move stays failed.
    s.turn().currCrimsonGauge = 14;
    execute(s);
    EXPECT_EQ(s.enemy().currHP, 60);
    s.playerAnim().setTrigger("Return");
    s.run.runSeconds(0.6);
    EXPECT_FALSE(s.combat().missMove);

    // The next move starts even, and its crimson gain strengthens it.
    engage(s, MoveType::SHIELD);
    s.turn().currCrimsonGauge += 10; // F = 1.1: 20 x 1.1 = 22
    execute(s);
    EXPECT_FALSE(s.combat().missMove);
    EXPECT_EQ(s.player().currShield, 22);
    EXPECT_EQ(s.player().crimsonGauge, 24) << "the record follows the gauge the notes fill";
    EXPECT_EQ(s.textOf(s.gui().crimsonGUI, 2), "24");
}

TEST(FigureAnimation, ACriticalStrikeCountsOnceAndEndsThePlayersTurn) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().currHP = s.enemy().maxHP = 500;
    engage(s, MoveType::ATTACK);
    s.combat().criticalMove = true;
    s.playerUnit().moveState = game::MoveStates::CRIT;
    s.playerAnim().setTrigger("Crit");
    ASSERT_TRUE(s.run.runUntil([&] { return s.playerAnim().currentState() == "CritStrike"; }, 5));
    s.run.runSeconds(1.2);
    EXPECT_EQ(s.enemy().currHP, 455); // 30 x 1.5
    EXPECT_FALSE(s.combat().criticalMove);
    EXPECT_EQ(s.playerAnim().currentState(), "Ready");
}

TEST(FigureAnimation, TheVictoryPoseAndTheFall) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.playerUnit().perform = true;
    s.run.runFrames(3);
    EXPECT_EQ(s.playerAnim().currentState(), "Victory");
    s.playerUnit().perform = false;
    s.run.runFrames(3);
    EXPECT_EQ(s.playerAnim().currentState(), "Idle");
    s.enemy().currHP = 0;
    s.run.runFrames(3);
    EXPECT_EQ(s.enemyAnim().currentState(), "Dead");
    EXPECT_TRUE(s.enemyUnit().dead);
}

} // namespace
} // namespace battletest
