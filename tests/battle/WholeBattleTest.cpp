#include "BattleScene.h"
#include "combat/DamageFormulas.h"
#include "world/DataSaveManager.h"

namespace battletest {
namespace {

// A whole battle, with nothing called by hand: the player presses the screen's buttons and taps the
// rhythm stage's notes; the figures' animations apply every move; the enemies choose for themselves.
TEST(WholeBattle, TwoEnemiesFallToPerfectlyPlayedAttacksAndTheVictoryIsSaved) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    const game::PlayerStats& player = s.player();

    // Brute, 60 HP: a Strike of two notes and one combo note, every note perfect.
    s.press("Attack Button");
    s.press("Attack 1");
    ASSERT_TRUE(s.inState(s.battle().m_rhythmState));
    const int crimsonBefore = s.turn().currCrimsonGauge;
    int expAtHandOver = -1;
    int turnsAtHandOver = 0;
    int crimsonAtHandOver = 0;
    s.playStage(s.perfect());
    EXPECT_GT(s.turn().currCrimsonGauge, crimsonBefore) << "perfect notes fill the gauge";
    EXPECT_EQ(player.crimsonGauge, s.turn().currCrimsonGauge) << "and the record shows it";
    // The Brute fell to the move's hits; one second after the stage closes the Sage takes its place.
    ASSERT_TRUE(s.run.runUntil(
        [&] {
            if (s.battle().activeEnemy && s.enemy().enemyName == "Sage" && expAtHandOver < 0) {
                expAtHandOver = player.currentExp;
                turnsAtHandOver = s.turn().turnCount;
                crimsonAtHandOver = s.turn().currCrimsonGauge;
            }
            return expAtHandOver >= 0;
        },
        600));
    EXPECT_EQ(expAtHandOver, game::DamageFormulas::expGain(turnsAtHandOver, crimsonAtHandOver, 2, 1,
                                                           game::ExpYield::MEDIUM));
    EXPECT_TRUE(s.played("hit"));

    // The Sage, 80 HP, starts with its own rage and its own rest counters.
    s.untilState(s.battle().m_playerTurnState.get());
    EXPECT_EQ(s.turn().turnCount, 2) << "turns keep counting across the encounter";
    EXPECT_EQ(s.turn().enemyCurrRage, 0);
    EXPECT_EQ(s.turn().enemyMaxRage, 10);
    int attacks = 0;
    while (!s.inState(s.battle().m_winState) && attacks < 6) {
        ++attacks;
        s.press("Attack Button");
        s.press("Attack 1");
        s.playStage(s.perfect());
        ASSERT_TRUE(s.run.runUntil(
            [&] { return s.inState(s.battle().m_playerTurnState) || s.inState(s.battle().m_winState); },
            1200));
    }
    ASSERT_TRUE(s.inState(s.battle().m_winState)) << "the Sage never fell";
    s.run.runSeconds(2.1);
    EXPECT_GT(player.currentExp, expAtHandOver) << "the second enemy's experience is added at the victory";
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Victory Window"});
    EXPECT_EQ(s.playerAnim().currentState(), "Victory");

    s.press("Victory Continue");
    while (s.gui().levelUpWindowGUI->activeInHierarchy()) {
        while (s.combat().currLevelRaiseStatCount > 0)
            s.press("Mag Button");
        s.press("Level Up Continue");
    }
    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().activeSceneName() == "Overworld"; }, 300));
    EXPECT_TRUE(s.state().levelManager.levelWon);
    EXPECT_TRUE(s.engine().storage().exists(game::DataSaveManager::saveFile));
    EXPECT_EQ(player.currHP, player.maxHP);
}

TEST(WholeBattle, AMissAfterTheMoveHasStruckCutsTheStageShortAndTheEnemyAnswers) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().currHP = s.enemy().maxHP = 500;
    s.press("Attack Button");
    s.press("Attack 3"); // Smash: two notes and one combo note
    const double middle = s.spawner().missTime / 2.0;
    // The start note and the first note reach the minimum and strike; the combo note is missed.
    s.playStage([&](int note) { return note < 2 ? std::optional<double>(middle) : std::nullopt; });
    EXPECT_LT(s.enemy().currHP, 500);
    EXPECT_FALSE(s.combat().criticalMove);
    s.untilState(s.battle().m_enemyTurnState.get());
    ASSERT_TRUE(s.run.runUntil([&] { return s.inState(s.battle().m_playerTurnState); }, 1200));
    EXPECT_LT(s.player().currHP, 200) << "the Brute attacked";
    EXPECT_EQ(s.playerAnim().currentState(), "Idle");
    EXPECT_FALSE(s.playerUnit().attack);
}

TEST(WholeBattle, AShieldRaisedThroughTheStageTakesTheEnemysNextBlow) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.press("Shield Button");
    s.press("Shield 1");
    s.playStage(s.perfect());
    EXPECT_TRUE(s.player().isShielded);
    EXPECT_EQ(s.player().currShield, 30) << "20, then 10 more up to the maximum";
    s.untilState(s.battle().m_enemyTurnState.get());
    ASSERT_TRUE(s.run.runUntil([&] { return s.inState(s.battle().m_playerTurnState); }, 1200));
    // Claw: 25 - defence 5 = 20, all of it on the shield.
    EXPECT_EQ(s.player().currHP, 200);
    EXPECT_EQ(s.player().currShield, 10);
    EXPECT_TRUE(s.playerUnit().shield->activeSelf()) << "shown again at the turn start";
}

} // namespace
} // namespace battletest
