#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelManager;
class MusicManagerScript;

// One level on the world overview: opens that level's map, with its own song resumed where it was
// left, and leads back to the overview from it.
class LevelSelector : public engine::Component {
public:
    // The level's map, shown while the level is open.
    engine::GameObject* levelToSelect = nullptr;
    int levelIdToSelect = 0;
    int levelSongId = 4;
    // A level or back transition is running.
    bool selectionInProgress = false;
    // The overview's title, the second child of "FrontCanvas"; wired by the scene.
    engine::GameObject* worldNameIndicator = nullptr;
    // Wired by the scene: hides the node panel when the view changes.
    LevelManager* levelManager = nullptr;

    // A level on the overview: opens its map.
    void HandleLevelSelect();
    // The back control of the level's map: returns to the overview.
    void HandleBackButton();

protected:
    void onStart() override;
    void onDestroy() override;

private:
    engine::Routine OpenLevel();
    engine::Routine BackToOverview();
    void switchSong(int song);
    // The position of a song's player, or 0 when it has none.
    float songPosition(int song) const;
    void seekSong(int song, float position);

    MusicManagerScript* songManager = nullptr;
};

} // namespace game
