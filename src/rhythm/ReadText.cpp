/*
 * Runs once at start, going from the music manager to its current song and that song's beat map
 * text. If the song or map is absent, or the text has fewer than four lines, it logs an error and
 * returns before the hit times are touched.
 */
#include "rhythm/ReadText.h"

#include "engine/Engine.h"
#include "rhythm/BeatMapReader.h"
#include "rhythm/MusicManagerScript.h"

namespace game {

void ReadText::onStart() {
    MusicManagerScript* manager = MusicManagerScript::find(engine(), "ReadText");
    MusicManagerScript::AllSongs* song = manager ? manager->current() : nullptr;
    if (!song || !song->hitTimeStampTextFile) {
        engine().log().error("ReadText: the current song has no beat map");
        return;
    }
    const TextAsset& file = *song->hitTimeStampTextFile;
    const auto lines = BeatMapReader::cutLines(file.text);
    constexpr size_t kShown = 4;
    if (lines.size() < kShown) {
        engine().log().error("ReadText: " + file.name + " has " + std::to_string(lines.size()) +
                             " lines, fewer than " + std::to_string(kShown));
        return;
    }
    // The count was checked above, so indices 0 to 3 are in range.
    for (size_t i = 0; i < kShown; ++i)
        engine().log().info("ReadText: " + file.name + " line " + std::to_string(i) + ": " +
                            std::string(lines[i]));
    BeatMapReader::readInto(file.text, song->hitTimeStamp, engine().log(), file.name + " (ReadText)");
}

} // namespace game
