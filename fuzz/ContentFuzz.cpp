// libFuzzer target for the content loaders: whatever a content file holds, its loader must give a
// value or diagnostics, never a crash, a hang, an escaping exception or runaway memory. The first byte
// of an input picks the kind of file, the rest is the file.
//
// `ContentFuzz --write-seeds DIR` writes the seeds instead: each of the game's own files behind the
// byte of the kind it seeds.
#include "combat/Encounter.h"
#include "combat/MoveTemplates.h"
#include "combat/UnitContent.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "rhythm/BeatMapReader.h"
#include "rhythm/SongListReader.h"
#include "scenes/CombatTestTuning.h"
#include "scenes/CutsceneTuning.h"
#include "scenes/RhythmStageTuning.h"
#include "scenes/TitleTuning.h"
#include "world/CampaignContent.h"
#include "world/CutsceneContent.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Kind {
    const char* file;  // where the input is laid, under the content root
    const char* seeds; // the game's content that seeds it: one file, or every file of a folder
    std::function<void(engine::Engine&)> load;
};

const std::vector<Kind>& kinds() {
    using namespace game;
    static const std::vector<Kind> table{
        {"Attack Skills/Fuzz.json", "Attack Skills",
         [](engine::Engine& e) { moveTemplates(e).load("Attack Skills/Fuzz"); }},
        {"Shield Skills/Fuzz.json", "Shield Skills",
         [](engine::Engine& e) { moveTemplates(e).load("Shield Skills/Fuzz"); }},
        {"Spell Skills/Fuzz.json", "Spell Skills",
         [](engine::Engine& e) { moveTemplates(e).load("Spell Skills/Fuzz"); }},
        {"Items/Fuzz.json", "Items", [](engine::Engine& e) { moveTemplates(e).load("Items/Fuzz"); }},
        {"Units/Player.json", "Units/Player.json", [](engine::Engine& e) { UnitContent::loadPlayer(e); }},
        {"Units/Enemies/Fuzz.json", "Units/Enemies",
         [](engine::Engine& e) { UnitContent::loadEnemy(e, "Fuzz"); }},
        {"Units/enemies.json", "Units/enemies.json", [](engine::Engine& e) { UnitContent::enemyNames(e); }},
        {"Songs/songs.json", "Songs/songs.json",
         [](engine::Engine& e) { SongListReader::read(e.resources(), e.log()); }},
        {"Songs/BeatMaps/fuzz.txt", "Songs/BeatMaps",
         [](engine::Engine& e) {
             std::vector<float> times(256);
             if (const std::string* text = e.resources().text("Songs/BeatMaps/fuzz.txt"))
                 BeatMapReader::readInto(*text, times, e.log(), "Songs/BeatMaps/fuzz.txt");
         }},
        {"Art/fuzz.json", "Art", [](engine::Engine& e) { engine::ArtLibrary(e.resources(), e.log()); }},
        {"Animations/Fuzz.json", "Animations",
         [](engine::Engine& e) {
             engine::AnimatorController::load(e.resources(), e.log(), "Animations/Fuzz");
         }},
        {"Encounters/Fuzz.json", "Encounters",
         [](engine::Engine& e) { Encounter::load(e, "Encounters/Fuzz"); }},
        {"Battle/CombatTest.json", "Battle/CombatTest.json",
         [](engine::Engine& e) { scenes::CombatTestTuning::load(e); }},
        {"Battle/RhythmStage.json", "Battle/RhythmStage.json",
         [](engine::Engine& e) { RhythmStageTuning::load(e); }},
        // New kinds go last, so that an input kept from an earlier run still reaches its loader.
        {"Cutscenes/fuzz.json", "Cutscenes", [](engine::Engine& e) { CutsceneContent::load(e, "fuzz"); }},
        {"Characters/Fuzz.json", "Characters",
         [](engine::Engine& e) { CutsceneContent::loadCharacter(e, "Fuzz"); }},
        {"Levels/overview.json", "Levels/overview.json", [](engine::Engine& e) { CampaignContent::load(e); }},
        {"Levels/fuzz.json", "Levels", [](engine::Engine& e) { CampaignContent::loadLevel(e, "fuzz"); }},
        {"Story/CutsceneScene.json", "Story/CutsceneScene.json",
         [](engine::Engine& e) { scenes::CutsceneTuning::load(e); }},
        {"Title/TitleScreen.json", "Title/TitleScreen.json",
         [](engine::Engine& e) { scenes::TitleTuning::load(e); }},
    };
    return table;
}

const fs::path& contentRoot() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "downbeat-fuzz-content-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return root;
}

// The seeds of every kind, from the game's own content: "<kind>-<n>", the kind's byte then the file.
bool writeSeeds(const fs::path& to) {
    const fs::path content = DOWNBEAT_CONTENT_DIR;
    std::error_code error;
    fs::create_directories(to, error);
    for (size_t k = 0; k < kinds().size(); ++k) {
        const fs::path from = content / kinds()[k].seeds;
        std::vector<fs::path> files;
        if (fs::is_regular_file(from))
            files.push_back(from);
        else if (fs::is_directory(from))
            for (const auto& entry : fs::recursive_directory_iterator(from))
                if (entry.is_regular_file() &&
                    (entry.path().extension() == ".json" || entry.path().extension() == ".txt"))
                    files.push_back(entry.path());
        if (files.empty()) {
            std::fprintf(stderr, "ContentFuzz: no seeds for %s in %s\n", kinds()[k].file, from.c_str());
            return false;
        }
        std::sort(files.begin(), files.end());
        for (size_t n = 0; n < files.size(); ++n) {
            std::ifstream in(files[n], std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            std::ofstream out(to / (std::to_string(k) + "-" + std::to_string(n)), std::ios::binary);
            out.put(static_cast<char>(k)).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!in || !out) {
                std::fprintf(stderr, "ContentFuzz: could not write the seed of %s\n", files[n].c_str());
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Runs before libFuzzer reads its own flags.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i + 1 < *argc; ++i)
        if (std::string_view((*argv)[i]) == "--write-seeds")
            std::exit(writeSeeds((*argv)[i + 1]) ? EXIT_SUCCESS : EXIT_FAILURE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const Kind& kind = kinds()[data[0] % kinds().size()];
    const fs::path file = contentRoot() / kind.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    {
        engine::Engine engine(std::make_unique<game::ProcessState>(),
                              {.contentRoot = contentRoot(), .dataDir = contentRoot() / "data"});
        kind.load(engine);
    }
    // Each input stands alone: no file is left for the next one to find.
    fs::remove(file);
    return 0;
}
