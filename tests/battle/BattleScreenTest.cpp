/*
 * Checks what the combat screen writes into its widgets. A test loads the battle, changes a unit
 * or the blackboard, calls an operation of the GUI manager or runs frames, and reads texts,
 * sliders, colours and visible panels back. Two kinds of output are kept apart: HP, shield and
 * crimson texts change when their refresh is called, while gauges and fill colours follow the
 * units frame by frame.
 */
#include "BattleScene.h"
#include "combat/DefaultFormat.h"

namespace battletest {
namespace {

// The object must carry a slider itself; the result refers to the live component, so later frames
// show through it.
engine::Slider& sliderOf(engine::GameObject* o) {
    return *o->getComponent<engine::Slider>();
}

TEST(DefaultFormat, WritesNumbersWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // Negative zero loses its sign, and long fractions are cut to seven significant digits:
    // 94.62890625 becomes 94.62891. That also hides float error, since 1.3f is stored slightly
    // below 1.3 yet prints as "1.3".
    for (const Case c : {Case{1.5f, "1.5"}, Case{1.0f, "1"}, Case{0.0f, "0"}, Case{-0.0f, "0"},
                         Case{0.25f, "0.25"}, Case{1.3f, "1.3"}, Case{2.0f / 3.0f, "0.6666667"},
                         Case{94.62890625f, "94.62891"}, Case{120.0f, "120"}, Case{-4.0f, "-4"}})
        EXPECT_EQ(game::defaultFormat(c.value), c.text) << c.value;
}

TEST(BattleScreen, PanelsShowTheUnitsWhenTheBattleStarts) {
    BattleScene s;
    s.loadAndStart();
    engine::GameObject* player = s.gui().playerGUI;
    engine::GameObject* enemy = s.gui().enemyGUI;
    EXPECT_EQ(BattleScene::textOf(player, 3), "Tester");
    EXPECT_EQ(BattleScene::textOf(player, 4), "Lv. 2");
    EXPECT_EQ(BattleScene::textOf(player, 6), "100/200");
    EXPECT_EQ(BattleScene::textOf(player, 7), "0 shield");
    EXPECT_EQ(BattleScene::textOf(enemy, 3), "Dummy");
    EXPECT_EQ(BattleScene::textOf(enemy, 4), "Lv. 4");
    EXPECT_EQ(BattleScene::textOf(enemy, 6), "100/100");
    EXPECT_EQ(BattleScene::textOf(enemy, 7), "0 shield");
    // The slider ranges come from the units' maximum values, 200 HP, 100 HP and 100 MP, so a
    // slider's value can be compared with HP or MP directly.
    EXPECT_EQ(sliderOf(player).maxValue, 200.0f);
    EXPECT_EQ(sliderOf(enemy).maxValue, 100.0f);
    EXPECT_EQ(sliderOf(s.gui().manaGauge).maxValue, 100.0f);
}

TEST(BattleScreen, HidePlayerGuiThenHideMenuShowsOnlyTheChoicePanel) {
    BattleScene s;
    s.loadToPlayerTurn();
    // Opens a window other than the choice panel first, so the hide below has to clear that one
    // too.
    s.gui().ShowVictoryWindow();
    s.gui().HidePlayerGUI();
    EXPECT_TRUE(s.shownPanels().empty());
    s.gui().HideMenu();
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Choice Panel"});
}

TEST(BattleScreen, EveryPanelOperationShowsExactlyItsPanel) {
    BattleScene s;
    s.loadToPlayerTurn();
    game::CombatGUIManager& g = s.gui();
    struct Case {
        void (game::CombatGUIManager::*show)();
        const char* panel;
    };
    for (const Case c : {Case{&game::CombatGUIManager::ShowAttackMenu, "Attack Menu"},
                         Case{&game::CombatGUIManager::ShowShieldMenu, "Shield Menu"},
                         Case{&game::CombatGUIManager::ShowSpellMenu, "Spell Menu"},
                         Case{&game::CombatGUIManager::ShowItemMenu, "Item Menu"},
                         Case{&game::CombatGUIManager::ShowRetreatGUI, "Retreat Window"},
                         Case{&game::CombatGUIManager::ShowVictoryWindow, "Victory Window"},
                         Case{&game::CombatGUIManager::ShowDefeatWindow, "Defeat Window"},
                         Case{&game::CombatGUIManager::ShowLevelUpWindow, "Level Up Window"},
                         Case{&game::CombatGUIManager::ShowPlayerGUI, "Choice Panel"}}) {
        (g.*c.show)();
        // The panel of the previous case is still open when the next one is shown, so a show
        // operation that failed to hide the others would leave two names here.
        EXPECT_EQ(s.shownPanels(), std::vector<std::string>{c.panel});
    }
}

TEST(BattleScreen, ShowPlayerGuiWritesTheMultipliers) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.player().strMod = 1.25f;
    s.player().defMod = 2.0f;
    s.gui().ShowPlayerGUI();
    // Multipliers go through the default number format: 1.25 keeps its decimals, while 2.0 is
    // written as "2x".
    EXPECT_EQ(s.gui().strModText->text, "1.25x");
    EXPECT_EQ(s.gui().defModText->text, "2x");
}

TEST(BattleScreen, TextRefreshes) {
    BattleScene s;
    s.loadToPlayerTurn();
    game::CombatGUIManager& g = s.gui();
    // The fields are written directly, past any battle logic, so the new texts can come from
    // nothing but the five refresh calls below.
    s.player().currHP = 42;
    s.player().currShield = 12;
    s.enemy().currHP = 7;
    s.enemy().currShield = 30;
    s.player().crimsonGauge = 23;
    g.UpdatePlayerHP();
    g.UpdatePlayerShield();
    g.UpdateEnemyHP();
    g.UpdateEnemyShield();
    g.UpdateCrimsonGauge();
    EXPECT_EQ(BattleScene::textOf(g.playerGUI, 6), "42/200");
    EXPECT_EQ(BattleScene::textOf(g.playerGUI, 7), "12 shield");
    EXPECT_EQ(BattleScene::textOf(g.enemyGUI, 6), "7/100");
    EXPECT_EQ(BattleScene::textOf(g.enemyGUI, 7), "30 shield");
    EXPECT_EQ(BattleScene::textOf(g.crimsonGUI, 2), "23");
}

TEST(BattleScreen, HpFillIsHalfwayBetweenTheColoursAtHalfHp) {
    BattleScene s;
    s.loadAndStart();
    // Fixture colours: low (1, 0, 0, 1), high (0, 1, 0, 1); the player has 100 of 200.
    engine::Image& playerFill = *s.gui().playerGUI->child(1)->child(0)->getComponent<engine::Image>();
    engine::Image& enemyFill = *s.gui().enemyGUI->child(1)->child(0)->getComponent<engine::Image>();
    // 100 of 200 HP is a share of 0.5, so red and green each contribute half: (0.5, 0.5, 0, 1).
    // The enemy is at full HP and shows the high colour unmixed.
    EXPECT_EQ(playerFill.color, (engine::Color{0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(enemyFill.color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    s.enemy().currHP = 0;
    // No refresh is called here; the colour follows HP within a single frame.
    s.run.runFrames(1);
    EXPECT_EQ(enemyFill.color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(BattleScreen, GaugesEaseTowardTheUnitsAndComeToRestOnTheExactValue) {
    BattleScene s;
    s.loadAndStart();
    // One frame in: half way from 0 to the player's 95 MP, written with its decimals.
    engine::Slider& mana = sliderOf(s.gui().manaGauge);
    EXPECT_EQ(mana.value(), 47.5f);
    EXPECT_EQ(BattleScene::textOf(s.gui().manaGauge, 5), "47.5");
    s.run.runFrames(1);
    // The second frame again covers half of what is left: 47.5 + (95 - 47.5) / 2 = 71.25.
    EXPECT_EQ(BattleScene::textOf(s.gui().manaGauge, 5), "71.25");
    s.run.runFrames(30);
    // Exact equality is intended. Halving alone merely approaches the target, and a gauge resting
    // just beside 95 could leave stray decimals in its text.
    EXPECT_EQ(mana.value(), 95.0f);
    EXPECT_EQ(BattleScene::textOf(s.gui().manaGauge, 5), "95");

    engine::Slider& hp = sliderOf(s.gui().enemyGUI);
    s.enemy().currHP = 40;
    s.run.runFrames(1);
    // After one frame the bar has to lie strictly between the old and the new HP, which rules out
    // both a jump and a standstill.
    EXPECT_GT(hp.value(), 40.0f);
    EXPECT_LT(hp.value(), 100.0f);
    s.run.runFrames(30);
    EXPECT_EQ(hp.value(), 40.0f);
    // HP texts change only when refreshed.
    EXPECT_EQ(BattleScene::textOf(s.gui().enemyGUI, 6), "100/100");
}

TEST(BattleScreen, TheExperienceBarStopsOneStepAboveTheShownExperienceOrAtItsMaximum) {
    BattleScene s;
    s.loadToPlayerTurn();
    game::CombatGUIManager& g = s.gui();
    engine::Slider& exp = sliderOf(g.expGauge);
    // Level 2 needs 66 experience; the bar rises by 66 / 50 x 60 per second.
    const float step = 66.0f / 50.0f * 60.0f / 60.0f;
    // The bar's target is this blackboard value, not the player's own experience, so the test can
    // steer it freely.
    s.state().combatGUIManager.expGuiValue = 37;
    g.HandleWinStateGUI();
    EXPECT_EQ(exp.maxValue, 66.0f);
    EXPECT_EQ(exp.value(), 37.0f);
    EXPECT_EQ(BattleScene::textOf(g.expGauge, 4), "37/66");
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Victory Window"});

    s.state().combatGUIManager.expGuiValue = 50;
    // From 37 the bar needs ten steps of 1.32 to pass 50 and halts at about 50.2. The text rounds
    // up, hence "51/66" below.
    s.run.runFrames(40);
    EXPECT_GT(exp.value(), 50.0f);
    // The small factor leaves room for float error piled up over the steps.
    EXPECT_LE(exp.value(), 50.0f + step * 1.001f);
    const float rested = exp.value();
    s.run.runFrames(10);
    EXPECT_EQ(exp.value(), rested);
    EXPECT_EQ(BattleScene::textOf(g.expGauge, 4), "51/66");

    // It never goes down.
    s.state().combatGUIManager.expGuiValue = 10;
    s.run.runFrames(10);
    EXPECT_EQ(exp.value(), rested);

    // A target beyond the range fills the bar and no more: about twelve further steps reach 66,
    // well inside the 60 frames.
    s.state().combatGUIManager.expGuiValue = 500;
    s.run.runFrames(60);
    EXPECT_EQ(exp.value(), 66.0f);
    EXPECT_EQ(BattleScene::textOf(g.expGauge, 4), "66/66");
}

TEST(BattleScreen, VictoryAndDefeatWindows) {
    BattleScene s;
    s.loadToPlayerTurn();
    game::CombatGUIManager& g = s.gui();
    // Switched on beforehand, so that finding it off afterwards proves the handler did it. The
    // defeat part below repeats this for its own handler.
    g.crimsonFX->setActive(true);
    s.player().crimsonGauge = 31;
    g.HandleWinStateGUI();
    // The score is the player's crimson gauge, and the turn count is 1 because the battle is still
    // in its first turn.
    EXPECT_EQ(g.victoryScoreCount->text, "31");
    EXPECT_EQ(g.victoryTurnCount->text, "1");
    EXPECT_FALSE(g.crimsonFX->activeSelf());

    g.crimsonFX->setActive(true);
    g.HandleLoseStateGUI();
    EXPECT_FALSE(g.crimsonFX->activeSelf());
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Defeat Window"});
}

TEST(BattleScreen, TheLevelUpWindowShowsEachNewLevelAfresh) {
    BattleScene s;
    s.loadToPlayerTurn();
    game::CombatGUIManager& g = s.gui();
    engine::GameObject* w = g.levelUpWindowGUI;
    game::CombatManagerValues& combat = s.state().combatManager;
    struct Case {
        int level, hpGain, points, str;
        const char* hpText;
    };
    // Both cases use the same window without closing it, so the second one fails if any text of
    // the first is left standing.
    for (const Case c : {Case{3, 2, 3, 5, "+2 HP"}, Case{4, 3, 2, 6, "+3 HP"}}) {
        // The window draws on three sources: level and points from the blackboard, strength from
        // the player's record, and the HP and mana gains from the call's arguments.
        combat.currentLevelTracker = c.level;
        combat.currLevelRaiseStatCount = c.points;
        s.player().currStr = c.str;
        w->child(8)->setActive(true);
        g.HandleLevelUpGUI(c.hpGain, 5);
        EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Level Up Window"});
        EXPECT_EQ(BattleScene::textOf(w, 3), "Level " + std::to_string(c.level));
        EXPECT_EQ(BattleScene::textOf(w, 6), c.hpText);
        EXPECT_EQ(BattleScene::textOf(w, 7), "+5 Mana");
        EXPECT_EQ(BattleScene::textOf(w->child(5), 0), std::to_string(c.points));
        EXPECT_EQ(BattleScene::textOf(w, 10),
                  "Str: " + std::to_string(c.str) + " | Def: 5 | Mag: 5 | Res: 5");
        // The continue control waits for the stat points.
        EXPECT_FALSE(w->child(8)->activeSelf());
        // Its opening plays again.
        EXPECT_LT(w->localScale().x, 1.0f);
        s.run.runFrames(20);
        EXPECT_EQ(w->localScale().x, 1.0f);
    }
}

} // namespace
} // namespace battletest
