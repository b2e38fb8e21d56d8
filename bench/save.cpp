// The save file of a full campaign: encoding and decoding it in memory, and the game's SaveData (an
// atomic, flushed replace of the file) and LoadData (read, check, resolve names, apply). Each benchmark
// reports the file's size ("file_bytes"), beside the reference of the same run.

#include "Reference.h"
#include "combat/MoveTemplates.h"
#include "engine/Engine.h"
#include "world/DataSaveManager.h"
#include "world/ProcessState.h"
#include "world/SaveFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace game;
namespace fs = std::filesystem;

// Every move and item owned, every node of five six-node levels unlocked, the last one the frontier.
void fullCampaign(engine::Engine& engine) {
    ProcessState& state = processState(engine);
    MoveTemplates& templates = moveTemplates(engine);
    // Looks each name up in one folder and collects the pointers in the given order. The list owns
    // the vector only, not the templates it points at.
    auto loadout = [&](std::string_view folder, std::initializer_list<const char*> names) {
        auto list = std::make_shared<std::vector<const MoveTemplate*>>();
        for (const char* n : names)
            list->push_back(templates.find(folder, n));
        return list;
    };
    TempData& t = state.tempData;
    // The stats have to exist before the reference below is taken, since every later write through
    // it lands in this shared object.
    t.tempPlayerData = std::make_shared<PlayerStats>();
    PlayerStats& p = *t.tempPlayerData;
    p.maxHP = p.currHP = 480;
    p.maxMP = p.currMP = 90;
    p.level = 30;
    p.currStr = 95;
    p.currDef = 88;
    p.currMag = 97;
    p.currRes = 84;
    t.tempBattleAttackList =
        loadout(MoveTemplates::attackFolder,
                {"Thunder Rush", "Flame Strike", "Shadow Fang", "Slash", "Frost Lance", "Piercing Thrust"});
    t.tempBattleShieldList = loadout(MoveTemplates::shieldFolder, {"Flame Ward", "Earth Wall", "Guard"});
    t.tempBattleSpellList =
        loadout(MoveTemplates::spellFolder, {"Fireball", "Heal", "Tidal Surge", "Battle Cry", "Ignite",
                                             "Iron Skin", "Power Up", "Venom", "Weaken"});
    t.tempBattleItemList = std::make_shared<std::vector<BattleItemInv>>();
    // Potion is listed twice on purpose of the data: the result is six entries of nine each, two
    // of them for the same item, not one entry of eighteen.
    for (const char* n : {"Hi-Potion", "Ether", "Potion", "Guard Tonic", "Strength Tonic", "Potion"})
        t.tempBattleItemList->push_back({templates.find(MoveTemplates::itemFolder, n), 9});
    // Emplacing discards levels held before, so the campaign has exactly the five built here. The
    // references taken inside the loop are used only within their own pass, because the next
    // emplace_back may move the elements.
    auto& levels = state.levelManager.SavedGameLevelData.emplace();
    const char* names[] = {"Verdant Vale", "Ashen Peaks", "Sunken Choir", "Glass Desert", "Crimson Spire"};
    for (const char* n : names) {
        GameLevel& level = levels.emplace_back();
        level.levelName = n;
        for (int j = 0; j < 6; ++j)
            level.levelNodes.push_back(std::make_shared<LevelNodeData>(LevelNodeData{nullptr, true}));
    }
    // Both indices count from zero: 4 is the fifth level and 5 its sixth node, the last of the 5 x
    // 6 = 30 nodes.
    state.levelManager.destinationLevelIndex = {4, 5};
}

struct Campaign {
    // The process id keeps two runs at the same time out of each other's folder. This member must
    // stay above the engine, whose initializer reads it.
    fs::path dir = fs::temp_directory_path() / ("downbeat-bench-save-" + std::to_string(::getpid()));
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = dir}};
    // Saving once here gives bytes() and the load benchmark a file to read before any timing
    // starts.
    Campaign() {
        fullCampaign(engine);
        DataSaveManager::SaveData(engine);
    }
    ~Campaign() { fs::remove_all(dir); }
    std::string bytes() { return *engine.storage().read(DataSaveManager::saveFile).bytes; }
};

void report(benchmark::State& s, size_t fileBytes) {
    s.counters["file_bytes"] = static_cast<double>(fileBytes);
    bench::addMemcpyReference(s);
}

void SaveFileWrite(benchmark::State& s) {
    Campaign c;
    std::string error;
    // The record is decoded from the real file outside the loop, so only the encoding is timed.
    const PlayerData record = *SaveFile::read(c.bytes(), error);
    size_t size = 0;
    for (auto _ : s) {
        const std::string bytes = SaveFile::write(record);
        size = bytes.size();
        // Keeps the optimizer from dropping an encoding whose result nobody reads.
        benchmark::DoNotOptimize(bytes.data());
    }
    report(s, size);
}

void SaveFileRead(benchmark::State& s) {
    Campaign c;
    // Fetched once, so that disk access stays out of the decoding time.
    const std::string bytes = c.bytes();
    for (auto _ : s) {
        std::string error;
        auto record = SaveFile::read(bytes, error);
        benchmark::DoNotOptimize(record);
    }
    report(s, bytes.size());
}

// Each pass replaces the same file with the same state; the size is read after the loop, untimed.
void SaveData(benchmark::State& s) {
    Campaign c;
    for (auto _ : s)
        DataSaveManager::SaveData(c.engine);
    report(s, c.bytes().size());
}

// Each pass reads the file again and applies it to an engine that already holds this campaign.
void LoadData(benchmark::State& s) {
    Campaign c;
    for (auto _ : s)
        DataSaveManager::LoadData(c.engine);
    report(s, c.bytes().size());
}

} // namespace

BENCHMARK(SaveFileWrite);
BENCHMARK(SaveFileRead);
BENCHMARK(SaveData)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadData)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
