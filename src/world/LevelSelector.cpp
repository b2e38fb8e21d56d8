/*
 * Opens a level's map and returns to the overview, matching the music to the screen fade. Both
 * directions run as a routine with the same steps: fade out, switch the song, note where the old
 * song stopped, resume the new one where it was left, and swap the shown objects once the fade's
 * wait is over. The selected level, the song positions and the fade flag live in the process
 * state, shared by the selectors, while each selector has its own busy flag.
 */
#include "world/LevelSelector.h"

#include "engine/Engine.h"
#include "rhythm/MusicManagerScript.h"
#include "world/LevelManager.h"
#include "world/OverworldSongManager.h"
#include "world/ProcessState.h"

namespace game {

namespace {

// The song switch fades the old song for 0.7 s: its position is read just before it stops.
constexpr double kBeforeSwitchEnds = 0.6;
// Together with the wait before it, this makes up the 0.7 s of the switch.
constexpr double kAfterSwitchEnds = 0.1;

} // namespace

void LevelSelector::onStart() {
    songManager = MusicManagerScript::find(engine(), "LevelSelector");
    ProcessState& state = processState(engine());
    // Each selector runs this check on start, and one whose level is not the current one leaves
    // the songs and the shown objects alone.
    if (levelIdToSelect != state.levelSelector.currentSelectedLevel)
        return;
    // The map opens on the level last opened.
    switchSong(levelSongId);
    state.levelSelector.currentLevelSelected = levelToSelect;
    if (levelToSelect)
        levelToSelect->setActive(true);
    if (worldNameIndicator)
        worldNameIndicator->setActive(false);
    OverworldSongManager::add(state.overworldSongManager, levelSongId);
    state.overworldSongManager.currentLevelSong = levelSongId;
}

// The process state outlives the scene, so a pointer to this level's object must not stay behind:
// the next level to open would call setActive on it. A pointer set by another selector is left
// alone.
void LevelSelector::onDestroy() {
    LevelSelectorValues& values = processState(engine()).levelSelector;
    if (values.currentLevelSelected == levelToSelect)
        values.currentLevelSelected = nullptr;
}

void LevelSelector::HandleLevelSelect() {
    // Opening and going back share this flag, so neither can start while the other's routine is
    // still running.
    if (selectionInProgress)
        return;
    if (levelManager)
        levelManager->CloseNodeConfirmation();
    selectionInProgress = true;
    startRoutine(OpenLevel());
}

void LevelSelector::HandleBackButton() {
    if (selectionInProgress)
        return;
    if (levelManager)
        levelManager->CloseNodeConfirmation();
    selectionInProgress = true;
    startRoutine(BackToOverview());
}

engine::Routine LevelSelector::OpenLevel() {
    ProcessState& state = processState(engine());
    OverworldSongManagerValues& songs = state.overworldSongManager;
    state.transitionFade.fadeIn = false;
    switchSong(levelSongId);
    co_await engine::wait(kBeforeSwitchEnds);

    // Uses the current song's index, which still names the old song here; it is changed further
    // down, after the new song has been placed.
    OverworldSongManager::remember(songs, songs.currentLevelSong, songPosition(songs.currentLevelSong));
    co_await engine::wait(kAfterSwitchEnds);

    // A level song heard before goes on from its stored position. On the first visit there is
    // none, so the song is added to the list and not moved.
    if (const auto position = OverworldSongManager::storedPosition(songs, levelSongId))
        seekSong(levelSongId, *position);
    else
        OverworldSongManager::add(songs, levelSongId);
    songs.currentLevelSong = levelSongId;
    // The rest of the fade's wait: with a wait time of 1 s, 0.6 and 0.1 have passed and 0.3
    // remain.
    co_await engine::wait(state.transitionFade.transitionWaitTime - kBeforeSwitchEnds - kAfterSwitchEnds);

    if (worldNameIndicator)
        worldNameIndicator->setActive(false);
    LevelSelectorValues& selection = state.levelSelector;
    // The old level is hidden before the new one is shown, so reopening the same level leaves it
    // visible.
    if (selection.currentLevelSelected)
        selection.currentLevelSelected->setActive(false);
    selection.currentLevelSelected = levelToSelect;
    if (levelToSelect)
        levelToSelect->setActive(true);
    // Remembered so that this level's selector is the one to open it when the map scene starts
    // again.
    selection.currentSelectedLevel = levelIdToSelect;
    state.transitionFade.fadeIn = true;
    selectionInProgress = false;
}

engine::Routine LevelSelector::BackToOverview() {
    ProcessState& state = processState(engine());
    OverworldSongManagerValues& songs = state.overworldSongManager;
    constexpr int overview = OverworldSongManager::kOverviewSong;
    state.transitionFade.fadeIn = false;
    switchSong(overview);
    co_await engine::wait(kBeforeSwitchEnds);

    // The level's song is noted before the current song becomes the overview's; in the other order
    // the position would be stored for the wrong song.
    OverworldSongManager::remember(songs, songs.currentLevelSong, songPosition(songs.currentLevelSong));
    songs.currentLevelSong = overview;
    co_await engine::wait(kAfterSwitchEnds);

    // The overview's own entry is the first one.
    if (!songs.currentSongPositionList.empty())
        seekSong(overview, songs.currentSongPositionList.front());
    co_await engine::wait(state.transitionFade.transitionWaitTime - kBeforeSwitchEnds - kAfterSwitchEnds);

    if (worldNameIndicator)
        worldNameIndicator->setActive(true);
    if (levelToSelect)
        levelToSelect->setActive(false);
    state.transitionFade.fadeIn = true;
    selectionInProgress = false;
}

void LevelSelector::switchSong(int song) {
    if (songManager)
        songManager->SwitchSong(song);
}

// Gives 0 when there is no manager, song or track, so a song that cannot be read is remembered as
// being at its start.
float LevelSelector::songPosition(int song) const {
    const MusicManagerScript::AllSongs* entry = songManager ? songManager->song(song) : nullptr;
    return entry && entry->soundTrack ? static_cast<float>(entry->soundTrack->time()) : 0.0f;
}

void LevelSelector::seekSong(int song, float position) {
    MusicManagerScript::AllSongs* entry = songManager ? songManager->song(song) : nullptr;
    if (entry && entry->soundTrack)
        entry->soundTrack->setTime(position);
}

} // namespace game
