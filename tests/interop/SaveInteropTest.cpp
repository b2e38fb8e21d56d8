// Checks save files against .NET's own BinaryFormatter (Debian's mono): a small C# program that
// declares the same record types reads a file SaveData wrote and prints every value, and writes a file
// from known values that LoadData reads back into the carried state.
#include "combat/MoveTemplate.h"
#include "engine/Engine.h"
#include "interop/MonoProgram.h"
#include "world/DataSaveManager.h"
#include "world/ProcessState.h"
#include "world/SaveFile.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

using namespace game;

namespace {

// The values SaveInterop.cs writes: many empty slots in a row (more than 255 once), long and
// non-ASCII names, six item slots, several levels.
PlayerData known() {
    PlayerData d;
    d.currHP = 57;
    d.maxHP = 80;
    d.currMP = 11;
    d.maxMP = 30;
    d.level = 7;
    d.currStr = 14;
    d.currRes = 9;
    d.currDef = 12;
    d.currMag = 16;
    d.currExp = 123;
    // Five nulls in a row sit between "Flame Strike" at index 2 and the non-ASCII name at index 8.
    // The last name takes 20003 bytes in UTF-8, which is more than the 16383 that a two-byte
    // length prefix in 7-bit groups can hold.
    d.battleAttackList = {
        "Slash",      std::nullopt, "Flame Strike", std::nullopt,        std::nullopt,
        std::nullopt, std::nullopt, std::nullopt,   "Éclair Glacé ☄ 火", std::string(20000, 'L') + "✓"};
    d.battleShieldList = {std::nullopt, "Guard"};
    d.battleSpellList = {"Fireball"};
    // With "Fireball" before and "Heal" after, the list has 302 slots. A run of 300 nulls does not
    // fit a one-byte count, and "Heal" shows whether the reader is still in step after it.
    d.battleSpellList.insert(d.battleSpellList.end(), 300, std::nullopt);
    d.battleSpellList.push_back("Heal");
    d.battleItemInv = {"Potion", "Ether", std::nullopt, "Hi-Potion", "Guard Tonic", "Strength Tonic"};
    // Runs parallel to battleItemInv, one quantity per slot: slot 1 holds "Ether" with quantity 0,
    // while slot 2 is empty, so the two cases stay distinct.
    d.itemQuantities = {3, 0, 0, 1, 2, 0};
    d.levelDestination = {1, 2};
    // Unlock flags are the strings "True" and "False", not booleans. The last level has no nodes,
    // which covers an empty list inside a record.
    d.levelData = {{"Verdant Vale", {"True", "True", "True", "False"}},
                   {"Ashen Peaks", {"True", "False", "False"}},
                   {"Ünderdeep", {}}};
    return d;
}

// The quotes keep a missing string apart from an empty one and from one that spells null. Nothing
// inside the string is escaped.
std::string text(const std::optional<std::string>& s) {
    return s ? "\"" + *s + "\"" : "null";
}

void strings(std::string& out, const std::string& name, const std::vector<std::optional<std::string>>& list) {
    // The count comes first, so an empty list still leaves a trace. battleShieldList prints as
    // battleShieldList=2, battleShieldList[0]=null and battleShieldList[1]="Guard".
    out += name + "=" + std::to_string(list.size()) + "\n";
    for (size_t i = 0; i < list.size(); ++i)
        out += name + "[" + std::to_string(i) + "]=" + text(list[i]) + "\n";
}

// The record as SaveInterop.cs prints it.
std::string printed(const PlayerData& d) {
    // The result is compared as one string with the C# program's output, so names, order and line
    // ends must match it exactly; a field added here has to be added there in the same place.
    std::string out;
    const std::pair<const char*, int> ints[] = {
        {"currHP", d.currHP},   {"maxHP", d.maxHP},     {"currMP", d.currMP},   {"maxMP", d.maxMP},
        {"level", d.level},     {"currStr", d.currStr}, {"currRes", d.currRes}, {"currDef", d.currDef},
        {"currMag", d.currMag}, {"currExp", d.currExp}};
    for (auto [name, value] : ints)
        out += std::string(name) + "=" + std::to_string(value) + "\n";
    strings(out, "battleAttackList", d.battleAttackList);
    strings(out, "battleShieldList", d.battleShieldList);
    strings(out, "battleSpellList", d.battleSpellList);
    strings(out, "battleItemInv", d.battleItemInv);
    out += "itemQuantities=" + std::to_string(d.itemQuantities.size()) + "\n";
    for (size_t i = 0; i < d.itemQuantities.size(); ++i)
        out += "itemQuantities[" + std::to_string(i) + "]=" + std::to_string(d.itemQuantities[i]) + "\n";
    out += "levelDestination=" + std::to_string(d.levelDestination.levelId) + "," +
           std::to_string(d.levelDestination.nodeId) + "\n";
    out += "levelData=" + std::to_string(d.levelData.size()) + "\n";
    for (size_t i = 0; i < d.levelData.size(); ++i) {
        // Nested lists carry the level in their name, so the third level of known() ends in
        // levelData[2].nodeUnlockList=0.
        const std::string level = "levelData[" + std::to_string(i) + "]";
        out += level + ".levelName=" + text(d.levelData[i].levelName) + "\n";
        strings(out, level + ".nodeUnlockList", d.levelData[i].nodeUnlockList);
    }
    return out;
}

// Runs a game whose carried state and world map hold the values of a record.
class SaveInterop : public ::testing::Test {
protected:
    // One compilation serves the whole suite. Resetting the pointer at the end deletes the scratch
    // directory, and with it the data directory the engines used.
    static void SetUpTestSuite() { program_ = std::make_unique<MonoProgram>("SaveInterop.cs"); }
    static void TearDownTestSuite() { program_.reset(); }
    void SetUp() override {
        // The skip has to be tested first: without mcs, built() is false as well, and the
        // assertion would turn a missing tool into a failure. A source that does not compile does
        // fail.
        if (!program_->skipReason().empty())
            GTEST_SKIP() << program_->skipReason();
        ASSERT_TRUE(program_->built()) << program_->buildOutput();
    }

    // Saves go below the program's scratch directory. Members are initialised in order, so the
    // engine must stay above the reference taken from it.
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = program_->file("data")}};
    ProcessState& state = processState(engine);
    // Stand-ins for templates that need not exist in content: only their names are saved.
    std::deque<MoveTemplate> named;

    // A null name becomes a null pointer, an empty slot. The deque matters: adding at its end
    // leaves earlier elements where they are, so pointers already handed out stay valid, which a
    // growing vector would not promise.
    const MoveTemplate* templateNamed(const std::optional<std::string>& name) {
        return name ? &named.emplace_back(MoveTemplate{*name, {}, {}, {}, {}, {}}) : nullptr;
    }
    std::shared_ptr<std::vector<const MoveTemplate*>>
    loadout(const std::vector<std::optional<std::string>>& names) {
        auto list = std::make_shared<std::vector<const MoveTemplate*>>();
        for (const auto& n : names)
            list->push_back(templateNamed(n));
        return list;
    }
    // Copies a record into the places the game keeps these values while it runs, the reverse of
    // what saving does. The record needs a quantity for each item slot and a name for each level,
    // because both are read without a check.
    void carry(const PlayerData& d) {
        TempData& t = state.tempData;
        t.tempPlayerData = std::make_shared<PlayerStats>();
        PlayerStats& p = *t.tempPlayerData;
        p.currHP = d.currHP;
        p.maxHP = d.maxHP;
        p.currMP = d.currMP;
        p.maxMP = d.maxMP;
        p.level = d.level;
        p.currStr = d.currStr;
        p.currRes = d.currRes;
        p.currDef = d.currDef;
        p.currMag = d.currMag;
        p.currentExp = d.currExp;
        t.tempBattleAttackList = loadout(d.battleAttackList);
        t.tempBattleShieldList = loadout(d.battleShieldList);
        t.tempBattleSpellList = loadout(d.battleSpellList);
        t.tempBattleItemList = std::make_shared<std::vector<BattleItemInv>>();
        for (size_t i = 0; i < d.battleItemInv.size(); ++i)
            t.tempBattleItemList->push_back({templateNamed(d.battleItemInv[i]), d.itemQuantities[i]});
        state.levelManager.destinationLevelIndex = d.levelDestination;
        auto& levels = state.levelManager.SavedGameLevelData.emplace();
        for (const SavedLevelNodeData& saved : d.levelData) {
            GameLevel& level = levels.emplace_back();
            level.levelName = *saved.levelName;
            // Only the exact text "True" unlocks a node; "False" or a null slot leaves it locked.
            for (const auto& flag : saved.nodeUnlockList)
                level.levelNodes.push_back(
                    std::make_shared<LevelNodeData>(LevelNodeData{nullptr, flag == "True"}));
        }
    }

    static std::unique_ptr<MonoProgram> program_;
};

std::unique_ptr<MonoProgram> SaveInterop::program_;

// An empty slot becomes an empty string, so whole loadouts can be compared with plain lists.
std::vector<std::string> names(const std::vector<const MoveTemplate*>& list) {
    std::vector<std::string> out;
    for (const MoveTemplate* m : list)
        out.push_back(m ? m->name : "");
    return out;
}

} // namespace

TEST_F(SaveInterop, DotNetReadsEveryValueSaveDataWrites) {
    carry(known());
    DataSaveManager::SaveData(engine);
    // The output holds standard error after standard output, so even a warning from the program
    // makes the comparison below fail.
    const auto run = program_->run({"print", engine.storage().pathOf(DataSaveManager::saveFile).string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, printed(known()));
}

TEST_F(SaveInterop, LoadDataReadsWhatDotNetWrites) {
    const auto file = engine.storage().pathOf(DataSaveManager::saveFile);
    // This test never calls SaveData, so the directory is made here for the C# program to write
    // into, even when the test runs alone.
    std::filesystem::create_directories(file.parent_path());
    const auto run = program_->run({"write", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The record itself, names that match no template included.
    std::string error;
    // Reading the record directly checks the file format on its own, before LoadData replaces
    // names with templates and loses those it cannot find.
    const auto d = SaveFile::read(MonoProgram::readFile(file), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(printed(*d), printed(known()));

    // Into a carried state of the same shape holding other values: what exists in content is found.
    PlayerData other = known();
    // Exactly the five stats checked below are changed, so finding 57, 80, 9, 16 and 123 again
    // proves that LoadData wrote them. The destination and the flags are altered for the same
    // reason.
    other.currHP = other.maxHP = other.currRes = other.currMag = other.currExp = 1;
    other.levelDestination = {0, 0};
    for (auto& level : other.levelData)
        for (auto& flag : level.nodeUnlockList)
            flag = flag == "True" ? "False" : "True";
    carry(other);
    DataSaveManager::LoadData(engine);
    const TempData& t = state.tempData;
    EXPECT_EQ(t.tempPlayerData->currHP, 57);
    EXPECT_EQ(t.tempPlayerData->maxHP, 80);
    EXPECT_EQ(t.tempPlayerData->currRes, 9);
    EXPECT_EQ(t.tempPlayerData->currMag, 16);
    EXPECT_EQ(t.tempPlayerData->currentExp, 123);
    const auto attacks = names(*t.tempBattleAttackList);
    EXPECT_EQ(std::vector<std::string>(attacks.begin(), attacks.begin() + 4),
              (std::vector<std::string>{"Slash", "", "Flame Strike", ""}));
    EXPECT_EQ(attacks[8], "") << "no template has that name";
    EXPECT_EQ(names(*t.tempBattleShieldList), (std::vector<std::string>{"", "Guard"}));
    EXPECT_EQ(names(*t.tempBattleSpellList).back(), "Heal");
    std::vector<std::string> items;
    std::vector<int> quantities;
    for (const BattleItemInv& slot : *t.tempBattleItemList) {
        items.push_back(slot.item ? slot.item->name : "");
        quantities.push_back(slot.quantity);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Potion", "Ether", "", "Hi-Potion", "Guard Tonic",
                                               "Strength Tonic"}));
    EXPECT_EQ(quantities, known().itemQuantities);
    EXPECT_EQ(state.levelManager.destinationLevelIndex, (DestinationLevelIndex{1, 2}));
    // The flags went in inverted: the first level was carried as false, false, false, true and
    // must come back as true, true, true, false. The level without nodes must stay empty.
    std::vector<std::vector<bool>> flags;
    for (const GameLevel& level : *state.levelManager.SavedGameLevelData) {
        auto& f = flags.emplace_back();
        for (const auto& node : level.levelNodes)
            f.push_back(node->isUnlocked);
    }
    EXPECT_EQ(flags, (std::vector<std::vector<bool>>{{true, true, true, false}, {true, false, false}, {}}));
}
