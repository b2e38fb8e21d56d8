#pragma once

#include <string>
#include <vector>

namespace engine {
class Log;
class Resources;
} // namespace engine

namespace game {

// Reads the game's song list, content/Songs/songs.json:
//
//   { "songs": [ { "index": 0, "songName": "...", "artist": "...", "noteSpeed": 1.0,
//                  "soundTrack": { "clip": "Songs/x.ogg", "volume": 0.8, "loop": true },
//                  "hitTimeStampTextFile": "Songs/BeatMaps/x.txt" or null, "hitTimeStampCount": 120,
//                  "secondHitTimeStampTextFile": ... or null, "secondHitTimeStampCount": 0 }, ... ] }
//
// Songs are addressed by their place in the list, so a broken entry is reported and kept as a silent
// song without beat maps: the songs after it keep their indices.
class SongListReader {
public:
    static constexpr const char* kSongListPath = "Songs/songs.json";

    struct Song {
        std::string songName;
        std::string artist;
        float noteSpeed = 0.0f;
        std::string clip; // empty: no sound
        float volume = 1.0f;
        bool loop = true;
        std::string hitTimeStampTextFile; // empty: none
        int hitTimeStampCount = 0;
        std::string secondHitTimeStampTextFile;
        int secondHitTimeStampCount = 0;
    };

    static std::vector<Song> read(engine::Resources& resources, engine::Log& log,
                                  const std::string& path = kSongListPath);
};

} // namespace game
