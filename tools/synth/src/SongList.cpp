/*
 * Reads the song list from JSON and checks it entry by entry, stopping at the first bad field. One
 * FieldReader covers the top level, another each song and a third its nested soundTrack, each
 * carrying its place in the document for error messages. File paths are checked only as text;
 * nothing here opens the files they name.
 */
#include "SongList.h"

#include "ContentError.h"
#include "FieldReader.h"

namespace synth {

namespace {

// Any two dots in a row are refused, so a name such as "a..b.ogg" fails as well as "../b.ogg".
std::string relativePath(FieldReader& f, const std::string& field) {
    const std::string path = f.requiredText(field);
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
        f.fail(field, "expected a path inside content/");
    return path;
}

} // namespace

std::vector<SongEntry> readSongList(const std::string& contentDir) {
    const std::string source = contentDir + "/Songs/songs.json";
    const nlohmann::json list = readJsonFile(source);
    FieldReader top(list, source);
    const auto& songs = top.requiredValue("songs");
    if (!songs.is_array())
        top.fail("songs", "expected a list");
    std::vector<SongEntry> entries;
    for (size_t i = 0; i < songs.size(); ++i) {
        FieldReader f(songs[i], top.placeOf("songs") + "[" + std::to_string(i) + "]");
        SongEntry e;
        // The fallback of -1 can match no position, so an entry without an index fails the check
        // below.
        e.index = f.integer("index", -1, 0, 1000);
        if (e.index != static_cast<int>(i))
            f.fail("index", "must be " + std::to_string(i) + ", its place in the list");
        e.songName = f.requiredText("songName");
        e.artist = f.requiredText("artist");
        e.use = f.text("use", "");
        e.noteSpeed = f.number("noteSpeed", e.noteSpeed, 0, 100);
        {
            FieldReader track(f.requiredValue("soundTrack"), f.placeOf("soundTrack"));
            e.clip = relativePath(track, "clip");
            e.volume = track.number("volume", e.volume, 0, 1);
            e.loop = track.flag("loop", e.loop);
            track.finish();
        }
        e.pattern = relativePath(f, "pattern");
        e.beatMap = relativePath(f, "hitTimeStampTextFile");
        e.beatCount = f.integer("hitTimeStampCount", 0, 0, 100000);
        if (f.value("secondHitTimeStampTextFile"))
            f.fail("secondHitTimeStampTextFile", "no song has a second beat map yet; leave it null");
        // The value is dropped; the read only holds the count to 0, in step with the null second
        // beat map above.
        f.integer("secondHitTimeStampCount", 0, 0, 0);
        f.finish();
        entries.push_back(e);
    }
    top.finish();
    return entries;
}

} // namespace synth
