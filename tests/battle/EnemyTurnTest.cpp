/*
 * Runs enemy turns in the battle scene and checks when each stage of the turn comes and what it
 * leaves in the battle's records. Most tests prepare HP, status or rage, then let playEnemyTurn
 * end the player's turn and note the first frame on which each stage shows. Tests about a falling
 * enemy call EndTurn themselves and wait for the hand-over or the win instead. A changed enemy
 * list has to be in place before the scene loads, while HP and status are set on the loaded enemy.
 */
#include "BattleScene.h"

#include <functional>

namespace battletest {
namespace {

using game::StatusCondition;
using game::Type;

// Tolerances are counted in frames, with half a frame spare so that a stage landing exactly on the
// last allowed frame still passes: 2.5 frames is about 0.042 s.
constexpr double kFrame = 1.0 / 60.0;

// The moments an enemy turn passes through, measured from the end of the player's turn.
struct Timeline {
    // A moment that was not seen stays at -1, which no real time can equal because times count up
    // from zero. A missing stage therefore fails its EXPECT_NEAR instead of passing for an early
    // one.
    double banner = -1, moveBanner = -1, attack = -1, playerHit = -1, turnStart = -1;
};

// Steps one frame at a time and samples the scene after each, stopping at the next turn start, at
// the lose state or after maxFrames. Running out of frames raises no failure here: turnStart just
// stays -1, so callers check the moments they depend on.
Timeline playEnemyTurn(BattleScene& s, int maxFrames = 600) {
    Timeline t;
    // Both baselines are taken before EndTurn, so that nothing the turn does can slip into them.
    const int hpBefore = s.player().currHP;
    const double start = s.now();
    s.moves().EndTurn();
    // Stores only the first time its condition holds. A banner that is hidden again later keeps
    // the moment it appeared.
    auto mark = [&](double& at, bool now) {
        if (at < 0 && now)
            at = s.now() - start;
    };
    for (int i = 0; i < maxFrames && t.turnStart < 0; ++i) {
        s.run.runFrames(1);
        mark(t.banner, s.engine().find("EnemyTurnBanner") != nullptr);
        mark(t.moveBanner, s.battle().enemyMoveIndicator->activeInHierarchy());
        // The unit is asked for its attack flag only when there is an active enemy, because the
        // field can be empty while one enemy makes way for another.
        mark(t.attack, s.battle().activeEnemy && s.enemyUnit().attack);
        mark(t.playerHit, s.player().currHP != hpBefore);
        // A turn that kills the player ends in the lose state and never reaches a turn start, so
        // either one ends the timeline.
        mark(t.turnStart, s.inState(s.battle().m_turnStartState) || s.inState(s.battle().m_loseState));
    }
    return t;
}

TEST(EnemyTurn, BannerThenOneAndAHalfSecondsThenTheMoveBannerThenOneSecondThenTheMove) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    const Timeline t = playEnemyTurn(s);
    EXPECT_NEAR(t.banner, 0.5, 1.5 * kFrame);
    EXPECT_NEAR(t.moveBanner, 2.0, 2.5 * kFrame);
    EXPECT_NEAR(t.attack, 3.0, 2.5 * kFrame);
    // The lunge lands its hit 0.4 s in and ends the turn near its end.
    EXPECT_NEAR(t.playerHit, 3.4, 3.5 * kFrame);
    EXPECT_NEAR(t.turnStart, 3.75, 4.5 * kFrame);
    EXPECT_EQ(s.textOf(s.battle().enemyMoveIndicator, 1), "Claw");
    EXPECT_EQ(s.textOf(s.battle().enemyMoveIndicator, 3), "Brute");
    EXPECT_EQ(s.player().currHP, 180); // 25 against defence 5
    EXPECT_FALSE(s.enemyUnit().attack);
    // The animator gets about six more frames to leave the attack before its state is read.
    s.run.runSeconds(0.1);
    EXPECT_EQ(s.enemyAnim().currentState(), "Idle");
}

TEST(EnemyTurn, APoisonedEnemyPausesOneAndAHalfSecondsMoreAfterItsDamage) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().enemyStatus = StatusCondition::POISONED;
    s.turn().enemyStatusTurnCount = 2;
    const Timeline t = playEnemyTurn(s);
    // The usual 2.0 s plus the 1.5 s pause after the poison damage.
    EXPECT_NEAR(t.moveBanner, 3.5, 2.5 * kFrame);
    // The share is 1.5 HP, which rounds to the even number 2, and 60 - 2 = 58.
    EXPECT_EQ(s.enemy().currHP, 58); // 2.5 % of 60, to even
    // One turn is used up and one is left, so the status has to survive this turn.
    EXPECT_EQ(s.turn().enemyStatusTurnCount, 1);
    EXPECT_EQ(s.enemy().enemyStatus, StatusCondition::POISONED);
}

TEST(EnemyTurn, WhenItsStatusRunsOutTheEnemyIsWellAgain) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().enemyStatus = StatusCondition::POISONED;
    // Raised above its starting value so that the check below can tell a reset to 2.5 from a value
    // that was never touched.
    s.state().enemyStateManager.enemyPoisonDmgPercent = 10.0f;
    // The last turn of the status: the count reaches zero during this enemy turn, which clears the
    // condition, its damage percentage and its icon together.
    s.turn().enemyStatusTurnCount = 1;
    playEnemyTurn(s);
    EXPECT_EQ(s.enemy().enemyStatus, StatusCondition::NONE);
    EXPECT_FLOAT_EQ(s.state().enemyStateManager.enemyPoisonDmgPercent, 2.5f);
    EXPECT_FALSE(s.gui().enemyGUI->child(8)->activeSelf());
}

TEST(EnemyTurn, AnEnemyKilledByPoisonMakesWayForTheNextOneASecondLater) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.enemy().currHP = 1;
    s.enemy().enemyStatus = StatusCondition::POISONED;
    // Three turns keep the status from running out first, so the death can only come from the
    // damage.
    s.turn().enemyStatusTurnCount = 3;
    const int expBefore = s.player().currentExp;
    const double start = s.now();
    s.moves().EndTurn();
    ASSERT_TRUE(s.run.runUntil([&] { return s.enemy().currHP == 0; }, 300));
    const double died = s.now() - start;
    // The damage falls where a healthy enemy's move banner would come, 0.5 + 1.5 s after the turn
    // ended.
    EXPECT_NEAR(died, 2.0, 2.5 * kFrame);
    ASSERT_TRUE(s.run.runUntil([&] { return s.battle().activeEnemy && s.enemy().enemyName == "Sage"; }, 300));
    // After the poison's pause the preparation ends; the next enemy follows one second later.
    EXPECT_NEAR(s.now() - start - died, 1.5 + 1.0, 2.5 * kFrame);
    EXPECT_FALSE(s.battle().enemyMoveIndicator->activeInHierarchy()) << "the poisoned enemy never moved";
    EXPECT_TRUE(s.shownPanels().empty()) << "no window covers the hand-over";
    EXPECT_EQ(s.turn().currentEnemyId, 1);
    EXPECT_GT(s.player().currentExp, expBefore) << "the first enemy's experience, before it left";
    // The next enemy comes with fresh counters of its own, and the battle goes on.
    EXPECT_FALSE(s.state().enemyMoveHandler.attackCooldowns.has_value());
    // The cooldowns are empty on the frame the new enemy arrives and are built on the following
    // one, hence the single frame between the two checks.
    s.run.runFrames(1);
    ASSERT_TRUE(s.state().enemyMoveHandler.attackCooldowns.has_value());
    EXPECT_EQ(*s.state().enemyMoveHandler.attackCooldowns, std::vector<int>{0});
    s.untilState(s.battle().m_playerTurnState.get());
    // The hand-over leads through a new turn start, so the battle's turn count moves on although
    // the first enemy never attacked.
    EXPECT_EQ(s.turn().turnCount, 2);
    EXPECT_EQ(s.enemy().currHP, 80);
}

TEST(EnemyTurn, TheLastEnemyKilledByPoisonWinsTheBattleAtOnce) {
    BattleScene s(Cast::Game);
    // With a single enemy in the list nobody can follow, so its death has to end the battle.
    s.turn().activeEnemyList = {{"Brute", 2, 0, 0, 0, 0, 0}};
    s.loadToPlayerTurn();
    s.enemy().currHP = 1;
    s.enemy().enemyStatus = StatusCondition::POISONED;
    s.turn().enemyStatusTurnCount = 3;
    const double start = s.now();
    s.moves().EndTurn();
    s.untilState(s.battle().m_winState.get());
    // 2.0 s until the damage plus the 1.5 s pause. The extra second that brings in a next enemy is
    // not spent here.
    EXPECT_NEAR(s.now() - start, 3.5, 2.5 * kFrame);
    EXPECT_FALSE(s.battle().enemyMoveIndicator->activeInHierarchy());
}

// A berserk enemy's recoil can finish it on its own attack; the battle then goes on as after a player's
// finishing hit instead of waiting for ever on a fallen enemy.
TEST(EnemyTurn, AnEnemyFinishedByItsOwnRecoilGivesWayToTheNextOneOrTheWin) {
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last enemy" : "another enemy follows");
        BattleScene s(Cast::Game);
        if (last)
            s.turn().activeEnemyList = {{"Brute", 2, 0, 0, 0, 0, 0}};
        s.loadToPlayerTurn();
        s.enemy().currHP = 1;
        s.enemy().enemyStatus = StatusCondition::BERSERK;
        s.turn().enemyStatusTurnCount = 3;
        const int playerBefore = s.player().currHP;
        s.moves().EndTurn();
        ASSERT_TRUE(s.run.runUntil([&] { return s.enemy().currHP == 0; }, 600));
        // The lost player HP proves that the attack landed, so the enemy did not fall before its
        // move.
        EXPECT_LT(s.player().currHP, playerBefore) << "it fell on its own attack";
        if (last) {
            s.untilState(s.battle().m_winState.get());
            EXPECT_TRUE(s.inState(s.battle().m_winState));
        } else {
            EXPECT_TRUE(
                s.run.runUntil([&] { return s.battle().activeEnemy && s.enemy().enemyName == "Sage"; }, 600));
            s.untilState(s.battle().m_playerTurnState.get());
            EXPECT_TRUE(s.inState(s.battle().m_playerTurnState));
            EXPECT_EQ(s.turn().currentEnemyId, 1);
        }
    }
}

// A full rage gauge makes the turn start set rageModeTrigger, and the following enemy turn uses it
// up: it enters rage mode, clears the trigger and raises the multipliers. Each enemy in the table
// has a different split between strength and defence.
TEST(EnemyTurn, RageRaisesTheMultipliersOfTheEnemysPersonalityBeforeItChooses) {
    struct Case {
        const char* enemy;
        const char* text;
        float strMod, defMod;
    };
    const Case cases[] = {
        {"Brute", "Rage\n Activated! \n Strength 3x", 3.0f, 1.0f},
        {"Warden", "Rage\n Activated! \n Defense 3x", 1.0f, 3.0f},
        {"Sage", "Rage\n Activated! \n Strength 1.5x\n Defense 1.5x", 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy);
        BattleScene s(Cast::Game);
        s.turn().activeEnemyList = {{c.enemy, 2, 0, 0, 0, 0, 0}};
        // The scene is loaded without running on to the player's turn, because the rage has to be
        // full before the first turn start looks at it.
        s.engine().loadSceneNow("CombatTest");
        // Its rage is already full: the first turn start asks for rage mode.
        s.enemy().currRage = s.enemy().maxRage;
        s.untilState(s.battle().m_playerTurnState.get());
        ASSERT_TRUE(s.battle().rageModeTrigger);
        const Timeline t = playEnemyTurn(s);
        EXPECT_TRUE(s.enemy().inRageMode);
        EXPECT_FALSE(s.battle().rageModeTrigger);
        EXPECT_TRUE(s.battle().enemyRageFX->activeSelf());
        EXPECT_FLOAT_EQ(s.enemy().strMod, c.strMod);
        EXPECT_FLOAT_EQ(s.enemy().defMod, c.defMod);
        // The rage text stays up briefly; the move banner waits two more seconds.
        EXPECT_NEAR(t.moveBanner, 4.0, 2.5 * kFrame);
        s.untilState(s.battle().m_playerTurnState.get());
        // Rage mode is still on at the next turn start, and the trigger must not be set a second
        // time.
        EXPECT_FALSE(s.battle().rageModeTrigger) << "rage comes once";
    }
}

TEST(EnemyTurn, ThePlayerFallsOnlyWhenTheEnemysMoveHasPlayedOut) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.player().currHP = 10;
    const Timeline t = playEnemyTurn(s);
    // Without this guard an unseen hit would be -1, and the next check would pass for any turn
    // start after -0.8.
    ASSERT_GT(t.playerHit, 0);
    // The hit comes near 3.4 s and the move ends near 3.75 s, so a gap above 0.2 s shows that the
    // lose state waited for the move and did not cut it off at the hit.
    EXPECT_GT(t.turnStart, t.playerHit + 0.2);
    EXPECT_TRUE(s.inState(s.battle().m_loseState));
    EXPECT_EQ(s.player().currHP, 0);
    // The animator needs a couple of frames after the state change to reach its new state.
    s.run.runFrames(2);
    EXPECT_EQ(s.playerAnim().currentState(), "Dead");
}

} // namespace
} // namespace battletest
