// Checks save files against .NET's own BinaryFormatter (Debian's mono): a small C# program that
// declares the same record types reads a file we wrote and prints every value, and writes a file from
// known values that we read back.
#include "interop/MonoProgram.h"
#include "world/SaveFile.h"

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
    d.battleAttackList = {
        "Slash",      std::nullopt, "Flame Strike", std::nullopt,        std::nullopt,
        std::nullopt, std::nullopt, std::nullopt,   "Éclair Glacé ☄ 火", std::string(20000, 'L') + "✓"};
    d.battleShieldList = {std::nullopt, "Guard"};
    d.battleSpellList = {"Fireball"};
    d.battleSpellList.insert(d.battleSpellList.end(), 300, std::nullopt);
    d.battleSpellList.push_back("Heal");
    d.battleItemInv = {"Potion", "Ether", std::nullopt, "Hi-Potion", "Guard Tonic", "Strength Tonic"};
    d.itemQuantities = {3, 0, 0, 1, 2, 0};
    d.levelDestination = {1, 2};
    d.levelData = {{"Verdant Vale", {"True", "True", "True", "False"}},
                   {"Ashen Peaks", {"True", "False", "False"}},
                   {"Ünderdeep", {}}};
    return d;
}

std::string text(const std::optional<std::string>& s) {
    return s ? "\"" + *s + "\"" : "null";
}

void strings(std::string& out, const std::string& name, const std::vector<std::optional<std::string>>& list) {
    out += name + "=" + std::to_string(list.size()) + "\n";
    for (size_t i = 0; i < list.size(); ++i)
        out += name + "[" + std::to_string(i) + "]=" + text(list[i]) + "\n";
}

// The record as SaveInterop.cs prints it.
std::string printed(const PlayerData& d) {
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
        const std::string level = "levelData[" + std::to_string(i) + "]";
        out += level + ".levelName=" + text(d.levelData[i].levelName) + "\n";
        strings(out, level + ".nodeUnlockList", d.levelData[i].nodeUnlockList);
    }
    return out;
}

class SaveInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { program_ = std::make_unique<MonoProgram>("SaveInterop.cs"); }
    static void TearDownTestSuite() { program_.reset(); }
    void SetUp() override {
        if (!program_->skipReason().empty())
            GTEST_SKIP() << program_->skipReason();
        ASSERT_TRUE(program_->built()) << program_->buildOutput();
    }
    static std::unique_ptr<MonoProgram> program_;
};

std::unique_ptr<MonoProgram> SaveInterop::program_;

} // namespace

TEST_F(SaveInterop, DotNetReadsEveryValueWeWrite) {
    const PlayerData d = known();
    const auto file = program_->file("ours.plk");
    MonoProgram::writeFile(file, SaveFile::write(d));
    const auto run = program_->run({"print", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, printed(d));
}

TEST_F(SaveInterop, WeReadEveryValueDotNetWrites) {
    const auto file = program_->file("dotnet.plk");
    const auto run = program_->run({"write", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    const auto d = SaveFile::read(MonoProgram::readFile(file), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(printed(*d), printed(known()));
    EXPECT_TRUE(*d == known());
}
