// libFuzzer target for the content loaders: whatever a content file holds, its loader must give a
// value or diagnostics, never a crash, a hang, an escaping exception or runaway memory. The first byte
// of an input picks the kind of file, the rest is the file.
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

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Kind {
    const char* file; // where the input is laid, under the content root
    std::function<void(engine::Engine&)> load;
};

const std::vector<Kind>& kinds() {
    using namespace game;
    static const std::vector<Kind> table{
        {"Attack Skills/Fuzz.json", [](engine::Engine& e) { moveTemplates(e).load("Attack Skills/Fuzz"); }},
        {"Shield Skills/Fuzz.json", [](engine::Engine& e) { moveTemplates(e).load("Shield Skills/Fuzz"); }},
        {"Spell Skills/Fuzz.json", [](engine::Engine& e) { moveTemplates(e).load("Spell Skills/Fuzz"); }},
        {"Items/Fuzz.json", [](engine::Engine& e) { moveTemplates(e).load("Items/Fuzz"); }},
        {"Units/Player.json", [](engine::Engine& e) { UnitContent::loadPlayer(e); }},
        {"Units/Enemies/Fuzz.json", [](engine::Engine& e) { UnitContent::loadEnemy(e, "Fuzz"); }},
        {"Units/enemies.json", [](engine::Engine& e) { UnitContent::enemyNames(e); }},
        {"Songs/songs.json", [](engine::Engine& e) { SongListReader::read(e.resources(), e.log()); }},
        {"Songs/BeatMaps/fuzz.txt",
         [](engine::Engine& e) {
             std::vector<float> times(256);
             if (const std::string* text = e.resources().text("Songs/BeatMaps/fuzz.txt"))
                 BeatMapReader::readInto(*text, times, e.log(), "Songs/BeatMaps/fuzz.txt");
         }},
        {"Art/fuzz.json", [](engine::Engine& e) { engine::ArtLibrary(e.resources(), e.log()); }},
        {"Animations/Fuzz.json",
         [](engine::Engine& e) { engine::AnimatorController::load(e.resources(), e.log(), "Animations/Fuzz"); }},
        {"Encounters/Fuzz.json", [](engine::Engine& e) { Encounter::load(e, "Encounters/Fuzz"); }},
        {"Battle/CombatTest.json", [](engine::Engine& e) { scenes::CombatTestTuning::load(e); }},
        {"Battle/RhythmStage.json", [](engine::Engine& e) { RhythmStageTuning::load(e); }},
        // New kinds go last: the seeds of scripts/test.d/fuzz are numbered by their place here.
        {"Cutscenes/fuzz.json", [](engine::Engine& e) { CutsceneContent::load(e, "fuzz"); }},
        {"Characters/Fuzz.json", [](engine::Engine& e) { CutsceneContent::loadCharacter(e, "Fuzz"); }},
        {"Levels/overview.json", [](engine::Engine& e) { CampaignContent::load(e); }},
        {"Levels/fuzz.json", [](engine::Engine& e) { CampaignContent::loadLevel(e, "fuzz"); }},
        {"Story/CutsceneScene.json", [](engine::Engine& e) { scenes::CutsceneTuning::load(e); }},
        {"Title/TitleScreen.json", [](engine::Engine& e) { scenes::TitleTuning::load(e); }},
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const Kind& kind = kinds()[data[0] % kinds().size()];
    const fs::path file = contentRoot() / kind.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1),
                                                static_cast<std::streamsize>(size - 1));
    {
        engine::Engine engine(std::make_unique<game::ProcessState>(),
                              {.contentRoot = contentRoot(), .dataDir = contentRoot() / "data"});
        kind.load(engine);
    }
    // Each input stands alone: no file is left for the next one to find.
    fs::remove(file);
    return 0;
}
