#pragma once

#include <string>
#include <vector>

namespace synth {

// One entry of content/Songs/songs.json, the game's song list. Paths are relative to content/.
struct SongEntry {
    int index = 0;
    std::string songName;
    std::string artist;
    std::string use; // what the game plays it for
    double noteSpeed = 1.0;
    std::string clip;
    double volume = 1.0;
    bool loop = true;
    std::string pattern;
    std::string beatMap;
    int beatCount = 0; // length of the song's hit-time list
};

// Reads the song list; each entry's index must equal its position. A ContentError names the field.
std::vector<SongEntry> readSongList(const std::string& contentDir);

} // namespace synth
