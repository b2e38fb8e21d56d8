#include "scenes/ContentValidator.h"

#include "combat/Encounter.h"
#include "combat/MoveTemplates.h"
#include "combat/UnitContent.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 4> moveFolders{MoveTemplates::attackFolder,
                                                      MoveTemplates::shieldFolder, MoveTemplates::spellFolder,
                                                      MoveTemplates::itemFolder};

bool isMoveFolder(std::string_view folder) {
    return std::any_of(moveFolders.begin(), moveFolders.end(),
                       [folder](std::string_view f) { return f.substr(0, f.size() - 1) == folder; });
}

std::string withoutExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path
                                                                                   : path.substr(0, dot);
}

} // namespace

ContentValidator::ContentValidator(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    // Nothing is saved while validating; the data directory only has to be somewhere harmless.
    engine_ = std::make_unique<engine::Engine>(
        std::make_unique<ProcessState>(),
        engine::EngineConfig{.contentRoot = root_,
                             .dataDir = std::filesystem::temp_directory_path() / "downbeat-validate"});
}

ContentValidator::~ContentValidator() = default;

ContentValidator::Report ContentValidator::run() {
    report_ = {};
    references_.clear();
    sounds_.clear();
    enemies_.reset();

    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        report_.problems.push_back(root_.string() + ": not a content folder");
        return report_;
    }

    // Sorted, so the report reads the same on every machine.
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec))
            files.push_back(std::filesystem::relative(it->path(), root_, ec).generic_string());
    }
    std::sort(files.begin(), files.end());

    std::set<std::string> unchecked;
    for (const std::string& path : files) {
        const auto slash = path.find('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
        if (isMoveFolder(folder) || folder == "SoundFX" || folder == "Units" || folder == "Encounters") {
            ++report_.filesChecked;
            checkFile(folder, path);
        } else {
            unchecked.insert(folder.empty() ? path : folder + "/");
        }
    }
    report_.uncheckedFolders.assign(unchecked.begin(), unchecked.end());
    resolveReferences();

    for (const auto& entry : engine_->log().entries())
        if (entry.level != engine::Log::Level::Info)
            report_.problems.push_back(entry.message);
    return report_;
}

void ContentValidator::checkFile(const std::string& folder, const std::string& path) {
    if (folder == "SoundFX")
        loadSound(path);
    else if (folder == "Units")
        loadUnit(path);
    else if (folder == "Encounters")
        loadEncounter(path);
    else
        loadMove(path);
}

void ContentValidator::loadUnit(const std::string& path) {
    const std::string resource = withoutExtension(path);
    if (!path.ends_with(".json")) {
        problem(path + ": not a unit; only .json files are read from this folder");
    } else if (resource == UnitContent::playerPath) {
        UnitContent::loadPlayer(*engine_, resource);
    } else if (resource == UnitContent::enemyIndex) {
        for (const std::string& enemy : enemies())
            if (!engine_->resources().exists(UnitContent::enemyPath(enemy) + ".json"))
                problem(path + ": lists \"" + enemy + "\", which has no file " +
                        UnitContent::enemyPath(enemy) + ".json");
    } else if (resource.starts_with(UnitContent::enemyFolder) &&
               resource.find('/', UnitContent::enemyFolder.size()) == std::string::npos) {
        const std::string name = resource.substr(UnitContent::enemyFolder.size());
        if (UnitContent::loadEnemy(*engine_, name) && !enemies().contains(name))
            problem(path + ": not listed in " + std::string(UnitContent::enemyIndex) +
                    ".json, so no encounter can meet it");
    } else {
        problem(path + ": not a unit; the folder holds Player.json, enemies.json and Enemies/<name>.json");
    }
}

void ContentValidator::loadEncounter(const std::string& path) {
    if (!path.ends_with(".json")) {
        problem(path + ": not an encounter; only .json files are read from this folder");
        return;
    }
    const auto encounter = Encounter::load(*engine_, withoutExtension(path));
    if (!encounter)
        return;
    for (size_t i = 0; i < encounter->enemies.size(); ++i)
        if (!enemies().contains(encounter->enemies[i].enemyTemplate))
            problem(path + ": field \"enemies[" + std::to_string(i) + "].enemyTemplate\" names \"" +
                    encounter->enemies[i].enemyTemplate + "\", which is not listed in " +
                    std::string(UnitContent::enemyIndex) + ".json");
}

const std::set<std::string, std::less<>>& ContentValidator::enemies() {
    if (!enemies_) {
        const auto names = UnitContent::enemyNames(*engine_);
        enemies_.emplace(names.begin(), names.end());
    }
    return *enemies_;
}

void ContentValidator::loadMove(const std::string& path) {
    if (!path.ends_with(".json")) {
        problem(path + ": not a template; only .json files are read from this folder");
        return;
    }
    const MoveTemplate* move = moveTemplates(*engine_).load(withoutExtension(path));
    if (!move)
        return;
    if (move->spell)
        refer(path, "spell.spellSoundFX", Kind::Sound, move->spell->spellStats.spellSoundFX);
}

void ContentValidator::loadSound(const std::string& path) {
    if (!path.ends_with(".ogg")) {
        problem(path + ": not a sound; sounds are Ogg Vorbis files named <sound>.ogg");
        return;
    }
    const std::string resource = withoutExtension(path);
    if (resource.find('/') != resource.rfind('/')) {
        problem(path + ": sounds are read by name from SoundFX/ itself, never from a folder below it");
        return;
    }
    if (engine_->audio().clip(resource))
        sounds_.insert(resource.substr(resource.find('/') + 1));
}

void ContentValidator::refer(std::string file, std::string field, Kind kind, std::string name) {
    // An empty name is an authored "none".
    if (!name.empty())
        references_.push_back({std::move(file), std::move(field), kind, std::move(name)});
}

void ContentValidator::resolveReferences() {
    // A tree without sounds at all is still being assembled; its names cannot be checked yet.
    std::error_code ec;
    const bool haveSounds = std::filesystem::is_directory(root_ / "SoundFX", ec);
    for (const Reference& r : references_) {
        switch (r.kind) {
        case Kind::Sound:
            if (haveSounds && !sounds_.contains(r.name))
                problem(r.file + ": field \"" + r.field + "\" names the sound \"" + r.name +
                        "\", which has no clip SoundFX/" + r.name + ".ogg");
            break;
        }
    }
}

void ContentValidator::problem(const std::string& message) {
    engine_->log().error(message);
}

} // namespace game
