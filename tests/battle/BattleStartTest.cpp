/*
 * Checks how a battle sets itself up from the blackboard: which units it places, which record and
 * loadout they carry, which encounter is fought and how the scene is dressed. Loading alone runs
 * the battle start, so a test that supplies its own state writes it before the load. What the
 * blackboard leaves open is filled from the templates and the encounter content, and several tests
 * check that border between given and default values.
 */
#include "BattleScene.h"

#include <functional>

namespace battletest {
namespace {

using game::CombatState;

TEST(BattleStart, BattleStartRunsWhenTheBattleObjectIsCreatedAndTheTurnStartOneFrameLater) {
    BattleScene s;
    s.load();
    // Before any frame: the start state has placed both units and dressed the scene.
    EXPECT_EQ(s.current(), s.battle().m_startState.get());
    ASSERT_NE(s.battle().activePlayer, nullptr);
    ASSERT_NE(s.battle().activeEnemy, nullptr);
    // The change of state waits for the first frame, so tests that stop after loading see the
    // battle before any turn logic has run.
    s.run.runFrames(1);
    EXPECT_EQ(s.current(), s.battle().m_turnStartState.get());
}

TEST(BattleStart, PlacesThePlayerOnceAndCarriesItsRecordAndLoadout) {
    BattleScene s;
    s.load();
    game::PlayerStateManager& unit = *s.battle().activePlayer;
    engine::GameObject& figure = unit.gameObject();
    EXPECT_EQ(figure.parent(), &s.object("PlayerUnit"));
    // Placed where its template puts it on the battlefield.
    EXPECT_FLOAT_EQ(figure.worldPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(figure.worldPosition().y, 0.5f);

    const game::TempData& carried = s.state().tempData;
    // These compare pointers, not contents: blackboard and unit have to share one record and the
    // same lists, so that a change made through one is seen through the other.
    EXPECT_EQ(carried.tempPlayerData, unit.player);
    auto& inventory = *figure.getComponent<game::BattleInventory>();
    EXPECT_EQ(carried.tempBattleAttackList, inventory.attackList);
    EXPECT_EQ(carried.tempBattleShieldList, inventory.shieldList);
    EXPECT_EQ(carried.tempBattleSpellList, inventory.spellList);
    EXPECT_EQ(carried.tempBattleItemList, inventory.itemList);
}

TEST(BattleStart, ABattleWithCarriedStateKeepsItInsteadOfTheTemplateDefaults) {
    BattleScene s;
    // Filled before loading, since the battle start decides during the load whether to use carried
    // state or the template's.
    game::TempData& carried = s.state().tempData;
    auto record = std::make_shared<game::PlayerStats>();
    record->playerName = "Veteran";
    record->maxHP = record->currHP = 300;
    record->maxMP = record->currMP = 60;
    record->level = 9;
    carried.tempPlayerData = record;
    game::MoveTemplates& t = game::moveTemplates(s.engine());
    // Two slots with Drill first, whereas the template has Jab, an empty slot and Drill. Slot 0
    // and slot 2 therefore both tell the carried list from the default one.
    auto attacks = std::make_shared<std::vector<const game::MoveTemplate*>>(
        std::vector<const game::MoveTemplate*>{t.load("Attack Skills/Drill"), t.load("Attack Skills/Jab")});
    carried.tempBattleAttackList = attacks;
    s.loadAndStart();

    EXPECT_EQ(s.battle().activePlayer->player, record);
    EXPECT_EQ(carried.tempBattleAttackList, attacks);
    EXPECT_EQ(s.battle().activePlayer->gameObject().getComponent<game::BattleInventory>()->attackList,
              attacks);
    // The menus follow the carried slots; the lists left absent came from the template.
    EXPECT_EQ(s.playerMenu().playerAttackList[0], attacks->at(0));
    // The carried list ends after two entries, and the menu shows the missing third slot as empty
    // instead of keeping the template's Drill.
    EXPECT_EQ(s.playerMenu().playerAttackList[2], nullptr);
    EXPECT_EQ(BattleScene::textOf(s.playerMenu().attackButtons[0], 0), "Drill");
    EXPECT_EQ(BattleScene::textOf(s.gui().playerGUI, 3), "Veteran");
    EXPECT_EQ(BattleScene::textOf(s.gui().playerGUI, 4), "Lv. 9");
    ASSERT_NE(carried.tempBattleSpellList, nullptr);
    // No spell list was carried, so the template's three slots were put on the blackboard. Carried
    // and default lists can thus be mixed within one battle.
    EXPECT_EQ(carried.tempBattleSpellList->size(), 3u);
}

TEST(BattleStart, SpawnsTheEncounterEnemyAdjustedByItsEntry) {
    BattleScene s;
    s.load();
    game::EnemyStateManager& unit = *s.battle().activeEnemy;
    EXPECT_EQ(unit.gameObject().parent(), &s.object("EnemyUnit"));
    // The template's own position becomes its place under "EnemyUnit".
    EXPECT_EQ(unit.gameObject().localPosition(), (engine::Vec2{0.0f, 0.0f}));
    const game::EnemyStats& e = unit.enemy;
    // The encounter entry overrides the template here: level 1 becomes 4, and 80 HP becomes 100
    // for both current and maximum HP.
    EXPECT_EQ(e.level, 4);
    EXPECT_EQ(e.currHP, 100);
    EXPECT_EQ(e.maxHP, 100);
    EXPECT_EQ(e.currStr, 7);
    EXPECT_EQ(e.currDef, 6);
    EXPECT_EQ(e.currMag, 8);
    EXPECT_EQ(e.currRes, 9);
    // Maximum stats stay as the template has them.
    EXPECT_EQ(e.maxStr, 9);
    EXPECT_EQ(e.maxRes, 9);
}

// Each figure shows the scene's effects by name, over itself: a turn of burn on either side.
TEST(BattleStart, EachFigureItPlacesShowsTheEffectsOfTheScene) {
    BattleScene s;
    s.loadToPlayerTurn();
    engine::GameObject* burn = nullptr;
    // Searched among the children because object() serves active objects, and an effect that is
    // not playing may be inactive.
    for (engine::GameObject* e : s.object("Effects").children())
        if (e->name() == "burnStatus")
            burn = e;
    ASSERT_NE(burn, nullptr);
    struct Case {
        const char* figure;
        std::function<game::UnitFigure&(BattleScene&)> unit;
        std::function<void(BattleScene&)> burnOneTurn;
    };
    const Case cases[] = {
        {"player", [](BattleScene& s) -> game::UnitFigure& { return s.playerUnit(); },
         [](BattleScene& s) {
             s.player().playerStatus = game::StatusCondition::BURNED;
             // The status and its turn count are separate fields, one on the unit and one on the
             // blackboard, so the test sets both before handling the turn.
             s.turn().playerStatusTurnCount = 2;
             s.playerUnit().HandleStatusTurns();
         }},
        {"enemy", [](BattleScene& s) -> game::UnitFigure& { return s.enemyUnit(); },
         [](BattleScene& s) {
             s.enemy().enemyStatus = game::StatusCondition::BURNED;
             s.turn().enemyStatusTurnCount = 2;
             s.enemyUnit().HandleStatusTurns();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        // Both sides share this one effect object. Hiding it before each case keeps the enemy's
        // check from passing on what the player's case left visible.
        burn->setActive(false);
        c.burnOneTurn(s);
        EXPECT_TRUE(burn->activeSelf());
        // Being visible is not enough: the shared effect has to have moved to the figure that
        // burns, which the horizontal position tells.
        EXPECT_FLOAT_EQ(burn->worldPosition().x, c.unit(s).gameObject().worldPosition().x);
    }
}

TEST(BattleStart, DressesTheSceneFromTheBlackboard) {
    BattleScene s;
    s.load();
    const game::CombatStateMachine& b = s.battle();
    EXPECT_TRUE(b.backgroundImage->gameObject().activeSelf());
    EXPECT_EQ(b.backgroundImage->image, "TestBackground");
    ASSERT_TRUE(b.lighting->activeSelf());
    // The first child takes the red light and the second the blue one, so the order of the
    // children under the lighting object matters.
    EXPECT_EQ(BattleScene::tintOf(b.lighting->child(0)), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(BattleScene::tintOf(b.lighting->child(1)), (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // The encounter came from content, written as the world map writes it.
    EXPECT_EQ(s.turn().battleSongId, 2);
    EXPECT_EQ(s.turn().currentEnemyId, 0);
    ASSERT_EQ(s.turn().activeEnemyList.size(), 1u);
}

TEST(BattleStart, AnEncounterAlreadyOnTheBlackboardIsFoughtInsteadOfTheDefault) {
    BattleScene s;
    game::EnemyStatModifier entry;
    entry.enemyTemplate = "Test Dummy";
    entry.enemyLevel = 7;
    s.turn().activeEnemyList = {entry, entry};
    // An index into the list above, so it has to stay below the list's size of two.
    s.turn().currentEnemyId = 1;
    s.turn().backgroundImage = "Cave";
    s.load();
    EXPECT_EQ(s.enemy().level, 7);
    // The entry gives a level but no HP, so the template's 80 stands. The default encounter would
    // have raised it to 100.
    EXPECT_EQ(s.enemy().maxHP, 80);
    EXPECT_EQ(s.battle().backgroundImage->image, "Cave");
    // Two entries remain, so the default encounter neither replaced the given list nor was added
    // to it.
    EXPECT_EQ(s.turn().activeEnemyList.size(), 2u);
}

TEST(BattleStart, AnUnknownEnemyTemplateIsReportedAndNothingBreaks) {
    BattleScene s;
    game::EnemyStatModifier entry;
    entry.enemyTemplate = "No Such Enemy";
    s.turn().activeEnemyList = {entry};
    s.load();
    // The battle goes on with a null enemy, so nothing in this test may call the harness's enemy
    // accessor, which dereferences it.
    EXPECT_EQ(s.battle().activeEnemy, nullptr);
    EXPECT_TRUE(s.engine().log().contains("No Such Enemy"));
    // Five seconds of frames take the battle through its turn start, with the screen updating all
    // the while and no enemy to show.
    s.run.runSeconds(5.0);
    EXPECT_EQ(s.current(), s.battle().m_playerTurnState.get());
}

TEST(BattleStart, TheShippedBattleStartsOnItsOwnAndReachesThePlayersChoice) {
    BattleScene s(Cast::Shipped);
    s.load();
    engine::Engine& e = s.engine();
    engine::HeadlessRunner& run = s.run;
    game::CombatStateMachine& battle = s.battle();
    ASSERT_TRUE(run.runUntil([&] { return battle.m_currentState == battle.m_playerTurnState.get(); }, 600));
    const game::BattleTurnHandler& turn = game::processState(e).battleTurnHandler;
    // Fatal on purpose, because the next line reads the first entry.
    ASSERT_FALSE(turn.activeEnemyList.empty());
    EXPECT_EQ(battle.activeEnemy->enemy.enemyName, turn.activeEnemyList[0].enemyTemplate);
    EXPECT_TRUE(e.find("Choice Panel"));
    // Anything logged above or beside the info level fails the test and prints its message, so a
    // start that works but warns does not pass.
    for (const auto& entry : e.log().entries())
        EXPECT_EQ(entry.level, engine::Log::Level::Info) << entry.message;
}

} // namespace
} // namespace battletest
