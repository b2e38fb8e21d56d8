/*
 * Saves and loads the state carried between scenes through a real save file in a temporary folder,
 * and compares that state before and after. The fixture fills stats, loadout and items as a
 * running game would; showMap() adds the level list when a test needs one. Tests either let
 * SaveData() write the file or build one from savedRecord() and writeFile(), then call LoadData().
 * everything() turns the loadable state into text, so that a refused file can be shown to have
 * changed nothing.
 */
#include "world/DataSaveManager.h"

#include "combat/MoveTemplates.h"
#include "engine/Engine.h"
#include "engine/nrbf/Writer.h"
#include "world/ProcessState.h"
#include "world/SaveFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;

using Loadout = std::vector<const MoveTemplate*>;

// A run whose carried state is set up as Continue leaves it: the template's stats and loadout, and
// optionally the world map's level list.
struct DataSaveManagerTest : ::testing::Test {
    // The process id and the test's name keep tests that run at the same time in separate folders.
    fs::path dataDir =
        fs::temp_directory_path() / ("downbeat-save-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = dataDir}};
    // Both are references into the engine's process state. Assigning a new value to state.tempData
    // therefore changes what t sees too, and neither reference dangles while the engine lives.
    ProcessState& state = processState(engine);
    TempData& t = state.tempData;

    DataSaveManagerTest() {
        // An earlier run that was cut short can have left a folder of the same name, and a stale
        // save in it would be loaded.
        fs::remove_all(dataDir);
        auto stats = std::make_shared<PlayerStats>();
        stats->maxHP = 100;
        stats->currHP = 100;
        stats->maxMP = 20;
        stats->currMP = 20;
        stats->level = 1;
        stats->currStr = 5;
        stats->currRes = 5;
        stats->currDef = 5;
        stats->currMag = 5;
        stats->maxStr = 99;
        t.tempPlayerData = stats;
        // Three carried attacks followed by one in the reserve. The shields end in an empty
        // reserve entry and the items have an empty carried slot, so null entries take part in the
        // tests.
        t.tempBattleAttackList = std::make_shared<Loadout>(
            Loadout{attack("Slash"), attack("Flame Strike"), attack("Frost Lance"), attack("Shadow Fang")});
        t.tempBattleShieldList =
            std::make_shared<Loadout>(Loadout{shield("Guard"), shield("Earth Wall"), nullptr});
        t.tempBattleSpellList =
            std::make_shared<Loadout>(Loadout{spell("Fireball"), spell("Heal"), spell("Venom")});
        t.tempBattleItemList = std::make_shared<std::vector<BattleItemInv>>(std::vector<BattleItemInv>{
            {item("Potion"), 3}, {item("Ether"), 2}, {nullptr, 0}, {item("Hi-Potion"), 1}});
    }
    ~DataSaveManagerTest() override { fs::remove_all(dataDir); }

    // Returns the shared template itself, so tests can compare moves by pointer. The folder
    // decides where the name is looked up, which matters to the tests on names.
    const MoveTemplate* attack(const char* n) {
        return moveTemplates(engine).find(MoveTemplates::attackFolder, n);
    }
    const MoveTemplate* shield(const char* n) {
        return moveTemplates(engine).find(MoveTemplates::shieldFolder, n);
    }
    const MoveTemplate* spell(const char* n) {
        return moveTemplates(engine).find(MoveTemplates::spellFolder, n);
    }
    const MoveTemplate* item(const char* n) {
        return moveTemplates(engine).find(MoveTemplates::itemFolder, n);
    }

    // The world map's level list, nodes given by their unlocked flags.
    void showMap(const std::vector<std::vector<bool>>& levels) {
        // emplace() discards an existing list, so a second call starts from fresh nodes instead of
        // changing the old ones.
        auto& list = state.levelManager.SavedGameLevelData.emplace();
        for (size_t i = 0; i < levels.size(); ++i) {
            GameLevel& level = list.emplace_back();
            level.levelName = "Level " + std::to_string(i);
            for (bool unlocked : levels[i])
                level.levelNodes.push_back(std::make_shared<LevelNodeData>(LevelNodeData{nullptr, unlocked}));
        }
    }
    // Needs a level list to be present: the optional is dereferenced unchecked. everything() tests
    // for it before calling.
    std::vector<std::vector<bool>> unlocked() const {
        std::vector<std::vector<bool>> out;
        for (const GameLevel& level : *state.levelManager.SavedGameLevelData) {
            auto& flags = out.emplace_back();
            for (const auto& node : level.levelNodes)
                flags.push_back(node->isUnlocked);
        }
        return out;
    }

    // Has to name the same file that DataSaveManager reads and writes.
    fs::path savePath() const { return dataDir / "playerdata.plk"; }
    void writeFile(const std::string& bytes) {
        fs::create_directories(dataDir);
        // The stream is a temporary and closes at the end of this statement, so all bytes are on
        // disk before a load follows. Binary mode keeps line-ending bytes as they are.
        std::ofstream(savePath(), std::ios::binary) << bytes;
    }
    std::string fileBytes() const {
        std::ifstream in(savePath(), std::ios::binary);
        std::ostringstream s;
        // A file that cannot be opened gives an empty string, not an error.
        s << in.rdbuf();
        return s.str();
    }

    // Everything a load may change, as text, to show that nothing changed.
    std::string everything() const {
        // maxStr is left out on purpose of comparison: it is not part of a save. The carried
        // player and lists are dereferenced, so they must exist.
        std::ostringstream o;
        const PlayerStats& p = *t.tempPlayerData;
        o << p.currHP << ' ' << p.maxHP << ' ' << p.currMP << ' ' << p.maxMP << ' ' << p.level << ' '
          << p.currStr << ' ' << p.currRes << ' ' << p.currDef << ' ' << p.currMag << ' ' << p.currentExp
          << '\n';
        for (const auto* list :
             {&*t.tempBattleAttackList, &*t.tempBattleShieldList, &*t.tempBattleSpellList}) {
            for (const MoveTemplate* m : *list)
                o << (m ? m->name : "-") << ',';
            o << '\n';
        }
        for (const BattleItemInv& slot : *t.tempBattleItemList)
            o << (slot.item ? slot.item->name : "-") << 'x' << slot.quantity << ',';
        o << '\n'
          << state.levelManager.destinationLevelIndex.levelId << ','
          << state.levelManager.destinationLevelIndex.nodeId << '\n';
        // Without a list nothing is added, so the text also tells a missing map from one that a
        // load has created.
        if (state.levelManager.SavedGameLevelData)
            for (const auto& level : unlocked())
                for (bool f : level)
                    o << f;
        return o.str();
    }
};

std::vector<std::string> names(const Loadout& list) {
    std::vector<std::string> out;
    for (const MoveTemplate* m : list)
        out.push_back(m ? m->name : "");
    return out;
}

// A record as a save of the fixture's run would hold it, to be varied by each case.
PlayerData savedRecord() {
    // The stats, names and quantities differ from the fixture's, so even a partly applied record
    // shows in everything(). The item lists run in parallel: entry 1 is four of "Potion", entry 3
    // is none of "Strength Tonic".
    PlayerData d;
    d.currHP = 60;
    d.maxHP = 120;
    d.currMP = 7;
    d.maxMP = 25;
    d.level = 4;
    d.currStr = 9;
    d.currRes = 6;
    d.currDef = 8;
    d.currMag = 11;
    d.currExp = 42;
    d.battleAttackList = {"Thunder Rush", "Slash", "Piercing Thrust", "Flame Strike"};
    d.battleShieldList = {"Flame Ward", "Guard", "Earth Wall"};
    d.battleSpellList = {"Ignite", "Power Up", "Weaken"};
    d.battleItemInv = {"Ether", "Potion", "Guard Tonic", "Strength Tonic"};
    d.itemQuantities = {1, 4, 2, 0};
    d.levelDestination = {1, 0};
    d.levelData = {{"Level 0", {"True", "True", "True"}}, {"Level 1", {"True", "False"}}};
    return d;
}

TEST_F(DataSaveManagerTest, SaveThenLoadRestoresEveryField) {
    // A reference to the record itself, so after the load p shows what was written into it.
    PlayerStats& p = *t.tempPlayerData;
    p.currHP = 77;
    p.maxHP = 130;
    p.currMP = 3;
    p.maxMP = 31;
    p.level = 6;
    p.currStr = 13;
    p.currRes = 4; // differs from currMag, which must not stand in for it
    p.currDef = 12;
    p.currMag = 17;
    p.currentExp = 321;
    // Attack slot 1 empty, its move moved to the reserve.
    *t.tempBattleAttackList = {attack("Slash"), nullptr, attack("Frost Lance"), attack("Flame Strike")};
    // Four carried and two reserve items, some with a quantity of 0.
    *t.tempBattleItemList = {{item("Potion"), 0},    {item("Ether"), 2},       {nullptr, 0},
                             {item("Hi-Potion"), 1}, {item("Guard Tonic"), 0}, {item("Strength Tonic"), 5}};
    state.levelManager.destinationLevelIndex = {1, 1};
    showMap({{true, true, true}, {true, true, false}});
    DataSaveManager::SaveData(engine);
    // The state is written down right after saving, as the reference for the comparison after the
    // load.
    const std::string saved = everything();

    // Another run: the template's defaults, then Continue.
    const auto stats = t.tempPlayerData;
    const auto attacks = t.tempBattleAttackList;
    // Overwritten in place, so the shared pointer kept in stats still refers to the live record.
    // maxStr has to be set again because the assignment clears it and the save will not bring it
    // back.
    p = PlayerStats{};
    p.maxStr = 99;
    *t.tempBattleAttackList = {attack("Shadow Fang"), attack("Shadow Fang"), nullptr, nullptr};
    *t.tempBattleItemList = std::vector<BattleItemInv>(6, {item("Potion"), 9});
    state.levelManager.destinationLevelIndex = {};
    // The same shape as the saved map, three nodes in each of two levels, but with other flags, so
    // that matching flags can only come from the file.
    showMap({{true, false, false}, {false, false, false}});
    DataSaveManager::LoadData(engine);

    EXPECT_EQ(everything(), saved);
    EXPECT_EQ(p.currRes, 4);
    EXPECT_EQ(p.currMag, 17);
    EXPECT_EQ(p.maxStr, 99) << "maxima are not saved and keep the template's values";
    EXPECT_EQ(names(*t.tempBattleAttackList),
              (std::vector<std::string>{"Slash", "", "Frost Lance", "Flame Strike"}));
    EXPECT_EQ((*t.tempBattleItemList)[0].quantity, 0);
    // Loading writes into the records the carried state points at.
    EXPECT_EQ(t.tempPlayerData, stats);
    EXPECT_EQ(t.tempBattleAttackList, attacks);
    // Nothing but the save itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1);
}

TEST_F(DataSaveManagerTest, TwoSavesInARowWriteTheSameBytes) {
    showMap({{true, false}});
    DataSaveManager::SaveData(engine);
    const std::string first = fileBytes();
    DataSaveManager::SaveData(engine);
    // Two unreadable files would both come back as empty strings and compare equal, so the first
    // one must have content.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(fileBytes(), first);
}

TEST_F(DataSaveManagerTest, NoFileChangesNothing) {
    showMap({{true, false}});
    state.levelManager.destinationLevelIndex = {0, 1};
    const std::string before = everything();
    DataSaveManager::LoadData(engine);
    EXPECT_EQ(everything(), before);
    // A missing file is the normal state of a new game and is not reported.
    EXPECT_FALSE(engine.log().contains("save file"));
}

TEST_F(DataSaveManagerTest, UnlockTextIsTrueInAnyLetterCase) {
    struct Case {
        std::optional<std::string> flag;
        bool unlocked;
    };
    // The whole text has to match: a leading space in " True" or an extra letter in "Truer" makes
    // it false, as do "1" and a null string.
    const Case cases[] = {{"True", true},   {"true", true},   {"TRUE", true},   {"tRuE", true},
                          {"False", false}, {"false", false}, {"yes", false},   {"1", false},
                          {"", false},      {" True", false}, {"Truer", false}, {std::nullopt, false}};
    PlayerData d = savedRecord();
    // One level replaces the record's own two; it gets one node for each case, in the order of the
    // table.
    d.levelData = {{"Level 0", {}}};
    for (const Case& c : cases)
        d.levelData[0].nodeUnlockList.push_back(c.flag);
    writeFile(SaveFile::write(d));
    // Every node starts the other way round, so each flag is seen to be applied.
    std::vector<bool> start;
    // If all nodes started locked, the false cases would pass even when their flags were never
    // applied.
    for (const Case& c : cases)
        start.push_back(!c.unlocked);
    showMap({start});
    DataSaveManager::LoadData(engine);
    const auto flags = unlocked()[0];
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(flags[i], cases[i].unlocked) << (cases[i].flag ? *cases[i].flag : "null");
}

TEST_F(DataSaveManagerTest, SavedListsLongerOrShorterThanCarriedOnes) {
    PlayerData d = savedRecord();
    d.battleAttackList = {"Thunder Rush", "Slash",       "Piercing Thrust",
                          "Flame Strike", "Frost Lance", "Shadow Fang"};
    d.battleShieldList = {"Flame Ward"};
    d.battleSpellList = {};
    // Six names need six quantities, since a file whose two counts differ is refused as a whole.
    d.battleItemInv = {"Ether", "Potion", "Guard Tonic", "Strength Tonic", "Potion", "Potion"};
    d.itemQuantities = {1, 4, 2, 0, 8, 8};
    d.levelData = {{"Level 0", {"True", "True"}}, {"Level 1", {"True"}}, {"Level 2", {"True"}}};
    writeFile(SaveFile::write(d));
    // Level 0 has three nodes but two saved flags, level 1 has two nodes but one, and the saved
    // level 2 has no counterpart here.
    showMap({{false, false, false}, {false, false}});
    DataSaveManager::LoadData(engine);

    // A carried list keeps its length: extra saved entries are ignored, missing ones leave it alone.
    EXPECT_EQ(names(*t.tempBattleAttackList),
              (std::vector<std::string>{"Thunder Rush", "Slash", "Piercing Thrust", "Flame Strike"}));
    // Only slot 0 comes from the file; "Earth Wall" and the empty entry are the fixture's.
    EXPECT_EQ(names(*t.tempBattleShieldList), (std::vector<std::string>{"Flame Ward", "Earth Wall", ""}));
    EXPECT_EQ(names(*t.tempBattleSpellList), (std::vector<std::string>{"Fireball", "Heal", "Venom"}));
    // Checked with ASSERT because the next line indexes entry 3.
    ASSERT_EQ(t.tempBattleItemList->size(), 4u);
    EXPECT_EQ((*t.tempBattleItemList)[3].item, item("Strength Tonic"));
    // Nodes beyond a level's saved flags keep theirs; a saved level beyond the map's is ignored.
    EXPECT_EQ(unlocked(), (std::vector<std::vector<bool>>{{true, true, false}, {true, false}}));
}

TEST_F(DataSaveManagerTest, FlagsLoadedBeforeTheMapExistsAreLaidOnTheCampaignsLevels) {
    // showMap() is not called, so there is no level list yet and the load has to make one for the
    // flags to go to.
    writeFile(SaveFile::write(savedRecord()));
    DataSaveManager::LoadData(engine);
    EXPECT_EQ(state.levelManager.destinationLevelIndex, (DestinationLevelIndex{1, 0}));
    // The campaign's three levels of six nodes, with the saved flags over a new game's.
    EXPECT_EQ(unlocked(), (std::vector<std::vector<bool>>{{true, true, true, false, false, false},
                                                          {true, false, false, false, false, false},
                                                          {false, false, false, false, false, false}}));

    // A save before the map is first shown keeps the loaded flags.
    DataSaveManager::SaveData(engine);
    std::string error;
    // Reading the file back checks what was really written, independently of the state still in
    // memory.
    const auto saved = SaveFile::read(fileBytes(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->levelData[0].nodeUnlockList[2], std::optional<std::string>("True"));
    EXPECT_EQ(saved->levelData[1].nodeUnlockList[0], std::optional<std::string>("True"));
}

TEST_F(DataSaveManagerTest, ASavedNameOnlyFindsATemplateInItsOwnFolder) {
    struct Case {
        std::string name;
        bool isAttack; // names a template in "Attack Skills/"
        bool isItem;   // names a template in "Items/"
        bool unsafe;   // reported as such, not merely missing
    };
    // A name with a path separator, a drive prefix, a NUL or excessive length is expected to be
    // refused before any lookup. "Slash" and "Potion" exist in one folder each, so each is found
    // in one list and missing from the other.
    const Case cases[] = {
        {"Slash", true, false, false},
        {"Potion", false, true, false},
        {"No Such Move", false, false, false},
        {"../Items/Potion", false, false, true},
        {"..", false, false, true},
        {"/etc/passwd", false, false, true},
        {"Sub\\Slash", false, false, true},
        {"C:Slash", false, false, true},
        {std::string("Sla\0sh", 6), false, false, true},
        {std::string(300, 'x'), false, false, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or an "unsafe" left by an earlier name would count for this one.
        engine.log().clear();
        PlayerData d = savedRecord();
        // Entry 0 stays valid to show that a bad neighbour does not stop the rest of the list. The
        // state carries over between cases, so the attack slot that "Slash" filled must be emptied
        // when "Potion" finds nothing there.
        d.battleAttackList = {"Thunder Rush", c.name};
        d.battleItemInv[1] = c.name;
        writeFile(SaveFile::write(d));
        DataSaveManager::LoadData(engine);
        SCOPED_TRACE(c.name);
        EXPECT_EQ((*t.tempBattleAttackList)[0], attack("Thunder Rush"));
        EXPECT_EQ((*t.tempBattleAttackList)[1], c.isAttack ? attack("Slash") : nullptr);
        // An item whose name finds nothing leaves the slot empty and keeps the saved quantity.
        EXPECT_EQ((*t.tempBattleItemList)[1].item, c.isItem ? item("Potion") : nullptr);
        EXPECT_EQ((*t.tempBattleItemList)[1].quantity, 4);
        EXPECT_EQ(engine.log().contains("unsafe"), c.unsafe);
    }
}

TEST_F(DataSaveManagerTest, DamagedOrForeignFileIsRefusedWholeAndChangesNothing) {
    const std::string good = SaveFile::write(savedRecord());
    PlayerData mismatched = savedRecord();
    // Leaves four item names with three quantities.
    mismatched.itemQuantities.pop_back();
    // A well-formed object of another class, so the refusal must come from checking the root's
    // type and not from a parse error.
    auto foreign = std::make_shared<engine::nrbf::Object>();
    foreign->className = "EnemyData";
    foreign->library = "Other, Version=1.0.0.0";
    foreign->add("currHP", engine::nrbf::MemberType::of(engine::nrbf::PrimitiveType::Int32),
                 engine::nrbf::Primitive::int32(5));
    std::string hostile = good;
    // The byte before the name is its length prefix. It becomes 127 while the name has 16
    // characters, so a reader that believes it runs on into the data that follows.
    hostile[hostile.find("battleAttackList") - 1] = '\x7F'; // a member name's length beyond its bytes

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before its end record", good.substr(0, good.size() - 1)},
        {"garbage", std::string(512, '\xA5')},
        {"another class as root", engine::nrbf::Writer::write(foreign)},
        {"hostile length", hostile},
        {"item names and quantities of different counts", SaveFile::write(mismatched)},
    };
    // The map is shown so that unlock flags are part of the comparison. One snapshot serves all
    // cases, because none of them may change anything.
    showMap({{true, false, false}, {false, false}});
    const std::string before = everything();
    for (const auto& [name, bytes] : cases) {
        // The message must come from this case's load and not from the one before.
        engine.log().clear();
        writeFile(bytes);
        DataSaveManager::LoadData(engine);
        EXPECT_EQ(everything(), before) << name;
        EXPECT_TRUE(engine.log().contains("ignored, nothing loaded")) << name;
    }
}

TEST_F(DataSaveManagerTest, AFailedSaveIsCountedAndLeavesWhatWasThere) {
    showMap({{true}});
    // Something that is not a save file stands in the save's place: it cannot be replaced.
    fs::create_directories(savePath() / "keep");
    DataSaveManager::SaveData(engine);
    // The folder inside the save's place is not empty, so finding it intact shows that the failed
    // save did not clear the way by deleting.
    EXPECT_TRUE(fs::is_directory(savePath() / "keep"));
    EXPECT_TRUE(engine.log().contains("cannot save"));
    EXPECT_EQ(state.dataSaveManager.failedSaves, 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1)
        << "the temporary file is removed";

    // Nor can anything be saved without the carried state.
    state.tempData = {};
    DataSaveManager::SaveData(engine);
    // The counter adds up over the run: the blocked write was the first failure, the missing state
    // the second.
    EXPECT_EQ(state.dataSaveManager.failedSaves, 2);
}

TEST_F(DataSaveManagerTest, NeitherOperationRunsWithoutTheCarriedState) {
    writeFile(SaveFile::write(savedRecord()));
    const std::string file = fileBytes();
    state.tempData = {};
    DataSaveManager::SaveData(engine);
    DataSaveManager::LoadData(engine);
    // An unchanged file shows that the save wrote nothing, not even an empty record over a good
    // one.
    EXPECT_EQ(fileBytes(), file);
    EXPECT_FALSE(state.tempData.tempPlayerData);
    // The file names destination {1, 0}, so a default value here shows that the load stopped
    // before the level data too.
    EXPECT_EQ(state.levelManager.destinationLevelIndex, (DestinationLevelIndex{}));
}

} // namespace
} // namespace game
