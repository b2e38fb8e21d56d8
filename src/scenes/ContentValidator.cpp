/*
 * Runs a content tree through an engine of its own and turns what goes wrong into a list of
 * messages. The tree is walked once and sorted by top-level folder, and each known folder goes to
 * a check that loads its files and queues the names they mention. Those names wait in references_
 * until every folder has been read, because the lists that answer them (songCount_, effects_,
 * art_) are filled by other folders' checks. The engine's log is the one channel for problems from
 * loaders and checks alike, and it is emptied into the report as the last step.
 */
#include "scenes/ContentValidator.h"

#include "combat/Encounter.h"
#include "combat/MoveTemplates.h"
#include "combat/UnitContent.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"
#include "rhythm/BeatMapReader.h"
#include "rhythm/SongListReader.h"
#include "rhythm/SoundManagerScript.h"
#include "scenes/CombatTestTuning.h"
#include "scenes/RequiredContent.h"
#include "scenes/RhythmStageBuilder.h"
#include "scenes/RhythmStageTuning.h"
#include "scenes/StoryContentCheck.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

namespace {

// Cuts from the last dot, but not when that dot belongs to a folder name. "Units/Player.json"
// becomes "Units/Player", while "Songs/v1.2/list" stays whole because its last dot stands before
// its last slash.
std::string withoutExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path
                                                                                   : path.substr(0, dot);
}

// Gives problems about a field the same beginning, for example: Units/Player.json: field
// "figure.art". Callers append the rest of the sentence, starting with a space.
std::string field(std::string_view file, std::string_view path) {
    return std::string(file) + ": field \"" + std::string(path) + "\"";
}

} // namespace

// The config reads root_ and not contentRoot, which has already been moved from when the body
// runs.
ContentValidator::ContentValidator(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    // Nothing is saved while validating; the data directory only has to be somewhere harmless.
    engine_ = std::make_unique<engine::Engine>(
        std::make_unique<ProcessState>(),
        engine::EngineConfig{.contentRoot = root_,
                             .dataDir = std::filesystem::temp_directory_path() / "downbeat-validate"});
}

// Defined here because the header only forward-declares Engine and ArtLibrary, and the unique_ptr
// members need the complete types to delete them.
ContentValidator::~ContentValidator() = default;

// The temporary validator lives until the report has been returned by value, so nothing cached in
// one call carries over to the next.
ContentValidator::Report ContentValidator::validate(const std::filesystem::path& contentRoot) {
    return ContentValidator(contentRoot).run();
}

// Folders are visited in the map's alphabetical order, so Encounters is checked before Songs and
// "Attack Skills" before Battle. A check therefore can't rely on another folder having been read;
// it queues names with refer() instead.
ContentValidator::Report ContentValidator::run() {
    Report report;
    std::error_code ec;
    // The error_code overload makes a missing path give false instead of throwing. This message
    // goes straight into the report, because the early return skips the copying of the log at the
    // end.
    if (!std::filesystem::is_directory(root_, ec)) {
        report.problems.push_back(root_.string() + ": not a content folder");
        return report;
    }

    // Every file by its top-level folder, sorted so the report reads the same on every machine.
    std::map<std::string, Files> folders;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Hidden entries are left out of the check and of the counts. For a hidden folder the
        // recursion is switched off too, otherwise its contents would still be visited one by one.
        if (it->path().filename().string().starts_with(".")) {
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec))
            continue;
        // The generic form uses forward slashes on every platform, which the folder split below
        // and the checks' path comparisons depend on.
        const std::string path = std::filesystem::relative(it->path(), root_, ec).generic_string();
        const auto slash = path.find('/');
        // "Units/Player.json" is filed under "Units" with its full relative path; a file lying
        // directly in the root has no slash and is filed under the empty key.
        folders[slash == std::string::npos ? std::string() : path.substr(0, slash)].push_back(path);
    }

    using Check = void (ContentValidator::*)(const Files&);
    // Folder names must match these keys exactly. A folder that is absent gets no call at all, so
    // the list its check would have filled stays unset, and resolveReferences() reports the names
    // that needed it.
    const std::map<std::string, Check, std::less<>> checks{{"Attack Skills", &ContentValidator::checkMoves},
                                                           {"Shield Skills", &ContentValidator::checkMoves},
                                                           {"Spell Skills", &ContentValidator::checkMoves},
                                                           {"Items", &ContentValidator::checkMoves},
                                                           {"SoundFX", &ContentValidator::checkSounds},
                                                           {"Songs", &ContentValidator::checkSongs},
                                                           {"Units", &ContentValidator::checkUnits},
                                                           {"Encounters", &ContentValidator::checkEncounters},
                                                           {"Levels", &ContentValidator::checkLevels},
                                                           {"Animations", &ContentValidator::checkAnimations},
                                                           {"Art", &ContentValidator::checkArt},
                                                           {"Battle", &ContentValidator::checkBattleTuning},
                                                           {"Title", &ContentValidator::checkTitle}};
    for (auto& [folder, files] : folders) {
        std::sort(files.begin(), files.end());
        const auto check = checks.find(folder);
        // Unknown content is listed apart from the problems, so it does not make ok() false. Loose
        // root files are listed one by one, an unknown folder as a single entry with a trailing
        // slash.
        if (check == checks.end()) {
            if (folder.empty())
                report.uncheckedFolders.insert(report.uncheckedFolders.end(), files.begin(), files.end());
            else
                report.uncheckedFolders.push_back(folder + "/");
            continue;
        }
        // Counts every file handed to the check, including those the check then refuses.
        report.filesChecked += static_cast<int>(files.size());
        (this->*check->second)(files);
    }
    // These steps run whichever folders exist, so a tree without SoundFX still has its sound table
    // checked. resolveReferences() has to come after the folder loop, when all lists that can be
    // filled have been.
    checkSoundTable();
    checkRequired();
    resolveReferences();
    StoryContentCheck::check(*engine_, {art_.get(), songCount_}, report.filesChecked,
                             report.uncheckedFolders);

    // Warnings count as well as errors. The log is read from its first entry, so messages written
    // while the engine was being constructed are included.
    for (const auto& entry : engine_->log().entries())
        if (entry.level != engine::Log::Level::Info)
            report.problems.push_back(entry.message);
    return report;
}

// The sections of a template are tested independently, so one with both a shield and a spell has
// the names of both queued.
void ContentValidator::checkMoves(const Files& files) {
    for (const std::string& path : files) {
        if (!path.ends_with(".json")) {
            problem(path + ": not a template; only .json files are read from this folder");
            continue;
        }
        const MoveTemplate* move = moveTemplates(*engine_).load(withoutExtension(path));
        // There are no names to queue from a template that did not load; whatever the loader
        // logged reaches the report through run().
        if (!move)
            continue;
        // An attack shows its effect only when it asks to.
        if (move->attack && move->attack->attackStats.toggleAnimation)
            refer(path, "attack.particleToShow", Kind::Effect, move->attack->attackStats.particleToShow);
        if (move->shield)
            refer(path, "shield.shieldParticle", Kind::Effect, move->shield->shieldStats.shieldParticle);
        if (move->item)
            refer(path, "item.itemIcon", Kind::Sprite, move->item->itemStats.itemIcon);
        if (move->spell) {
            refer(path, "spell.spellFXToSpawn", Kind::Effect, move->spell->spellStats.spellFXToSpawn);
            refer(path, "spell.spellSoundFX", Kind::Sound, move->spell->spellStats.spellSoundFX);
        }
    }
}

// A missing file is reported with what needs it and is not opened. JSON files that exist are also
// parsed, for the messages this may log; for other types it is enough to exist.
void ContentValidator::checkRequired() {
    for (const RequiredFile& required : requiredContent()) {
        if (!engine_->resources().exists(required.path))
            problem(required.path + ": missing; needed by " + required.neededBy);
        else if (required.path.ends_with(".json"))
            engine_->resources().json(required.path); // read once, whatever folder it is in
    }
}

// Goes from files to table: each file must be one the table can name. checkSoundTable() covers the
// other direction, from table to files.
void ContentValidator::checkSounds(const Files& files) {
    for (const std::string& path : files) {
        // Drops the extension and the top folder: "SoundFX/ui/Tap.ogg" becomes "ui/Tap". A slash
        // is sure to be found, since run() files a path under "SoundFX" by the text before its
        // first slash.
        const std::string name = withoutExtension(path).substr(path.find('/') + 1);
        if (!path.ends_with(".ogg"))
            problem(path + ": not a sound; sounds are Ogg Vorbis files named <sound>.ogg");
        else if (!inSoundTable(name))
            problem(path + ": not in the sound table, so nothing can play it");
    }
}

void ContentValidator::checkSoundTable() {
    // As the sound manager loads them when it starts; each missing or unreadable clip is reported.
    for (const auto& entry : SoundManagerScript::kSounds)
        engine_->audio().clip("SoundFX/" + std::string(entry.first));
}

bool ContentValidator::inSoundTable(std::string_view name) {
    return std::any_of(SoundManagerScript::kSounds.begin(), SoundManagerScript::kSounds.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

// Works in stages: read the list, check the files each song names, build the music manager with
// what is left, check the order of hit times, and last report the files no song uses.
void ContentValidator::checkSongs(const Files& files) {
    const std::string list = SongListReader::kSongListPath;
    // Returning here leaves songCount_ unset, so a song reference is later reported as having no
    // song list instead of being compared with a count.
    if (std::find(files.begin(), files.end(), list) == files.end()) {
        problem(list + ": missing; the game finds its songs in this list");
        return;
    }
    std::vector<SongListReader::Song> songs = SongListReader::read(engine_->resources(), engine_->log());
    // Taken from the list as read, before missing files are blanked below. Those songs keep their
    // entries, so the ids of the songs after them do not shift.
    songCount_ = static_cast<int>(songs.size());

    // Starts with the list itself, or the last loop would report it as a file no song uses.
    std::set<std::string, std::less<>> used{list};
    for (size_t i = 0; i < songs.size(); ++i) {
        SongListReader::Song& song = songs[i];
        const std::string entry = "songs[" + std::to_string(i) + "]";
        // A missing file is reported here with the field that names it, and left out of the load.
        const auto attached = [&](std::string& path, const std::string& key) {
            // A field left empty is accepted, so a song may go without a clip or a second beat
            // map.
            if (path.empty())
                return;
            // Recorded exactly as written in the list and later compared with the paths on disk,
            // so the field must hold the path from the content root with its extension.
            used.insert(path);
            if (!engine_->resources().exists(path)) {
                problem(field(list, entry + "." + key) + " names \"" + path + "\", which does not exist");
                path.clear();
            }
        };
        attached(song.clip, "soundTrack.clip");
        attached(song.hitTimeStampTextFile, "hitTimeStampTextFile");
        attached(song.secondHitTimeStampTextFile, "secondHitTimeStampTextFile");
    }

    // The music manager reads every beat map into a list of the configured length when it is made.
    buildMusicManager(*engine_, songs, {});

    // The spawner takes consecutive lines as consecutive notes, so hit times must not go back. A beat
    // map shared by several songs is checked once, as far as the longest of its lists reads.
    std::map<std::string, int> beatMaps;
    // A new map entry starts at 0, and the larger count wins: a beat map read with 80 and with 120
    // is checked over 120 notes. Starting at 0 also keeps a negative count from turning into a
    // huge vector size below.
    for (const SongListReader::Song& song : songs)
        for (const auto& [path, count] :
             {std::pair{song.hitTimeStampTextFile, song.hitTimeStampCount},
              std::pair{song.secondHitTimeStampTextFile, song.secondHitTimeStampCount}})
            if (!path.empty())
                beatMaps[path] = std::max(beatMaps[path], count);
    for (const auto& [path, count] : beatMaps) {
        const std::string* text = engine_->resources().text(path);
        std::vector<float> times(static_cast<size_t>(count));
        engine::Log ignored; // the music manager has reported what cannot be read
        // Without a complete set of times there is no order to check, so the beat map is passed
        // over.
        if (!text || !BeatMapReader::readInto(*text, times, ignored, path))
            continue;
        // Cut again to quote the original text in the message; line i must be the one that gave
        // times[i].
        const auto lines = BeatMapReader::cutLines(*text);
        for (size_t i = 1; i < times.size(); ++i)
            if (times[i] < times[i - 1]) {
                problem(path + ": line " + std::to_string(i + 1) + " (\"" + std::string(lines[i]) +
                        "\") comes before line " + std::to_string(i) + " (\"" + std::string(lines[i - 1]) +
                        "\"); hit times must not go back");
                // One report per beat map is enough, as a single misplaced line can put several
                // later ones out of order.
                break;
            }
    }

    // Catches leftovers and misspelled names: a file counts as used when some song's field names
    // exactly this path.
    for (const std::string& path : files)
        if (!used.contains(path))
            problem(path + ": no song of " + list + " uses this file");
}

// The path alone decides which loader a file gets. The enemy index and the enemy files are checked
// against each other, so a name without a file and a file without a listing are both reported.
void ContentValidator::checkUnits(const Files& files) {
    for (const std::string& path : files) {
        const std::string resource = withoutExtension(path);
        if (!path.ends_with(".json")) {
            problem(path + ": not a unit; only .json files are read from this folder");
        } else if (resource == UnitContent::playerPath) {
            // A player that did not load has no figure to look at, so its sprites are not queued.
            if (const auto player = UnitContent::loadPlayer(*engine_, resource))
                referParts(path, player->figure);
        } else if (resource == UnitContent::enemyIndex) {
            for (const std::string& enemy : enemies())
                if (!engine_->resources().exists(UnitContent::enemyPath(enemy) + ".json"))
                    problem(path + ": lists \"" + enemy + "\", which has no file " +
                            UnitContent::enemyPath(enemy) + ".json");
        } else if (resource.starts_with(UnitContent::enemyFolder) &&
                   resource.find('/', UnitContent::enemyFolder.size()) == std::string::npos) {
            // What follows the enemy folder is the template's name. The branch condition has ruled
            // out a further slash, so files in deeper folders end in the last branch.
            const std::string name = resource.substr(UnitContent::enemyFolder.size());
            const auto enemy = UnitContent::loadEnemy(*engine_, name);
            if (enemy)
                referParts(path, enemy->figure);
            // An enemy that failed to load is not reported a second time as unlisted.
            if (enemy && !enemies().contains(name))
                problem(path + ": not listed in " + std::string(UnitContent::enemyIndex) +
                        ".json, so no encounter can meet it");
        } else {
            problem(path +
                    ": not a unit; the folder holds Player.json, enemies.json and Enemies/<name>.json");
        }
    }
}

// Asks the figure itself for its sprite names, so what gets checked is the name after FigureLook
// has turned a part into a sprite. The index in the field name points to the part's place in the
// file.
void ContentValidator::referParts(const std::string& path, const FigureLook& look) {
    refer(path, "figure.art", Kind::Sprite, look.portrait());
    for (size_t i = 0; i < look.parts.size(); ++i)
        refer(path, "figure.parts[" + std::to_string(i) + "].part", Kind::Sprite,
              look.spriteOf(look.parts[i]));
}

void ContentValidator::checkEncounters(const Files& files) {
    for (const std::string& path : files) {
        if (!path.ends_with(".json")) {
            problem(path + ": not an encounter; only .json files are read from this folder");
            continue;
        }
        const auto encounter = Encounter::load(*engine_, withoutExtension(path));
        if (!encounter)
            continue;
        // Enemy names can be checked at once, because enemies() reads the index on demand. The
        // song and the background below depend on other folders and are queued.
        for (size_t i = 0; i < encounter->enemies.size(); ++i)
            if (!enemies().contains(encounter->enemies[i].enemyTemplate))
                problem(field(path, "enemies[" + std::to_string(i) + "].enemyTemplate") + " names \"" +
                        encounter->enemies[i].enemyTemplate + "\", which is not listed in " +
                        std::string(UnitContent::enemyIndex) + ".json");
        // A reference stores its name as text, so the id travels as a string and
        // resolveReferences() turns it back into a number. Being never empty, it is queued even
        // for song 0.
        refer(path, "battleSongId", Kind::Song, std::to_string(encounter->battleSongId));
        refer(path, "backgroundImage", Kind::Sprite, encounter->backgroundImage);
    }
}

void ContentValidator::checkAnimations(const Files& files) {
    for (const std::string& path : files) {
        if (!path.ends_with(".json")) {
            problem(path + ": not an animation controller; only .json files are read from this folder");
            continue;
        }
        const auto controller =
            engine::AnimatorController::load(engine_->resources(), engine_->log(), withoutExtension(path));
        if (!controller)
            continue;
        // The figures' sound events name sounds like any other content.
        for (size_t c = 0; c < controller->clips().size(); ++c) {
            const auto& events = controller->clips()[c].events;
            // Events with another operation are passed over, since their argument is not taken as
            // a sound name. A queued field reads like clips[0].events[2].argument.
            for (size_t e = 0; e < events.size(); ++e)
                if (events[e].operation == "soundFX")
                    refer(path, "clips[" + std::to_string(c) + "].events[" + std::to_string(e) + "].argument",
                          Kind::Sound, events[e].argument);
        }
    }
}

void ContentValidator::checkBattleTuning(const Files& files) {
    for (const std::string& path : files) {
        if (withoutExtension(path) == RhythmStageTuning::kPath && path.ends_with(".json")) {
            // The result is dropped; the file is loaded for the messages this may write to the
            // log.
            RhythmStageTuning::load(*engine_);
            continue;
        }
        if (withoutExtension(path) != scenes::CombatTestTuning::kPath || !path.ends_with(".json")) {
            problem(path + ": not battle tuning; the folder holds " + scenes::CombatTestTuning::kPath +
                    ".json and " + RhythmStageTuning::kPath + ".json");
            continue;
        }
        const scenes::CombatTestTuning tuning = scenes::CombatTestTuning::load(*engine_);
        // Made before the loop so that a tuning with no effects still counts as read. An effect
        // name is then reported as not listed, and not as lacking a tuning file.
        effects_.emplace();
        for (size_t i = 0; i < tuning.effects.size(); ++i) {
            effects_->insert(tuning.effects[i].name);
            refer(path, "effects[" + std::to_string(i) + "].sprite", Kind::Sprite, tuning.effects[i].sprite);
        }
        for (size_t i = 0; i < tuning.statusIcons.size(); ++i)
            refer(path, "statusIcons[" + std::to_string(i) + "]", Kind::Sprite, tuning.statusIcons[i]);
        for (size_t i = 0; i < tuning.elementIcons.size(); ++i)
            refer(path, "elementIcons[" + std::to_string(i) + "]", Kind::Sprite, tuning.elementIcons[i]);
        // The tuning names the encounter without its extension, so ".json" is added for the
        // lookup. Files can be tested right away, whatever order the folders are checked in.
        if (!engine_->resources().exists(tuning.defaultEncounter + ".json"))
            problem(field(path, "defaultEncounter") + " names \"" + tuning.defaultEncounter +
                    "\", which has no file " + tuning.defaultEncounter + ".json");
    }
}

void ContentValidator::checkArt(const Files& files) {
    for (const std::string& path : files)
        if (!path.ends_with(".json"))
            problem(path + ": not art; only .json files are read from this folder");
    // The library reads the whole folder and reports every broken sprite with its file and field.
    art_ = std::make_unique<engine::ArtLibrary>(engine_->resources(), engine_->log());
}

// Filled on first use, by whichever of checkEncounters() and checkUnits() asks first. The optional
// tells "not read yet" from "read and empty", so an empty index is not loaded again and its
// messages are not logged twice.
const std::set<std::string, std::less<>>& ContentValidator::enemies() {
    if (!enemies_) {
        const auto names = UnitContent::enemyNames(*engine_);
        enemies_.emplace(names.begin(), names.end());
    }
    return *enemies_;
}

// Queues a name for resolveReferences() without looking at whether it exists. Anything queued
// after that call would go unchecked.
void ContentValidator::refer(std::string file, std::string field, Kind kind, std::string name) {
    // An empty name is an authored "none".
    if (!name.empty())
        references_.push_back({std::move(file), std::move(field), kind, std::move(name)});
}

// Separates two failures: the list that should hold the name was never read, or it was read and
// lacks the name. Sounds have just the second case, as their table is part of the program.
void ContentValidator::resolveReferences() {
    for (const Reference& r : references_) {
        switch (r.kind) {
        case Kind::Sound:
            if (!inSoundTable(r.name))
                problem(field(r.file, r.field) + " names the sound \"" + r.name +
                        "\", which is not in the sound table");
            break;
        case Kind::Effect:
            // Unset when checkBattleTuning() did not come across the combat tuning file.
            if (!effects_)
                problem(field(r.file, r.field) + " names the effect \"" + r.name + "\", but there is no " +
                        scenes::CombatTestTuning::kPath + ".json to list the battle's effects");
            else if (!effects_->contains(r.name))
                problem(field(r.file, r.field) + " names the effect \"" + r.name +
                        "\", which is not in the " + "\"effects\" of " + scenes::CombatTestTuning::kPath +
                        ".json");
            break;
        case Kind::Sprite:
            // Null when the tree had no files under Art, since checkArt() was then not called.
            if (!art_)
                problem(field(r.file, r.field) + " names the sprite \"" + r.name +
                        "\", but there is no Art folder to draw it from");
            else if (!art_->find(r.name))
                problem(field(r.file, r.field) + " names the sprite \"" + r.name +
                        "\", which no file of Art describes");
            break;
        case Kind::Song:
            // Ids count from zero, so with 5 songs "4" is accepted and "5" is reported.
            if (!songCount_)
                problem(field(r.file, r.field) + " names song " + r.name + ", but there is no song list");
            else if (std::stoi(r.name) >= *songCount_)
                problem(field(r.file, r.field) + " names song " + r.name + ", but " +
                        SongListReader::kSongListPath + " has songs 0 to " + std::to_string(*songCount_ - 1));
            break;
        }
    }
}

// Writes to the log and not to the report, which keeps these messages in order among the loaders'
// own. It has to be called before run() copies the log, or the message is lost.
void ContentValidator::problem(const std::string& message) {
    engine_->log().error(message);
}

} // namespace game
