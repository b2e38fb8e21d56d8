/*
 * Turns cutscene and character JSON into shared, read-only records. Both loaders go through
 * readRecord, which opens the file, runs the loader's own field reading and hands out the record
 * only if the reader is still ok at the end. A cutscene resolves its cast through loadCharacter
 * before its lines, whose speaker indices are checked against the cast size. A failed check does
 * not end the reading, so one pass can report several faults.
 */
#include "world/CutsceneContent.h"

#include "combat/RecordReader.h"
#include "engine/Engine.h"
#include "world/CutsceneEnumNames.h"
#include "world/CutsceneSequence.h"

namespace game {

namespace {

// castSize counts the names in the cast list, whether or not their files could be read. A cast of
// 2 accepts talkingCharacter 0 and 1; with an empty cast every line fails.
void readLine(RecordReader& r, const RecordReader::Object& entry, int castSize,
              CutsceneSequence::CharacterDialogue& line) {
    r.read(entry, "dialogue", line.dialogue);
    r.read(entry, "talkingCharacter", line.talkingCharacter);
    r.require(entry, "talkingCharacter", line.talkingCharacter >= 0 && line.talkingCharacter < castSize,
              "is " + std::to_string(line.talkingCharacter) + ", but the cast has " +
                  std::to_string(castSize) + (castSize == 1 ? " member" : " members"));
    r.readIfPresent(entry, "emotionToShow", line.emotionToShow);
    r.readIfPresent(entry, "dialogueMood", line.dialogueMood);
    r.readIfPresent(entry, "changeName", line.changeName);
    r.readIfPresent(entry, "nameToChange", line.nameToChange);
    r.readIfPresent(entry, "hideCharacter", line.hideCharacter);
    r.readIfPresent(entry, "thoughtBubble", line.thoughtBubble);
    r.readIfPresent(entry, "showCg", line.showCg);
    r.readIfPresent(entry, "sceneCg", line.sceneCg);
    // A picture is demanded only together with showCg; a sceneCg on its own passes and is not
    // shown.
    r.require(entry, "sceneCg", !line.showCg || !line.sceneCg.empty(),
              "must name a picture when \"showCg\" is set");
    r.readIfPresent(entry, "changeSong", line.changeSong);
    r.readIfPresent(entry, "newSongIndex", line.newSongIndex);
    r.require(entry, "newSongIndex", line.newSongIndex >= 0, "must not be negative");
    // Has to come after all the reads of this entry, since a field not asked for by then counts as
    // unread.
    r.warnUnread(entry);
}

// Opens a content file and reads one record from it with read(reader, root, record). Nothing when the
// file is missing, is not one object, or a field failed; warnings about unread fields are left to stand.
template <class Record, class Read>
std::shared_ptr<const Record> readRecord(engine::Engine& engine, const std::string& path, Read read) {
    const nlohmann::json* document = engine.resources().json(path);
    if (!document)
        return nullptr;
    // The resource path carries no extension, so it is added here for the diagnostics to name the
    // real file.
    RecordReader r(path + ".json", engine.log());
    const auto root = r.root(*document);
    if (!root)
        return nullptr;
    auto record = std::make_shared<Record>();
    read(r, *root, *record);
    r.warnUnread(*root);
    // One failed field drops the whole record, so callers get either a complete one or nullptr.
    if (!r.ok())
        return nullptr;
    return record;
}

} // namespace

std::string CutsceneContent::cutscenePath(std::string_view name) {
    return std::string(cutsceneFolder) + std::string(name);
}

std::string CutsceneContent::characterPath(std::string_view name) {
    return std::string(characterFolder) + std::string(name);
}

std::shared_ptr<const CharacterCg> CutsceneContent::loadCharacter(engine::Engine& engine,
                                                                  std::string_view name) {
    return readRecord<CharacterCg>(
        engine, characterPath(name),
        [&](RecordReader& r, const RecordReader::Object& root, CharacterCg& character) {
            r.read(root, "characterName", character.characterName);
            if (const auto portraits = r.objects(root, "characterCgData")) {
                r.require(root, "characterCgData", !portraits->empty(), "must hold at least one portrait");
                for (const RecordReader::Object& entry : *portraits) {
                    CharacterExpressionData& portrait = character.characterCgData.emplace_back();
                    r.read(entry, "characterEmotion", portrait.characterEmotion);
                    r.read(entry, "cgSprite", portrait.cgSprite);
                    r.require(entry, "cgSprite", !portrait.cgSprite.empty(), "must name a sprite");
                    r.warnUnread(entry);
                }
            }
        });
}

std::shared_ptr<const CutsceneSequence> CutsceneContent::load(engine::Engine& engine, std::string_view name) {
    return readRecord<CutsceneSequence>(
        engine, cutscenePath(name),
        [&](RecordReader& r, const RecordReader::Object& root, CutsceneSequence& cutscene) {
            r.read(root, "sceneToTransition", cutscene.sceneToTransition);
            r.require(root, "sceneToTransition", !cutscene.sceneToTransition.empty(), "must name a scene");

            std::vector<std::string> cast;
            r.read(root, "characterCGData", cast);
            for (size_t i = 0; i < cast.size(); ++i) {
                auto character = loadCharacter(engine, cast[i]);
                // An unreadable character is still pushed, as nullptr, so the cast keeps its
                // positions while the rest is read. The failed check then keeps the cutscene from
                // being returned.
                r.require(root, "characterCGData[" + std::to_string(i) + "]", character != nullptr,
                          "names \"" + cast[i] + "\", which is no readable character (file " +
                              characterPath(cast[i]) + ".json)");
                cutscene.characterCGData.push_back(std::move(character));
            }

            // Each line is added to the list first and filled in place, so a faulty one sits there
            // too until readRecord discards the record.
            if (const auto lines = r.objects(root, "dialogueList"))
                for (const RecordReader::Object& entry : *lines)
                    readLine(r, entry, static_cast<int>(cast.size()), cutscene.dialogueList.emplace_back());
        });
}

} // namespace game
