/*
 * Keeps a playback position for each song in the process state, as two lists matched by index.
 * onCreate() resets them to the overview song alone, and add() appends further songs. remember()
 * and storedPosition() both find a song through entryOf().
 */
#include "world/OverworldSongManager.h"

#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

namespace {

std::optional<size_t> entryOf(const OverworldSongManagerValues& songs, int song) {
    const auto it = std::find(songs.levelSongIdList.begin(), songs.levelSongIdList.end(), song);
    if (it == songs.levelSongIdList.end())
        return std::nullopt;
    return static_cast<size_t>(it - songs.levelSongIdList.begin());
}

} // namespace

void OverworldSongManager::onCreate() {
    OverworldSongManagerValues& songs = processState(engine()).overworldSongManager;
    songs.levelSongIdList = {kOverviewSong};
    songs.currentSongPositionList = {kFreshPosition};
    songs.currentLevelSong = kOverviewSong;
}

std::optional<float> OverworldSongManager::storedPosition(const OverworldSongManagerValues& songs, int song) {
    // The index comes from the song list, so it is checked against the position list before use.
    if (const auto entry = entryOf(songs, song); entry && *entry < songs.currentSongPositionList.size())
        return songs.currentSongPositionList[*entry];
    return std::nullopt;
}

void OverworldSongManager::add(OverworldSongManagerValues& songs, int song) {
    // Both lists grow together to keep their indices matched. Duplicates are not checked for;
    // lookups would go on using the older entry.
    songs.levelSongIdList.push_back(song);
    songs.currentSongPositionList.push_back(kFreshPosition);
}

void OverworldSongManager::remember(OverworldSongManagerValues& songs, int song, float position) {
    if (const auto entry = entryOf(songs, song); entry && *entry < songs.currentSongPositionList.size())
        songs.currentSongPositionList[*entry] = position;
}

} // namespace game
