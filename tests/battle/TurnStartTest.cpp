/*
 * Loads a whole battle scene, steps it frame by frame and compares what the turn start leaves in
 * the game state with what the screen shows. A turn start has two waits: by the end of the first
 * the turn is counted and the banner is up, and 1.5 s later the mana gain is done and the player's
 * turn begins. Tests that need special values set them before the step that reads them, often
 * between loading and the first frame. Later turns are reached by ending the player's turn, or by
 * changing the state by hand to skip the enemy.
 */
#include "BattleScene.h"

namespace battletest {
namespace {

// Unit of the timing tolerances: the end of a wait is seen only on a frame step, so one wait gets
// 1.5 frames (0.025 s) and two waits in a row get 2.5.
constexpr double kFrame = 1.0 / 60.0;

// Looked up afresh at each call, because the banner comes and goes with each turn start; null is
// read as "no banner on screen".
engine::GameObject* turnBanner(BattleScene& s) {
    return s.engine().find("PlayerTurnBanner");
}

TEST(TurnStart, FirstTurnWaitsTwoAndAHalfSecondsForTheBannerAndCountsTurnOne) {
    BattleScene s;
    s.loadAndStart();
    const double entered = s.now();
    // 400 frames are about 6.7 s, well past the expected 2.5 s. The assertion also guards the
    // dereference of the banner below.
    ASSERT_TRUE(s.run.runUntil([&] { return turnBanner(s) != nullptr; }, 400));
    EXPECT_NEAR(s.now() - entered, 2.5, 1.5 * kFrame);
    engine::GameObject& banner = *turnBanner(s);
    EXPECT_EQ(banner.parent(), &s.object("Canvas"));
    EXPECT_EQ(banner.localPosition(), (engine::Vec2{0.0f, 500.0f}));
    EXPECT_EQ(s.turn().turnCount, 1);
    // The counter on screen follows 1.5 s after the banner, with the player's status.
    EXPECT_EQ(BattleScene::textOf(s.gui().turnText, 0), "0");
    s.untilState(s.battle().m_playerTurnState.get());
    // 4.0 s is the 2.5 s before the banner plus the 1.5 s after it.
    EXPECT_NEAR(s.now() - entered, 4.0, 2.5 * kFrame);
    EXPECT_EQ(BattleScene::textOf(s.gui().turnText, 0), "1");
    EXPECT_EQ(s.turn().turnCount, 1);
}

TEST(TurnStart, LaterTurnsWaitHalfASecondAndKeepCounting) {
    BattleScene s;
    s.loadToPlayerTurn();
    // Starts at 2 because loading up to the player's turn has already used turn 1.
    for (int turn = 2; turn <= 3; ++turn) {
        s.moves().EndTurn();
        // The enemy's turn (the fixture's enemy has no moves, so it rests) hands over to the turn start.
        s.untilState(s.battle().m_turnStartState.get());
        // A leftover banner would end the wait below at once and measure about 0 s instead of 0.5
        // s.
        ASSERT_EQ(turnBanner(s), nullptr); // the last banner has folded away
        const double entered = s.now();
        ASSERT_TRUE(s.run.runUntil([&] { return turnBanner(s) != nullptr; }, 100));
        EXPECT_NEAR(s.now() - entered, 0.5, 1.5 * kFrame);
        EXPECT_EQ(s.turn().turnCount, turn);
        s.untilState(s.battle().m_playerTurnState.get());
        EXPECT_NEAR(s.now() - entered, 2.0, 2.5 * kFrame);
        EXPECT_EQ(BattleScene::textOf(s.gui().turnText, 0), std::to_string(turn));
    }
}

TEST(TurnStart, ThePreparationHidesEveryPanelUntilTheManaGainOpensTheChoice) {
    BattleScene s;
    s.loadAndStart();
    // Half a second, well inside the 2.5 s before the first banner, so this looks at the middle of
    // the preparation.
    s.run.runFrames(30);
    EXPECT_TRUE(s.shownPanels().empty());
    s.untilState(s.battle().m_playerTurnState.get());
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Choice Panel"});
}

TEST(TurnStart, OnlyTheFirstTurnPlaysThePlayersIntro) {
    BattleScene s;
    s.loadAndStart();
    auto& animation = *s.battle().activePlayer->gameObject().getComponent<engine::Animator>();
    EXPECT_EQ(animation.currentState(), "Intro");
    s.untilState(s.battle().m_playerTurnState.get());
    ASSERT_EQ(animation.currentState(), "Idle");
    s.moves().EndTurn();
    s.battle().ChangeState(*s.battle().m_turnStartState);
    // One frame gives the animator the chance to act on a trigger. The state and the trigger are
    // both checked, since a trigger still pending would leave the state at "Idle".
    s.run.runFrames(1);
    EXPECT_EQ(animation.currentState(), "Idle");
    EXPECT_FALSE(animation.isTriggerSet("Intro"));
}

TEST(TurnStart, FirstTurnTakesTheGaugesFromTheRecords) {
    BattleScene s;
    s.loadAndStart();
    EXPECT_EQ(s.turn().currCrimsonGauge, 7);
    EXPECT_EQ(s.turn().enemyCurrRage, 10);
    EXPECT_EQ(s.turn().enemyMaxRage, 50);
    EXPECT_EQ(s.state().combatGUIManager.expGuiValue, 37);
    EXPECT_EQ(BattleScene::textOf(s.gui().crimsonGUI, 2), "7");
    EXPECT_EQ(s.battle().currCrimsonDropTime, 10.0f);
}

TEST(TurnStart, ManaGainAddsUpToTenAndNeverPassesOrLowersTheMaximum) {
    struct Case {
        int currMP, maxMP, expected;
    };
    // 95 + 10 stops at 100, but 120 stays 120: capping the sum with a plain minimum would wrongly
    // pull it down to 100.
    for (const Case c : {Case{95, 100, 100}, Case{100, 100, 100}, Case{120, 100, 120}, Case{40, 100, 50}}) {
        SCOPED_TRACE(std::to_string(c.currMP) + " of " + std::to_string(c.maxMP));
        BattleScene s;
        s.loadAndStart();
        // Set after the turn start has begun but before its end, where the gain of ten is applied.
        s.player().currMP = c.currMP;
        s.player().maxMP = c.maxMP;
        s.untilState(s.battle().m_playerTurnState.get());
        EXPECT_EQ(s.player().currMP, c.expected);
    }
}

TEST(TurnStart, ManaGainColoursEveryMoveByWhatThePlayerCanAfford) {
    BattleScene s;
    s.loadToPlayerTurn();
    // The colours below depend on this exact amount, so the test stops here if it differs.
    ASSERT_EQ(s.player().currMP, 100);
    const game::PlayerMenuManager& m = s.playerMenu();
    const engine::Color white = game::PlayerMenuManager::white;
    const engine::Color grey = game::PlayerMenuManager::grey;
    // Drill costs exactly the 100 MP the player has.
    EXPECT_EQ(BattleScene::tintOf(m.attackButtons[0]), white);
    EXPECT_EQ(BattleScene::tintOf(m.attackButtons[2]), white);
    EXPECT_EQ(BattleScene::tintOf(m.shieldButtons[0]), white);
    EXPECT_EQ(BattleScene::tintOf(m.spellButtons[0]), white);
    EXPECT_EQ(BattleScene::tintOf(m.spellButtons[1]), white);
    EXPECT_EQ(BattleScene::tintOf(m.spellButtons[2]), grey);
    // Empty slots keep the grey of the menus.
    EXPECT_EQ(BattleScene::tintOf(m.attackButtons[1]), grey);
    EXPECT_EQ(BattleScene::tintOf(m.shieldButtons[2]), grey);
}

TEST(TurnStart, StatusesShieldsAndRageAreShownAgainAtTheTurnStart) {
    BattleScene s;
    s.load();
    // The count must be above 0: with no turns left the preparation would clear the status instead
    // of showing it.
    s.turn().playerStatusTurnCount = 2;
    s.player().playerStatus = game::StatusCondition::BURNED;
    s.turn().enemyStatusTurnCount = 1;
    s.enemy().enemyStatus = game::StatusCondition::BERSERK;
    s.player().isShielded = true;
    s.enemy().isShielded = true;
    s.enemy().inRageMode = true;
    s.run.runFrames(1);

    // The status icon is child 8 on both sides and is found by index, so reordering those children
    // breaks these checks.
    engine::GameObject* playerIcon = s.gui().playerGUI->child(8);
    engine::GameObject* enemyIcon = s.gui().enemyGUI->child(8);
    EXPECT_TRUE(playerIcon->activeSelf());
    EXPECT_EQ(playerIcon->getComponent<engine::Image>()->image, "Burned");
    EXPECT_TRUE(enemyIcon->activeSelf());
    EXPECT_EQ(enemyIcon->getComponent<engine::Image>()->image, "Berserk");
    EXPECT_TRUE(s.battle().activePlayer->shield->activeSelf());
    EXPECT_TRUE(s.battle().activeEnemy->shield->activeSelf());
    EXPECT_TRUE(s.battle().enemyRageFX->activeSelf());
    // Already raging: the trigger is not raised again.
    EXPECT_FALSE(s.battle().rageModeTrigger);
}

TEST(TurnStart, RageAtItsMaximumRaisesTheTriggerUntilTheEnemyRages) {
    BattleScene s;
    s.load();
    // Equal to the maximum of 50 that the first turn reads from the records, so reaching the
    // maximum is enough to raise the trigger.
    s.enemy().currRage = 50;
    s.run.runFrames(1);
    EXPECT_TRUE(s.battle().rageModeTrigger);
}

TEST(TurnStart, ThePreparationClearsARunOutStatusAndItsIcon) {
    BattleScene s;
    s.load();
    s.player().playerStatus = game::StatusCondition::BERSERK;
    s.turn().playerStatusTurnCount = 0;
    // A value unlike the 2.5 expected at the end, so the check shows that the preparation really
    // resets it.
    s.state().playerStateManager.playerPoisonDmgPercent = 20.0f;
    s.gui().ShowStatusIcon(s.gui().playerGUI, game::StatusCondition::BERSERK);
    s.untilState(s.battle().m_playerTurnState.get());
    EXPECT_EQ(s.player().playerStatus, game::StatusCondition::NONE);
    EXPECT_EQ(s.state().playerStateManager.playerPoisonDmgPercent, 2.5f);
    EXPECT_FALSE(s.gui().playerGUI->child(8)->activeSelf());
}

TEST(TurnStart, TheNextEnemysFirstTurnTakesItsOwnRageAndRecoloursTheMoves) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.moves().EndTurn();
    // Stands for the previous enemy's rage; the 3 in the new enemy's record must replace it.
    s.turn().enemyCurrRage = 45;
    s.enemy().currRage = 3;
    s.enemy().maxRage = 30;
    s.player().currMP = 4;
    s.state().combatManager.newEnemySpawnTurn = true;
    // No frame runs after this call, so the rage, the cleared flag and the colours must all be
    // done on entering the state, before any mana is gained.
    s.battle().ChangeState(*s.battle().m_turnStartState);
    EXPECT_EQ(s.turn().enemyCurrRage, 3);
    EXPECT_EQ(s.turn().enemyMaxRage, 30);
    EXPECT_FALSE(s.state().combatManager.newEnemySpawnTurn);
    EXPECT_EQ(BattleScene::tintOf(s.playerMenu().attackButtons[0]), game::PlayerMenuManager::grey);
}

TEST(CrimsonAlert, RunsWhileThePlayerChoosesAndEndsWithTheChoice) {
    BattleScene s;
    s.loadToPlayerTurn();
    EXPECT_TRUE(s.battle().toCrimsonDecrease);
    engine::Text& crimson = *s.gui().crimsonGUI->child(2)->getComponent<engine::Text>();
    // A dark colour makes the alert's write visible; a number that was already white would prove
    // nothing.
    crimson.color = {0.2f, 0.2f, 0.2f, 1.0f};
    s.run.runFrames(1);
    // Nothing advances the alert, so it keeps the number white.
    EXPECT_EQ(crimson.color, engine::Color::white());
    s.moves().EndTurn();
    EXPECT_FALSE(s.battle().toCrimsonDecrease);
    // The same dark colour must now survive, which shows that the alert has stopped writing to the
    // text.
    crimson.color = {0.2f, 0.2f, 0.2f, 1.0f};
    s.run.runFrames(2);
    EXPECT_EQ(crimson.color, (engine::Color{0.2f, 0.2f, 0.2f, 1.0f}));
}

} // namespace
} // namespace battletest
