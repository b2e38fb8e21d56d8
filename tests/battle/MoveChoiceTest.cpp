/*
 * Presses the buttons of the player's turn and checks the state, panel, mana, tints and item
 * counts that follow. A menu button changes the battle state, and a move button then either pays
 * the cost and enters the rhythm state or leaves the menu as it was. Items take a path of their
 * own, which returns to the player's turn and is open once per turn. Ending the turn restores some
 * mana and passes control to the enemy.
 */
#include "BattleScene.h"

namespace battletest {
namespace {

// White marks a choice that can be made now. Grey marks one that is refused, for lack of mana or
// because an item was already used this turn.
const engine::Color kWhite = game::PlayerMenuManager::white;
const engine::Color kGrey = game::PlayerMenuManager::grey;

TEST(MenuButtons, SwitchMenusDirectlyAndGoBackToTheChoicePanel) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.press("Attack Button");
    EXPECT_EQ(s.current(), s.battle().m_atkMenuState.get());
    // The list of shown panels is compared as a whole, so a panel left open from the previous menu
    // fails the check as well.
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Attack Menu"});
    // From one menu straight to another.
    s.press("Spell Tab");
    EXPECT_EQ(s.current(), s.battle().m_splMenuState.get());
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Spell Menu"});
    s.press("Item Tab");
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Item Menu"});
    s.press("Shield Tab");
    EXPECT_EQ(s.current(), s.battle().m_defMenuState.get());
    s.press("Back Button");
    EXPECT_EQ(s.current(), s.battle().m_playerTurnState.get());
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Choice Panel"});

    s.press("Retreat Button");
    EXPECT_EQ(s.current(), s.battle().m_retreatMenuState.get());
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Retreat Window"});
    s.press("Retreat Back");
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Choice Panel"});
}

TEST(MenuButtons, EachButtonClicks) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.press("Attack Button");
    s.press("Attack 1");
    // The full list is compared in order: opening the menu and choosing the move have different
    // sounds, and nothing else may have played.
    EXPECT_EQ(s.soundsPlayed(), (std::vector<std::string>{"SoundFX/button1", "SoundFX/button2"}));
}

TEST(MenuButtons, ChangingToTheCurrentStateRunsItsEnterAgain) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.menus().AttackMenu();
    // Hides the panel while the state stays the same. Only a second run of the state's enter can
    // bring it back, so a shortcut for "already in this state" would leave the screen empty.
    s.gui().HidePlayerGUI();
    s.menus().AttackMenu();
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Attack Menu"});
}

// The boundary case of the mana check: a cost of 100 against 100 left has to count as enough.
TEST(MoveChoice, AMoveCostingExactlyTheManaLeftIsPaidAndPlayed) {
    BattleScene s;
    s.loadToPlayerTurn();
    ASSERT_EQ(s.player().currMP, 100);
    // Drill costs 100 and shows white.
    ASSERT_EQ(BattleScene::tintOf(s.playerMenu().attackButtons[2]), kWhite);
    s.press("Attack Button");
    s.press("Attack 3");
    EXPECT_EQ(s.player().currMP, 0);
    EXPECT_EQ(s.current(), s.battle().m_rhythmState.get());
    // Ids count from zero, so the third button selects id 2.
    EXPECT_EQ(s.state().combatManager.selectedAttackId, 2);
    EXPECT_EQ(s.state().combatManager.currentMoveType, game::MoveType::ATTACK);
    // Paying for a move clears this flag and the timer, while a refused move leaves the flag set.
    EXPECT_FALSE(s.battle().toCrimsonDecrease);
    EXPECT_EQ(s.battle().crimsonTimer, 0.0f);
    // Only the attack buttons follow the spent mana until the next turn start.
    EXPECT_EQ(BattleScene::tintOf(s.playerMenu().attackButtons[0]), kGrey);
    EXPECT_EQ(BattleScene::tintOf(s.playerMenu().attackButtons[2]), kGrey);
    EXPECT_EQ(BattleScene::tintOf(s.playerMenu().shieldButtons[0]), kWhite);
    EXPECT_EQ(BattleScene::tintOf(s.playerMenu().spellButtons[0]), kWhite);
}

TEST(MoveChoice, EachKindPaysItsCostAndSetsItsMoveType) {
    struct Case {
        const char* menu;
        const char* button;
        int cost;
        game::MoveType type;
    };
    for (const Case c : {Case{"Attack Button", "Attack 1", 5, game::MoveType::ATTACK},
                         Case{"Shield Button", "Shield 1", 20, game::MoveType::SHIELD},
                         Case{"Spell Button", "Spell 2", 40, game::MoveType::SPELL}}) {
        SCOPED_TRACE(c.button);
        BattleScene s;
        s.loadToPlayerTurn();
        // A type that none of the cases expects, so that a choice which forgets to set its own
        // type is caught.
        s.state().combatManager.currentMoveType = game::MoveType::ITEM;
        s.press(c.menu);
        s.press(c.button);
        // From 100 mana the three cases leave 95, 80 and 60.
        EXPECT_EQ(s.player().currMP, 100 - c.cost);
        EXPECT_EQ(s.state().combatManager.currentMoveType, c.type);
        EXPECT_EQ(s.current(), s.battle().m_rhythmState.get());
    }
}

TEST(MoveChoice, AGreyMoveShowsTheManaWarningAndTheMenuStays) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.press("Spell Button");
    ASSERT_EQ(BattleScene::tintOf(s.playerMenu().spellButtons[2]), kGrey);
    s.press("Spell 3");
    EXPECT_TRUE(s.battle().insufficientManaIndicator->activeSelf());
    EXPECT_EQ(s.current(), s.battle().m_splMenuState.get());
    EXPECT_EQ(s.shownPanels(), std::vector<std::string>{"Spell Menu"});
    EXPECT_EQ(s.player().currMP, 100);
    // The selection is stored even though the move was refused. A selected id alone therefore does
    // not mean that the move was paid for or played.
    EXPECT_EQ(s.state().combatManager.selectedSpellId, 2);
    EXPECT_TRUE(s.battle().toCrimsonDecrease);
    // The warning fades by itself; pressed again, it shows again.
    s.run.runSeconds(1.3);
    EXPECT_FALSE(s.battle().insufficientManaIndicator->activeSelf());
    s.press("Spell 3");
    EXPECT_TRUE(s.battle().insufficientManaIndicator->activeSelf());
}

// An empty slot differs from an unaffordable move in that it gives no warning, yet it still
// updates the selected id.
TEST(MoveChoice, AnEmptySlotDoesNothing) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.press("Attack Button");
    s.press("Attack 2");
    EXPECT_EQ(s.current(), s.battle().m_atkMenuState.get());
    EXPECT_EQ(s.player().currMP, 100);
    EXPECT_FALSE(s.battle().insufficientManaIndicator->activeSelf());
    EXPECT_EQ(s.state().combatManager.selectedAttackId, 1);
}

TEST(MoveChoice, RhythmStateExitStopsTheCharge) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.moves().ChooseAttack(0);
    // Set after the rhythm state was entered, so only leaving that state can clear it.
    s.battle().activePlayer->isCharging = true;
    s.battle().ChangeState(*s.battle().m_enemyTurnState);
    EXPECT_FALSE(s.battle().activePlayer->isCharging);
}

TEST(ItemChoice, OneItemPerTurnWithItsCountLowered) {
    BattleScene s;
    s.loadToPlayerTurn();
    // Preset so that the later check can see whether using an item overwrites the type of the last
    // move.
    s.state().combatManager.currentMoveType = game::MoveType::SHIELD;
    s.press("Item Button");
    s.press("Item 1");
    // A reference to the live counts, so every later check reads the current numbers.
    const auto& counts = *s.state().playerMenuManager.itemQuantities;
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(BattleScene::textOf(s.playerMenu().itemButtons[0], 2), "1");
    EXPECT_EQ(s.current(), s.battle().m_useItemState.get());
    EXPECT_TRUE(s.turn().hasUsedItem);
    EXPECT_EQ(s.state().combatManager.selectedItemId, 0);
    // An item leaves the last move type as it was.
    EXPECT_EQ(s.state().combatManager.currentMoveType, game::MoveType::SHIELD);
    for (const game::ItemButton& item : s.playerMenu().itemButtons)
        EXPECT_EQ(BattleScene::tintOf(item.button->child(0)), kGrey);

    // A second item in the same turn is ignored.
    s.menus().ItemMenu();
    // The menu is open again, but the turn's one item is spent: the count stays at 1 and the state
    // does not move on.
    s.press("Item 2");
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(s.current(), s.battle().m_itemMenuState.get());

    // The item's use hands the turn back: a move may still follow, another item may not.
    s.untilState(s.battle().m_playerTurnState.get());
    for (const game::ItemButton& item : s.playerMenu().itemButtons)
        EXPECT_EQ(BattleScene::tintOf(item.button->child(0)), kGrey);
    // Calls the choice directly, without a menu open, to show that the limit holds in the choice
    // itself and still applies after the turn came back to the player.
    s.moves().ChooseItem(1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(s.current(), s.battle().m_playerTurnState.get());

    // The next player-turn preparation allows one again.
    s.moves().EndTurn();
    // The whole enemy turn has to play out first, so the wait is given 1200 frames.
    s.untilState(s.battle().m_turnStartState.get(), 1200);
    s.untilState(s.battle().m_playerTurnState.get());
    EXPECT_FALSE(s.turn().hasUsedItem);
    for (const game::ItemButton& item : s.playerMenu().itemButtons)
        EXPECT_EQ(BattleScene::tintOf(item.button->child(0)), kWhite);
}

TEST(ItemChoice, TheLastUnitHidesTheButtonsContentsAndEmptyOrSpentSlotsAreIgnored) {
    BattleScene s;
    s.loadToPlayerTurn();
    s.press("Item Button");
    engine::GameObject* elixir = s.playerMenu().itemButtons[1].button;
    // Checked first so that the hidden contents below are known to be a change caused by using the
    // last unit.
    ASSERT_TRUE(BattleScene::shown(elixir, 0));
    s.press("Item 2");
    EXPECT_EQ((*s.state().playerMenuManager.itemQuantities)[1], 0);
    for (size_t child = 0; child < 3; ++child)
        EXPECT_FALSE(BattleScene::shown(elixir, child)) << child;

    // Each slot gets a new scene, so one refused choice cannot influence the other.
    for (int slot : {2, 3}) { // empty, and an item carried with none left
        BattleScene t;
        t.loadToPlayerTurn();
        t.moves().ChooseItem(slot);
        EXPECT_EQ(t.current(), t.battle().m_playerTurnState.get()) << slot;
        EXPECT_FALSE(t.turn().hasUsedItem) << slot;
    }
}

// The gain is 10 but stops at the maximum of 100: 50 becomes 60, 95 becomes 100 and not 105, and
// 100 stays as it is. The mana effect plays only if something was gained.
TEST(EndTurn, RegainsUpToTenManaAndPassesToTheEnemy) {
    struct Case {
        int before, after;
        bool effect;
    };
    for (const Case c : {Case{100, 100, false}, Case{95, 100, true}, Case{50, 60, true}}) {
        SCOPED_TRACE(c.before);
        BattleScene s;
        s.loadToPlayerTurn();
        s.player().currMP = c.before;
        s.press("End Turn Button");
        EXPECT_EQ(s.player().currMP, c.after);
        EXPECT_EQ(s.battle().manaFX->activeSelf(), c.effect);
        if (c.effect) {
            // The effect is placed on the player's figure.
            EXPECT_EQ(s.battle().manaFX->worldPosition(),
                      s.battle().activePlayer->gameObject().worldPosition());
        }
        EXPECT_EQ(s.current(), s.battle().m_enemyTurnState.get());
        // The hand-over also prepares the enemy's turn: its banner is requested, the gauge's
        // decrease is switched off and its drop time is back at the full value.
        EXPECT_TRUE(s.battle().toSpawnIndicator);
        EXPECT_FALSE(s.battle().toCrimsonDecrease);
        EXPECT_EQ(s.battle().currCrimsonDropTime, s.battle().crimsonDropTime);
        // This attack costs 100, so its tint shows whether the buttons were refreshed after the
        // gain: it is white only when the mana is back at 100.
        EXPECT_EQ(BattleScene::tintOf(s.playerMenu().attackButtons[2]), c.after >= 100 ? kWhite : kGrey);
        s.run.runSeconds(1.3);
        EXPECT_FALSE(s.battle().manaFX->activeSelf());
    }
}

} // namespace
} // namespace battletest
