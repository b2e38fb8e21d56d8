/*
 * Turns the song list document into a vector whose positions match the list. The reader checks the
 * root and the "songs" list first, and a failure there gives an empty vector. Each entry then goes
 * through its own record reader, so a fault in one song does not count against the next. An entry
 * that fails still yields a default song, which keeps later positions unchanged.
 */
#include "rhythm/SongListReader.h"

#include "combat/RecordReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace game {

namespace {

// Only an explicit null means "no file" and empties the path. A missing key goes to the reader
// like an ordinary field.
void readOptionalPath(RecordReader& reader, const RecordReader::Object& entry, const char* key,
                      std::string& out) {
    if (entry.node->contains(key) && entry.node->at(key).is_null())
        out.clear();
    else
        reader.read(entry, key, out);
}

SongListReader::Song readSong(const std::string& file, engine::Log& log, const nlohmann::json& node,
                              int position) {
    SongListReader::Song song;
    RecordReader reader(file, log);
    const std::string path = "songs[" + std::to_string(position) + "]";
    if (!node.is_object()) {
        log.error(file + ": field \"" + path + "\" must be an object");
        return {};
    }
    const RecordReader::Object entry{&node, path};
    // Positions start at 0, so an index that the read leaves at -1 fails the check below.
    int index = -1;
    reader.read(entry, "index", index);
    reader.require(entry, "index", index == position, "must equal the song's place in the list");
    reader.read(entry, "songName", song.songName);
    reader.read(entry, "artist", song.artist);
    reader.read(entry, "noteSpeed", song.noteSpeed);
    if (const auto track = reader.child(entry, "soundTrack")) {
        reader.read(*track, "clip", song.clip);
        reader.read(*track, "volume", song.volume);
        reader.require(*track, "volume", song.volume >= 0.0f && song.volume <= 1.0f, "must be from 0 to 1");
        reader.read(*track, "loop", song.loop);
    }
    readOptionalPath(reader, entry, "hitTimeStampTextFile", song.hitTimeStampTextFile);
    reader.read(entry, "hitTimeStampCount", song.hitTimeStampCount);
    reader.require(entry, "hitTimeStampCount", song.hitTimeStampCount >= 0, "must not be negative");
    readOptionalPath(reader, entry, "secondHitTimeStampTextFile", song.secondHitTimeStampTextFile);
    reader.read(entry, "secondHitTimeStampCount", song.secondHitTimeStampCount);
    reader.require(entry, "secondHitTimeStampCount", song.secondHitTimeStampCount >= 0,
                   "must not be negative");
    // Tested only after every field has been read, so one run can report several faults in the
    // same entry. A single fault drops the whole song, including fields that were read correctly.
    if (!reader.ok()) {
        log.error(file + ": song " + std::to_string(position) + " is kept silent, without beat maps");
        return {};
    }
    return song;
}

} // namespace

std::vector<SongListReader::Song> SongListReader::read(engine::Resources& resources, engine::Log& log,
                                                       const std::string& path) {
    const nlohmann::json* document = resources.json(path);
    if (!document)
        return {};
    RecordReader reader(path, log);
    const auto root = reader.root(*document);
    if (!root)
        return {};
    if (!document->contains("songs") || !document->at("songs").is_array()) {
        reader.fail(*root, "songs", "must be a list of songs");
        return {};
    }
    // The size before each push is the new entry's position: with two songs stored, the third is
    // read as position 2 and must carry index 2.
    std::vector<Song> songs;
    for (const auto& node : document->at("songs"))
        songs.push_back(readSong(path, log, node, static_cast<int>(songs.size())));
    return songs;
}

} // namespace game
