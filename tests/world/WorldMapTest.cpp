/*
 * Checks the overworld map at two depths: single rules run on values built by hand, and whole
 * scenarios run on the real map scene in a headless engine. The scenarios go through MapRun, which
 * owns a data directory, an engine and a runner, and calls show() to load the map before a test
 * looks up objects. The process state belongs to the engine and outlives a scene load, so a test
 * changes it between two showings to play the part of a battle or an earlier visit. Waits are
 * given in game time or frames, since the fades and music under test need frames to advance.
 */
#include "ScratchDir.h"
#include "ScreenPieces.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "scenes/AutoPlayer.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/DataSaveManager.h"
#include "world/LevelManager.h"
#include "world/LevelSelector.h"
#include "world/LightCycleHandler.h"
#include "world/ProcessState.h"
#include "world/SaveFile.h"
#include "world/WorldNodeHandler.h"

#include <gtest/gtest.h>

namespace {

using game::DestinationLevelIndex;
using game::LevelManagerValues;

// ---- unlocking after a win ----

// A run's level list of the given node counts, with the first `open` nodes of each level unlocked.
LevelManagerValues progress(std::vector<int> nodeCounts, std::vector<int> open, DestinationLevelIndex at) {
    LevelManagerValues map;
    // The list is optional, so it needs a value before the loop may append through it.
    map.SavedGameLevelData.emplace();
    // `open` needs an entry for each level. Node j is open when j < open[i]: counts {5, 5} with
    // open {3, 0} give nodes 0 to 2 of the first level and none of the second.
    for (size_t i = 0; i < nodeCounts.size(); ++i) {
        game::GameLevel& level = map.SavedGameLevelData->emplace_back();
        for (int j = 0; j < nodeCounts[i]; ++j)
            level.levelNodes.push_back(
                std::make_shared<game::LevelNodeData>(game::LevelNodeData{nullptr, j < open[i]}));
    }
    map.destinationLevelIndex = at;
    return map;
}

// Keeps only how many nodes are open in each level, not which ones, so the table below can state
// its expectations as one number per level.
std::vector<int> openCounts(const LevelManagerValues& map) {
    std::vector<int> counts;
    for (const game::GameLevel& level : *map.SavedGameLevelData) {
        int n = 0;
        for (const auto& node : level.levelNodes)
            n += node->isUnlocked ? 1 : 0;
        counts.push_back(n);
    }
    return counts;
}

TEST(UnlockNextLevel, OpensTheNextNodeAndMovesTheDestinationOnlyFromTheFrontier) {
    struct Case {
        const char* what;
        std::vector<int> open;
        DestinationLevelIndex destination;
        DestinationLevelIndex won;
        std::vector<int> openAfter;
        DestinationLevelIndex destinationAfter;
    };
    // A win moves things on only from the last open node. With {3, 0} open, winning {0, 2} opens
    // node 3 and the destination becomes {0, 3}; with {4, 0} open, winning {0, 1} changes nothing.
    // Winning {0, 4} crosses into the next level and opens {1, 0}, but a repeat must neither open
    // a second node there nor move the destination.
    const Case cases[] = {
        {"the frontier node of a level", {3, 0}, {0, 2}, {0, 2}, {4, 0}, {0, 3}},
        {"a node behind the frontier", {4, 0}, {0, 3}, {0, 1}, {4, 0}, {0, 3}},
        {"a level's last node, the next level still shut", {5, 0}, {0, 4}, {0, 4}, {5, 1}, {1, 0}},
        {"a level's last node again", {5, 1}, {1, 0}, {0, 4}, {5, 1}, {1, 0}},
        {"the last node of the last level", {5, 5}, {1, 4}, {1, 4}, {5, 5}, {1, 4}},
        {"a node outside the list", {5, 1}, {1, 0}, {3, 0}, {5, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        // With two levels of five nodes, {1, 4} is the last node of all and {3, 0} names a level
        // that does not exist. Each case gets a fresh map, so no unlock leaks into the next.
        LevelManagerValues map = progress({5, 5}, c.open, c.destination);
        map.currentLevelId = c.won.levelId;
        map.currentNodeId = c.won.nodeId;
        game::LevelManager::UnlockNextLevel(map);
        EXPECT_EQ(openCounts(map), c.openAfter) << c.what;
        EXPECT_EQ(map.destinationLevelIndex, c.destinationAfter) << c.what;
    }
}

TEST(NodePanel, TheLevelLineCarriesTheBossMarkWithItsTags) {
    EXPECT_EQ(game::WorldNodeHandler::levelLine(3, false), "Lv. 3");
    EXPECT_EQ(game::WorldNodeHandler::levelLine(12, true),
              "Lv. 12 <color=#ffa500ff><b>(Boss Battle)</b></color>");
}

// ---- the day and night cycle ----

TEST(LightCycleHandler, EachPhaseBoundaryShowsExactlyItsColour) {
    game::LightCycleHandler cycle;
    engine::Sprite sky;
    // The cycle paints through a plain pointer, so a sprite on the stack stands for the sky and no
    // engine is needed. The sprite must outlive the calls to advance.
    cycle.skyFilter = &sky;
    cycle.dayNightCycleDuration = 10.0f;
    cycle.dayColour = {1, 1, 1, 0};
    cycle.duskColour = {1, 0.5f, 0.2f, 0.3f};
    cycle.nightColour = {0.1f, 0.1f, 0.4f, 0.6f};
    cycle.dawnColour = {1, 0.7f, 0.8f, 0.2f};
    // The colour reached at the end of each phase, starting from day. After four phases the cycle
    // is back where it began, which the last check confirms.
    const engine::Color expected[] = {cycle.duskColour, cycle.nightColour, cycle.dawnColour, cycle.dayColour};
    const float step = 1.0f / 60.0f;
    for (const engine::Color& colour : expected) {
        // The frames of one phase, up to the first at or past its end.
        const auto phase = cycle.dayNightState;
        while (cycle.dayNightState == phase)
            cycle.advance(step);
        // A step of 1/60 s can pass the end of a phase by a fraction. The frame that crosses must
        // still show the end colour exactly, and the timer restarts at 0 rather than keeping the
        // excess.
        EXPECT_EQ(sky.color, colour);
        EXPECT_EQ(cycle.timer, 0.0f);
    }
    EXPECT_EQ(cycle.dayNightState, game::LightCycleHandler::DayNightState::DAYTODUSK);
}

// ---- the map scene on the shipped campaign ----

struct MapRun {
    // Must stay ahead of the engine: members are built in the order declared, and the engine's
    // configuration reads this path. Destruction runs in reverse, so the engine is gone before its
    // directory is.
    ScratchDir data{"downbeat-map"};
    engine::Engine engine{std::make_unique<game::ProcessState>(), [this] {
                              engine::EngineConfig config;
                              config.dataDir = data.path();
                              return config;
                          }()};
    engine::HeadlessRunner run{engine};

    // Scenes have to be registered before show() can load one by name.
    MapRun() { scenes::registerAll(engine); }
    game::ProcessState& state() { return game::processState(engine); }
    engine::GameObject& object(std::string_view name) {
        // A wrong or hidden name throws with the name in the message, so a test fails readably
        // instead of following a null pointer. Use anyObject for something that may be hidden.
        engine::GameObject* o = engine.find(name);
        if (!o)
            throw std::runtime_error("no active object \"" + std::string(name) + "\"");
        return *o;
    }
    game::WorldNodeHandler& node(std::string_view name) {
        // The component is not checked for null, so the name must be that of a map node.
        return *object(name).getComponent<game::WorldNodeHandler>();
    }
    // Found also while hidden.
    engine::GameObject& anyObject(std::string_view name) {
        for (const auto& o : engine.objects())
            if (o->name() == name)
                return *o;
        throw std::runtime_error("no object \"" + std::string(name) + "\"");
    }
    // What a battle leaves carried: the save has something to write.
    void carry() {
        // Five empty holders are enough: they stand for the player's stats and the four battle
        // lists. Call this before the showing that handles a win.
        game::TempData& t = state().tempData;
        t.tempPlayerData = std::make_shared<game::PlayerStats>();
        t.tempBattleAttackList = std::make_shared<std::vector<const game::MoveTemplate*>>();
        t.tempBattleShieldList = std::make_shared<std::vector<const game::MoveTemplate*>>();
        t.tempBattleSpellList = std::make_shared<std::vector<const game::MoveTemplate*>>();
        t.tempBattleItemList = std::make_shared<std::vector<game::BattleItemInv>>();
    }
    // May be called again in one test: the scene is loaded anew on the same process state. The two
    // frames give its objects time to start, and tests look the objects up afresh afterwards.
    void show() {
        engine.loadSceneNow("Overworld");
        run.runFrames(2);
    }
};

TEST(WorldMap, ANewGameOpensOnTheFirstRegionWithItsFirstNodeOpenAndMarked) {
    MapRun m;
    m.show();
    EXPECT_EQ(m.state().levelManager.destinationLevelIndex, (DestinationLevelIndex{0, 0}));
    EXPECT_TRUE(m.object("Willowmere Vale Map").activeInHierarchy());
    // The world's name belongs to the overview, so it is hidden while a region is open and has to
    // be fetched with anyObject.
    EXPECT_FALSE(m.anyObject("World Name").activeSelf());
    EXPECT_TRUE(m.node("Mossy Crossing").unlocked);
    EXPECT_FALSE(m.node("Bramble Path").unlocked);
    // The first child of a node is its destination marker; it is on for the destination and off
    // for the other nodes.
    EXPECT_TRUE(m.object("Mossy Crossing").child(0)->activeSelf());
    EXPECT_FALSE(m.object("Bramble Path").child(0)->activeSelf());
    // A locked node shows its locked picture.
    EXPECT_EQ(m.object("Bramble Path").getComponent<engine::Sprite>()->image, "MapNodeLocked");
}

TEST(WorldMap, ShowingItAfterAWinUnlocksSavesAndMarksTheNextNode) {
    MapRun m;
    m.show();
    // The first showing has built the level list. These three values are what reports a win on the
    // first node, and the next showing acts on them.
    m.state().levelManager.currentLevelId = 0;
    m.state().levelManager.currentNodeId = 0;
    m.state().levelManager.levelWon = true;
    m.carry();
    m.show();
    // The flag is cleared once handled, so another showing does not count the same win twice.
    EXPECT_FALSE(m.state().levelManager.levelWon);
    EXPECT_TRUE(m.node("Bramble Path").unlocked);
    EXPECT_TRUE(m.object("Bramble Path").child(0)->activeSelf());
    EXPECT_FALSE(m.object("Mossy Crossing").child(0)->activeSelf());
    std::string error;
    const auto saved = game::SaveFile::read(
        m.engine.storage().read(game::DataSaveManager::saveFile).bytes.value_or(""), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->levelDestination, (DestinationLevelIndex{0, 1}));
    ASSERT_EQ(saved->levelData.size(), 3u);
    // The unlock flags are saved as the words "True" and "False" in node order. After one win the
    // first two of the region's six nodes are open.
    EXPECT_EQ(saved->levelData[0].nodeUnlockList,
              (std::vector<std::optional<std::string>>{"True", "True", "False", "False", "False", "False"}));
}

TEST(WorldMap, ADestinationOfNoOverviewMarkerStillMarksItsNode) {
    MapRun m;
    m.show();
    // Level 0, node 0 means no destination yet: a new showing puts the start there.
    m.state().levelManager.destinationLevelIndex = {0, 0};
    m.show();
    EXPECT_EQ(m.state().levelManager.destinationLevelIndex, (DestinationLevelIndex{0, 0}));
    // The map opens directly on the second region when it was opened last.
    m.state().levelSelector.currentSelectedLevel = 1;
    // The third node of the second region. It is unlocked by hand as well, since no win led there.
    m.state().levelManager.destinationLevelIndex = {1, 2};
    (*m.state().levelManager.SavedGameLevelData)[1].levelNodes[2]->isUnlocked = true;
    m.show();
    EXPECT_TRUE(m.object("Saffron Expanse Map").activeInHierarchy());
    EXPECT_TRUE(m.object("Mirage Oasis").child(0)->activeSelf());
    // The overview stays active beneath the open region, so its marker for that region can be
    // checked at the same time as the node's own.
    EXPECT_TRUE(m.object("Saffron Expanse").findChild("Destination Marker")->activeSelf());
}

TEST(WorldMap, NoNameHintOrButtonCoversAnotherOnTheOverviewOrOnAnyRegion) {
    MapRun m;
    m.show();
    // Both pointers hold for the whole test because moving between the overview and a region does
    // not reload the scene.
    const engine::GameObject* canvas = &m.object("Canvas");
    const engine::GameObject* front = &m.object("FrontCanvas");
    // The map opens inside a region, so the first step back leads to the overview. The three
    // seconds let the change finish before positions are compared.
    ASSERT_TRUE(m.run.pressButton("Back Button"));
    m.run.runSeconds(3.0);
    EXPECT_EQ(screen_pieces::overlaps({canvas, front}), std::vector<std::string>{}) << "the overview";
    for (const char* region : {"Willowmere Vale", "Saffron Expanse", "Glasspeak Heights"}) {
        SCOPED_TRACE(region);
        ASSERT_TRUE(m.run.pressButton(region));
        m.run.runSeconds(3.0);
        // The region's map covers the overview under it.
        EXPECT_EQ(screen_pieces::overlaps(
                      {&m.object(std::string(region) + " Map"), &m.object("Loadout Button"), front}),
                  std::vector<std::string>{});
        // Each round has to end on the overview, because the next region's button is pressed
        // there.
        ASSERT_TRUE(m.run.pressButton("Back Button"));
        m.run.runSeconds(3.0);
    }
}

TEST(NodePanel, ShowsTheLastEnemyOfAnOpenNodeAndUnknownForALockedOne) {
    MapRun m;
    m.show();
    struct Case {
        const char* node;
        bool unlocked;
        const char* name;
        const char* level;
        const char* caption;
    };
    // A locked node first and last: the panel it leaves dull is bright again for an open one.
    const Case cases[] = {
        {"Bramble Path", false, "Unknown", "Lv. ???", "Locked"},
        {"Lantern Glade", true, "Ember Imp", "Lv. 3", "Enter"},
        {"Thornheart Grove", true, "Thorn Witch", "Lv. 4 <color=#ffa500ff><b>(Boss Battle)</b></color>",
         "Enter"},
        {"Bramble Path", false, "Unknown", "Lv. ???", "Locked"},
    };
    for (const Case& c : cases) {
        // The flag is set directly on the node, so the cases do not depend on how far the campaign
        // has been played.
        m.node(c.node).unlocked = c.unlocked;
        m.node(c.node).HandleNodeSelect();
        // The panel's parts are found by position: child 1 is the enemy's name, child 2 the level
        // line, and child 3 the confirm button with its caption as first child. Reordering them in
        // the scene breaks these lookups.
        engine::GameObject& panel = *m.object("FrontCanvas").child(0);
        EXPECT_TRUE(panel.activeSelf()) << c.node;
        EXPECT_EQ(panel.child(1)->getComponent<engine::Text>()->text, c.name) << c.node;
        EXPECT_EQ(panel.child(2)->getComponent<engine::Text>()->text, c.level) << c.node;
        EXPECT_EQ(panel.child(3)->child(0)->getComponent<engine::Text>()->text, c.caption) << c.node;
        const game::NodePanel& parts =
            m.object("Level Manager").getComponent<game::LevelManager>()->nodePanel;
        EXPECT_TRUE(panel.child(3)->getComponent<engine::Sprite>()->color ==
                    (c.unlocked ? parts.openColour : parts.lockedColour))
            << c.node;
        // A locked node becomes the selected one too; only its confirm is refused.
        EXPECT_EQ(m.object("Level Manager").getComponent<game::LevelManager>()->currentSelectedNode,
                  &m.object(c.node))
            << c.node;
    }
    // A locked node's confirm does nothing.
    m.object("Level Manager").getComponent<game::LevelManager>()->SelectLevelNode();
    // The last case left the locked Bramble Path selected. Had the confirm started a transition,
    // the interaction flag would have dropped, as it does for an open node in the next test.
    m.run.runSeconds(2.0);
    EXPECT_TRUE(m.state().worldNodeHandler.triggerInteraction);
    EXPECT_EQ(m.engine.activeSceneName(), "Overworld");
}

TEST(NodeTransition, WritesTheEncounterPicksTheMusicAndLoadsTheBattle) {
    for (const bool instant : {false, true}) {
        MapRun m;
        m.show();
        game::WorldNodeHandler& node = m.node("Reedwater Ford");
        // Copied now because the node belongs to the map scene, which the battle replaces. The
        // battle values read further down live in the process state and outlast the change.
        const int battleSong = node.battleSongId;
        node.unlocked = true;
        node.playSongInstantly = instant;
        node.HandleNodeSelect();
        ASSERT_TRUE(m.run.pressButton("Confirm Button"));
        m.run.runFrames(1);
        // The confirm takes hold within a frame: interaction is shut off, the fade turns to
        // covering, and the encounter is already written while the map is still the active scene.
        EXPECT_FALSE(m.state().worldNodeHandler.triggerInteraction);
        EXPECT_FALSE(m.state().transitionFade.fadeIn);
        const game::BattleTurnHandler& battle = m.state().battleTurnHandler;
        ASSERT_EQ(battle.activeEnemyList.size(), 1u);
        EXPECT_EQ(battle.activeEnemyList[0].enemyTemplate, "Tide Serpent");
        EXPECT_EQ(battle.backgroundImage, "forestBackground");
        EXPECT_EQ(m.state().levelManager.currentLevelId, 0);
        EXPECT_EQ(m.state().levelManager.currentNodeId, 2);
        // A second confirm while the first runs starts nothing.
        m.run.pressButton("Confirm Button");
        ASSERT_TRUE(m.run.runUntil([&] { return m.engine.activeSceneName() == "CombatTest"; }, 600));
        EXPECT_TRUE(m.state().worldNodeHandler.triggerInteraction);
        EXPECT_EQ(battle.playSongInstantly, instant);
        // When the node plays its song instantly, its song id is carried into the battle;
        // otherwise the carried id is 0. Three seconds later the music manager has to hold the
        // same pick.
        EXPECT_EQ(battle.currentSongId, instant ? battleSong : 0) << instant;
        auto* music = game::MusicManagerScript::find(m.engine, "test");
        ASSERT_NE(music, nullptr);
        m.run.runSeconds(3.0);
        EXPECT_EQ(music->currentSong, instant ? battleSong : 0) << instant;
    }
}

TEST(LevelSelector, ARegionLeftAndOpenedAgainResumesItsSongWhereItWasLeft) {
    MapRun m;
    m.show();
    auto& songs = m.state().overworldSongManager;
    // Entry i of this list and entry i of currentSongPositionList belong together. Song 12 is the
    // overview's and song 4 the first region's, so the region's position is read at index 1 below.
    EXPECT_EQ(songs.levelSongIdList, (std::vector<int>{12, 4}));
    auto* music = game::MusicManagerScript::find(m.engine, "test");
    ASSERT_NE(music, nullptr);
    m.run.runSeconds(5.0);

    ASSERT_TRUE(m.run.pressButton("Back Button"));
    m.run.runSeconds(0.65);
    const float left = songs.currentSongPositionList[1];
    EXPECT_GT(left, 4.0f);
    ASSERT_TRUE(m.run.runUntil([&] { return m.anyObject("World Name").activeSelf(); }, 300));
    EXPECT_FALSE(m.engine.find("Willowmere Vale Map"));
    EXPECT_EQ(songs.currentLevelSong, 12);
    m.run.runSeconds(2.0);

    ASSERT_TRUE(m.run.pressButton("Willowmere Vale"));
    ASSERT_TRUE(m.run.runUntil([&] { return !m.anyObject("World Name").activeSelf(); }, 300));
    EXPECT_EQ(music->currentSong, 4);
    // The tolerance allows left + 0.1 to left + 0.5. A song started from its beginning would fall
    // below that, and one that had run on during the two seconds on the overview would lie above
    // it.
    EXPECT_NEAR(music->currentTrack()->time(), left + 0.3, 0.2);

    // A region whose song has no entry yet gets one at the fresh position; its song plays from the switch.
    ASSERT_TRUE(m.run.pressButton("Back Button"));
    ASSERT_TRUE(m.run.runUntil([&] { return m.anyObject("World Name").activeSelf(); }, 300));
    m.run.runSeconds(3.0);
    ASSERT_TRUE(m.run.pressButton("Saffron Expanse"));
    ASSERT_TRUE(m.run.runUntil([&] { return !m.anyObject("World Name").activeSelf(); }, 300));
    EXPECT_EQ(songs.levelSongIdList, (std::vector<int>{12, 4, 5}));
    EXPECT_EQ(songs.currentSongPositionList[2], 0.1f);
    // Less than half a second in, the song can only have begun at the switch itself; the fresh
    // position of 0.1 is where it starts.
    EXPECT_LT(music->currentTrack()->time(), 0.5);
    EXPECT_EQ(m.state().levelSelector.currentSelectedLevel, 1);
}

// The whole way round: the map, a node, its battle won by the bot, and the map again with the next node
// open and the save file holding it.
TEST(WorldMap, AWonBattleComesBackToTheMapWithTheNextNodeOpenAndSaved) {
    MapRun m;
    m.show();
    game::AutoPlayer bot(m.engine, game::AutoPlayer::Skill::Perfect, 5);
    const auto results = game::playHeadless(m.engine, bot, 1, 600.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].won);
    EXPECT_EQ(results[0].node, (std::pair{0, 0}));
    // The bot's result is in hand before the map is known to be back, so the return is waited for.
    // The two frames after it match those of show().
    ASSERT_TRUE(m.run.runUntil([&] { return m.engine.activeSceneName() == "Overworld"; }, 600));
    m.run.runFrames(2);
    EXPECT_TRUE(m.node("Bramble Path").unlocked);
    EXPECT_TRUE(m.object("Bramble Path").child(0)->activeSelf());
    std::string error;
    const auto saved = game::SaveFile::read(
        m.engine.storage().read(game::DataSaveManager::saveFile).bytes.value_or(""), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->levelDestination, (DestinationLevelIndex{0, 1}));
    EXPECT_EQ(saved->levelData[0].nodeUnlockList[1], std::optional<std::string>("True"));
}

} // namespace
