/*
 * Plays battles headless to their end and checks what each way out leaves behind: victory with and
 * without new levels, defeat followed by restart or quit, and retreat. The helpers push the fight
 * towards an ending by editing health and status, after which the real state machine, windows and
 * buttons take over. The tests then compare the battle's temporary counters with the records that
 * outlive the scene: experience, carried items and the save file. Waits are counted in simulated
 * frames or seconds, so they must cover the animations in between.
 */
#include "BattleScene.h"
#include "combat/DamageFormulas.h"
#include "rhythm/MusicManagerScript.h"
#include "world/DataSaveManager.h"

namespace battletest {
namespace {

using game::StatusCondition;

// The enemy falls to its poison at the start of its next turn.
void poisonToDeath(BattleScene& s) {
    // With one hit point left, the poison's first tick is enough to kill.
    s.enemy().currHP = 1;
    s.enemy().enemyStatus = StatusCondition::POISONED;
    s.turn().enemyStatusTurnCount = 5;
}

// What the rhythm stage does when the player's move has felled the last enemy.
void winNow(BattleScene& s) {
    s.enemy().currHP = 0;
    // Enters the win state directly, so a test can check what follows a victory without playing
    // notes.
    s.battle().ChangeState(*s.battle().m_winState);
}

int currentSong(BattleScene& s) {
    return s.engine().find("MusicManager")->getComponent<game::MusicManagerScript>()->currentSong;
}

TEST(BattleEnd, ATwoEnemyEncounterGivesExperienceEnemyByEnemyAndKeepsCountingTurns) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    EXPECT_EQ(s.imageOf(s.gui().playerGUI, 2), "Fixture.Portrait");
    EXPECT_EQ(s.imageOf(s.gui().enemyGUI, 2), "Fixture.Portrait");
    // Gives the first enemy some rage so that the zero expected of the second one below proves
    // that it was not carried over.
    s.enemy().currRage = 8; // the first enemy's rage is its own
    s.turn().enemyCurrRage = 8;
    poisonToDeath(s);
    s.moves().EndTurn();
    // No enemy is active between the two, and enemy() would dereference a null pointer then, so
    // activeEnemy has to be tested first.
    ASSERT_TRUE(s.run.runUntil([&] { return s.battle().activeEnemy && s.enemy().enemyName == "Sage"; }, 600));
    // Brute: level 2 of MEDIUM against level 1 after one turn, crimson at most 0 counts 0.75.
    const int first = game::DamageFormulas::expGain(1, 0, 2, 1, game::ExpYield::MEDIUM);
    EXPECT_EQ(s.player().currentExp, first);
    s.untilState(s.battle().m_playerTurnState.get());
    // The new enemy arrives inside the same battle: the count goes on from 1 to 2 and is not
    // reset.
    EXPECT_EQ(s.turn().turnCount, 2);
    EXPECT_EQ(s.turn().enemyCurrRage, 0);
    EXPECT_EQ(s.turn().enemyMaxRage, 10);
    EXPECT_FALSE(s.combat().newEnemySpawnTurn);
    EXPECT_EQ(s.textOf(s.gui().enemyGUI, 3), "Sage");
    EXPECT_EQ(s.imageOf(s.gui().enemyGUI, 2), "Sage.Portrait");

    poisonToDeath(s);
    s.moves().EndTurn();
    s.untilState(s.battle().m_winState.get());
    s.run.runSeconds(1.1);
    // The arguments follow the first call: two turns taken, and an enemy of level 3 against a
    // player still at level 1.
    const int second = game::DamageFormulas::expGain(2, 0, 3, 1, game::ExpYield::HIGH);
    EXPECT_EQ(s.player().currentExp, first + second);
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Victory Window"});
    EXPECT_TRUE(s.playerUnit().perform);
    s.run.runSeconds(1.0);
    EXPECT_EQ(s.state().combatGUIManager.expGuiValue, first + second);
    EXPECT_EQ(s.combat().currentLevelTracker, 1);
    EXPECT_EQ(currentSong(s), 15);
}

TEST(BattleEnd, AVictoryWorthThreeLevelsOpensOneWindowPerLevelAndThenSavesAndLeaves) {
    BattleScene s(Cast::Game);
    // Must be set before loading, because load() applies the two-enemy encounter only when this
    // list is empty.
    s.turn().activeEnemyList = {{"Brute", 2, 0, 0, 0, 0, 0}};
    s.loadToPlayerTurn();
    s.player().currentExp = 50 + 66 + 183;                 // levels 1, 2 and 3 paid for
    s.state().playerMenuManager.itemQuantities->at(0) = 1; // two Draughts used
    winNow(s);
    s.run.runSeconds(2.1);
    ASSERT_EQ(s.shownPanels(), std::vector<std::string>{"Victory Window"});

    engine::GameObject* window = s.gui().levelUpWindowGUI;
    // An ASSERT inside a lambda leaves only the lambda, so a failed press is reported but the test
    // goes on. The extra frame lets the click take effect before the checks.
    auto press = [&](const char* button) {
        ASSERT_TRUE(s.run.pressButton(button)) << button;
        s.run.runFrames(1);
    };
    press("Victory Continue");
    // The level jumps from 1 to 4 at once, while health and mana are raised window by window: 200
    // + 1 + 2 + 3 gives 206 HP and 100 + 3 * 5 gives 115 mana.
    EXPECT_EQ(s.player().level, 4);
    // Level 2: one HP (2 / 1.5 to the nearest), five mana, three stat points.
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Level Up Window"});
    EXPECT_EQ(s.textOf(window, 3), "Level 2");
    EXPECT_EQ(s.textOf(window, 6), "+1 HP");
    EXPECT_EQ(s.textOf(window, 7), "+5 Mana");
    EXPECT_EQ(s.player().maxHP, 201);
    EXPECT_EQ(s.player().maxMP, 105);
    EXPECT_FALSE(window->child(8)->activeSelf()) << "continue waits for the stat points";
    press("Str Button");
    press("Str Button");
    // Strength starts at 10, so two presses reach 12 and the refused third leaves one of the three
    // points, which keeps the continue button hidden.
    press("Str Button"); // strength is at its maximum of 12: the point stays
    EXPECT_EQ(s.player().currStr, 12);
    EXPECT_EQ(s.combat().currLevelRaiseStatCount, 1);
    EXPECT_FALSE(window->child(8)->activeSelf());
    press("Def Button");
    EXPECT_EQ(s.player().currDef, 6);
    EXPECT_EQ(s.textOf(window, 10), "Str: 12 | Def: 6 | Mag: 0 | Res: 0");
    EXPECT_TRUE(window->child(8)->activeSelf());

    press("Level Up Continue");
    EXPECT_EQ(s.textOf(window, 3), "Level 3");
    EXPECT_EQ(s.textOf(window, 6), "+2 HP");
    for (const char* b : {"Mag Button", "Mag Button", "Res Button"})
        press(b);
    EXPECT_EQ(s.player().currMag, 2);
    EXPECT_EQ(s.player().currRes, 1);

    // With every stat at its maximum the last window's points have nowhere to go: it lets the player on.
    s.player().currMag = s.player().maxMag;
    // Strength 12 and defence 6 have been at their maximum since the first window, so these two
    // complete the set.
    s.player().currRes = s.player().maxRes;
    press("Level Up Continue");
    EXPECT_EQ(s.textOf(window, 3), "Level 4");
    EXPECT_EQ(s.textOf(window, 6), "+3 HP");
    EXPECT_EQ(s.player().maxHP, 206);
    EXPECT_TRUE(window->child(8)->activeSelf());

    // Wounds and burns the player so that the full recovery on leaving can be seen.
    s.player().currHP = 20;
    s.player().playerStatus = StatusCondition::BURNED;
    press("Level Up Continue");
    EXPECT_EQ(s.turn().turnCount, 0);
    EXPECT_EQ(s.player().currHP, 206);
    EXPECT_EQ(s.player().currMP, 115);
    EXPECT_EQ(s.player().playerStatus, StatusCondition::NONE);
    // These counts belong to one battle; leaving them set would carry them into the next.
    EXPECT_FALSE(s.state().enemyMoveHandler.attackCooldowns.has_value());
    EXPECT_FALSE(s.state().playerMenuManager.itemQuantities.has_value());
    EXPECT_TRUE(s.state().levelManager.levelWon);
    // Victory writes the battle's count of 1 back over the 3 Draughts the player came in with.
    EXPECT_EQ((*s.state().tempData.tempBattleItemList)[0].quantity, 1);
    EXPECT_EQ((*s.state().tempData.tempBattleItemList)[4].quantity, 5) << "the reserve is untouched";
    EXPECT_TRUE(s.engine().storage().exists(game::DataSaveManager::saveFile));
    // Further presses while the battle fades out change nothing.
    s.post().HandleCompleteBattle();

    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().activeSceneName() == "Overworld"; }, 300));
    EXPECT_EQ(currentSong(s), 4);
    EXPECT_FALSE(s.state().transitionFade.fadeIn);
}

TEST(BattleEnd, AVictoryWithoutALevelFinishesOnTheFirstContinue) {
    BattleScene s(Cast::Game);
    s.turn().activeEnemyList = {{"Brute", 2, 0, 0, 0, 0, 0}};
    s.loadToPlayerTurn();
    // Taken now because player() goes through the battle's state machine, and looking that up
    // throws once the Overworld is active.
    const game::PlayerStats& player = s.player(); // the carried record outlives the battle scene
    winNow(s);
    s.run.runSeconds(2.1);
    ASSERT_TRUE(s.run.pressButton("Victory Continue"));
    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().activeSceneName() == "Overworld"; }, 300));
    EXPECT_EQ(player.level, 1);
}

// Plays until the enemy has knocked the player out and the defeat window is up.
void loseTheBattle(BattleScene& s) {
    // Low enough for the enemy's next attack to finish the player.
    s.player().currHP = 10;
    s.moves().EndTurn();
    s.untilState(s.battle().m_loseState.get());
    s.run.runSeconds(1.1);
    ASSERT_EQ(s.shownPanels(), std::vector<std::string>{"Defeat Window"});
    s.run.runSeconds(0.7); // the song's fade
    EXPECT_EQ(currentSong(s), 14);
}

// Uses the first item and ends the turn with the first enemy about to fall to its poison; gives the
// experience the player had before the battle.
int useAnItemAndFellTheFirstEnemy(BattleScene& s) {
    s.loadToPlayerTurn();
    // Read before the enemy falls, since its experience is paid out at once and not at the end of
    // the battle.
    const int expBefore = s.player().currentExp;
    s.moves().ChooseItem(0);
    // Using an item leaves the player's turn for a while; the turn can be ended only after control
    // has come back.
    s.untilState(s.battle().m_playerTurnState.get());
    poisonToDeath(s);
    s.moves().EndTurn();
    return expBefore;
}

TEST(BattleEnd, RestartingAfterADefeatBeginsAgainWithTheFirstEnemyAndTheItemsUsedStayUsed) {
    BattleScene s(Cast::Game);
    const int expBefore = useAnItemAndFellTheFirstEnemy(s);
    ASSERT_TRUE(s.run.runUntil([&] { return s.battle().activeEnemy && s.enemy().enemyName == "Sage"; }, 600));
    s.untilState(s.battle().m_playerTurnState.get());
    // Makes sure there was a gain to take back, or the comparison after the restart would prove
    // nothing.
    EXPECT_GT(s.player().currentExp, expBefore);
    loseTheBattle(s);

    ASSERT_TRUE(s.run.pressButton("Restart Button"));
    ASSERT_TRUE(s.run.runUntil(
        [&] {
            // The order matters: battle() throws while the scene is being replaced, so the object
            // is looked up first, and then the machine must have a state at all.
            return s.engine().find("BattleStateManager") && s.current() &&
                   s.inState(s.battle().m_turnStartState);
        },
        120));
    EXPECT_EQ(s.turn().currentEnemyId, 0);
    EXPECT_EQ(s.enemy().enemyName, "Brute");
    EXPECT_EQ(s.turn().turnCount, 0);
    EXPECT_EQ(s.player().currHP, 200);
    EXPECT_EQ(s.player().currentExp, expBefore);
    // One Draught of the three was used before the defeat, and a restart does not return it.
    EXPECT_EQ(s.state().playerMenuManager.itemQuantities->at(0), 2);
    s.untilState(s.battle().m_playerTurnState.get());
    // The count is still 0 on entering the turn start and becomes 1 by the time the player can
    // choose.
    EXPECT_EQ(s.turn().turnCount, 1);
    EXPECT_EQ(s.textOf(s.playerMenu().itemButtons[0], 2), "2");
}

TEST(BattleEnd, QuittingAfterADefeatGivesBackTheExperienceAndTheItemsAndSavesNothing) {
    BattleScene s(Cast::Game);
    const int expBefore = useAnItemAndFellTheFirstEnemy(s);
    ASSERT_TRUE(s.run.runUntil([&] { return s.battle().activeEnemy && s.enemy().enemyName == "Sage"; }, 600));
    s.untilState(s.battle().m_playerTurnState.get());
    loseTheBattle(s);

    ASSERT_TRUE(s.run.pressButton("Defeat Quit"));
    s.run.runFrames(1);
    EXPECT_EQ(s.player().currentExp, expBefore);
    EXPECT_EQ(s.turn().turnCount, 0);
    EXPECT_EQ(s.player().currHP, 200);
    EXPECT_FALSE(s.state().playerMenuManager.itemQuantities.has_value());
    // Items used lower only the battle's own counts, so dropping those brings the carried list's 3
    // back into force, unlike after a restart.
    EXPECT_EQ((*s.state().tempData.tempBattleItemList)[0].quantity, 3) << "the Draught used comes back";
    EXPECT_FALSE(s.state().levelManager.levelWon);
    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().activeSceneName() == "Overworld"; }, 300));
    EXPECT_FALSE(s.engine().storage().exists(game::DataSaveManager::saveFile));
}

TEST(BattleEnd, RetreatingQuitsTheSameWay) {
    BattleScene s(Cast::Game);
    s.loadToPlayerTurn();
    s.battle().ChangeState(*s.battle().m_retreatMenuState);
    ASSERT_TRUE(s.run.pressButton("Retreat Quit"));
    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().activeSceneName() == "Overworld"; }, 300));
    EXPECT_EQ(s.turn().turnCount, 0);
}

} // namespace
} // namespace battletest
