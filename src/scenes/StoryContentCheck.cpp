/*
 * Checks the story's content files against the rest of the game and logs the broken references it
 * finds. One Checker does a run: its constructor collects the scene names, then run() lists each
 * folder's files and hands them one by one to the check that suits the folder. Those checks load
 * the file through the game's own loader and compare its names with the sprites, songs and scenes
 * that exist. A problem is logged and the run goes on, so one pass can report many. The caller's
 * totals are updated after the run.
 */
#include "scenes/StoryContentCheck.h"

#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "scenes/CutsceneTuning.h"
#include "scenes/SceneList.h"
#include "world/CutsceneContent.h"
#include "world/CutsceneEnumNames.h"
#include "world/CutsceneSequence.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <filesystem>

namespace game {

namespace {

constexpr const char* kStoryFolder = "Story/";

// Keeps references to the engine and to known, so it must not outlive either; check() uses it as a
// temporary.
class Checker {
public:
    // Makes a second engine just to ask it for the scene names, so nothing is registered with the
    // engine under check. It shares the content root but has its data folder under the system's
    // temporary directory, and is gone when the constructor ends.
    Checker(engine::Engine& engine, const StoryContentCheck::Known& known) : engine_(engine), known_(known) {
        // The scenes of the game, as the running game registers them.
        engine::Engine scenes(std::make_unique<ProcessState>(),
                              {.contentRoot = engine.resources().contentRoot(),
                               .dataDir = std::filesystem::temp_directory_path() / "downbeat-validate"});
        // The local engine named scenes does not hide the namespace here: a name before :: is
        // looked up among namespaces and types only.
        scenes::registerAll(scenes);
        for (int i = 0; i < scenes.sceneCount(); ++i)
            sceneNames_.push_back(scenes.sceneName(i));
    }

    // The story's files, and the folders they were found in.
    struct Result {
        int filesChecked = 0;
        std::vector<std::string> folders;
    };

    Result run() {
        Result result;
        for (std::string_view folder : {CutsceneContent::characterFolder, CutsceneContent::cutsceneFolder,
                                        std::string_view(kStoryFolder)}) {
            const std::vector<std::string> files = filesIn(folder);
            if (files.empty())
                continue;
            // A folder without files is not listed, so check() leaves it among the unchecked ones.
            result.folders.emplace_back(folder);
            result.filesChecked += static_cast<int>(files.size());
            for (const std::string& path : files)
                checkFile(folder, path);
        }
        return result;
    }

private:
    // Lists the files in folder and its subfolders, as paths from the content root with forward
    // slashes. Errors go to ec instead of being thrown, so a missing folder gives an empty list.
    // File names starting with a dot are skipped.
    std::vector<std::string> filesIn(std::string_view folder) const {
        std::vector<std::string> files;
        const auto root = engine_.resources().contentRoot();
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && !it->path().filename().string().starts_with("."))
                files.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
        // Directory order is unspecified; sorting keeps the messages in the same order from run to
        // run.
        std::sort(files.begin(), files.end());
        return files;
    }

    void checkFile(std::string_view folder, const std::string& path) {
        // Cuts off the folder and the five characters of .json: "Story/Foo.json" has 14
        // characters, 14 - 6 - 5 = 3, giving "Foo". When fewer than five characters follow the
        // folder, the unsigned length wraps and substr takes the rest, which the extension test
        // below then turns down.
        const std::string name = path.substr(folder.size(), path.size() - folder.size() - 5);
        // A slash left in the name means the file lies in a subfolder.
        if (!path.ends_with(".json") || name.find('/') != std::string::npos) {
            problem(path + ": not read; the folder holds one .json file per entry and no subfolders");
            return;
        }
        if (folder == CutsceneContent::characterFolder)
            checkCharacter(path, name);
        else if (folder == CutsceneContent::cutsceneFolder)
            checkCutscene(path, name);
        else if (std::string(kStoryFolder) + name == scenes::CutsceneTuning::kPath)
            checkTuning(path);
        else
            problem(path + ": not read; the folder holds " + scenes::CutsceneTuning::kPath + ".json");
    }

    void checkCharacter(const std::string& path, const std::string& name) {
        const auto character = CutsceneContent::loadCharacter(engine_, name);
        // Without a loaded character there are no names to look up.
        if (!character)
            return;
        for (size_t i = 0; i < character->characterCgData.size(); ++i)
            sprite(path, "characterCgData[" + std::to_string(i) + "].cgSprite",
                   character->characterCgData[i].cgSprite);
    }

    void checkCutscene(const std::string& path, const std::string& name) {
        const auto cutscene = CutsceneContent::load(engine_, name);
        if (!cutscene)
            return;
        // Compared letter for letter, so a name in another case counts as unknown, and so does an
        // empty one.
        if (std::find(sceneNames_.begin(), sceneNames_.end(), cutscene->sceneToTransition) ==
            sceneNames_.end())
            problem(field(path, "sceneToTransition") + " names \"" + cutscene->sceneToTransition +
                    "\", which is no scene of the game");
        for (size_t i = 0; i < cutscene->dialogueList.size(); ++i) {
            const CutsceneSequence::CharacterDialogue& line = cutscene->dialogueList[i];
            const std::string at = "dialogueList[" + std::to_string(i) + "].";
            if (line.showCg)
                sprite(path, at + "sceneCg", line.sceneCg);
            if (line.changeSong)
                song(path, at + "newSongIndex", line.newSongIndex);
            // The speaker's enum value is the index into the cast, so the cast has to be in the
            // order of that enum.
            const CharacterCg& speaker =
                *cutscene->characterCGData[static_cast<size_t>(line.talkingCharacter)];
            // One portrait with the line's emotion is enough, and a line that hides its character
            // needs none.
            const bool hasFace = std::any_of(
                speaker.characterCgData.begin(), speaker.characterCgData.end(),
                [&](const CharacterExpressionData& p) { return p.characterEmotion == line.emotionToShow; });
            if (!hasFace && !line.hideCharacter)
                problem(field(path, at + "emotionToShow") + " is " +
                        std::string(enumName(line.emotionToShow)) + ", but " + speaker.characterName +
                        " has no portrait for it");
        }
    }

    void checkTuning(const std::string& path) {
        const scenes::CutsceneTuning tuning = scenes::CutsceneTuning::load(engine_);
        sprite(path, "cutsceneBackground", tuning.cutsceneBackground);
        sprite(path, "speechBubble", tuning.speechBubble);
        sprite(path, "thoughtBubble", tuning.thoughtBubble);
        // cutscenePath() leaves the extension off, while exists() is asked for the file itself.
        const std::string cutscene = CutsceneContent::cutscenePath(tuning.defaultCutscene) + ".json";
        if (!engine_.resources().exists(cutscene))
            problem(field(path, "defaultCutscene") + " names \"" + tuning.defaultCutscene +
                    "\", which has no file " + cutscene);
    }

    // Without art no sprite can be resolved, so each name that reaches here is a problem of its
    // own.
    void sprite(const std::string& path, const std::string& key, const std::string& name) {
        if (!known_.art)
            problem(field(path, key) + " names the sprite \"" + name +
                    "\", but there is no Art folder to draw it from");
        else if (!known_.art->find(name))
            problem(field(path, key) + " names the sprite \"" + name + "\", which no file of Art describes");
    }

    // Songs count from 0: with 5 in the list, index 4 passes and index 5 is reported with the
    // range 0 to 4. A missing list makes each song reference a problem.
    void song(const std::string& path, const std::string& key, int index) {
        if (!known_.songCount)
            problem(field(path, key) + " names song " + std::to_string(index) +
                    ", but there is no song list");
        else if (index >= *known_.songCount)
            problem(field(path, key) + " names song " + std::to_string(index) +
                    ", but the song list has songs 0 to " + std::to_string(*known_.songCount - 1));
    }

    static std::string field(const std::string& path, const std::string& key) {
        return path + ": field \"" + key + "\"";
    }
    void problem(const std::string& message) { engine_.log().error(message); }

    engine::Engine& engine_;
    const StoryContentCheck::Known& known_;
    std::vector<std::string> sceneNames_;
};

} // namespace

void StoryContentCheck::check(engine::Engine& engine, const Known& known, int& filesChecked,
                              std::vector<std::string>& uncheckedFolders) {
    const auto result = Checker(engine, known).run();
    // Added, not assigned, so the count the caller brings is kept.
    filesChecked += result.filesChecked;
    // A folder the caller did not list does no harm, as remove then finds nothing to take out.
    for (const std::string& folder : result.folders)
        uncheckedFolders.erase(std::remove(uncheckedFolders.begin(), uncheckedFolders.end(), folder),
                               uncheckedFolders.end());
}

} // namespace game
