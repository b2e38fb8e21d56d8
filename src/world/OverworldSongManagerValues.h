#pragma once

#include <vector>

namespace game {

// Where each map song was left, while the map stays loaded: parallel lists of song indices and
// playback positions in seconds. Lookups take the first entry with the song's index.
struct OverworldSongManagerValues {
    std::vector<int> levelSongIdList;
    std::vector<float> currentSongPositionList;
    int currentLevelSong = 12;
};

} // namespace game
