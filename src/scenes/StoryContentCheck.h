#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ArtLibrary;
class Engine;
} // namespace engine

namespace game {

// The content validator's checks of the story: every cutscene and character, and the cutscene scene's
// tuning, read through the game's own loaders; then every name they use: the cast's portraits and the
// scene pictures are sprites of the art, songs are in the song list, each cutscene leads to a scene the
// game has, and each line's expression is one its speaker has a portrait for.
class StoryContentCheck {
public:
    // What the rest of the validation found out: the sprites there are (none when there is no art), and
    // how many songs the list holds (nothing when there is no list).
    struct Known {
        const engine::ArtLibrary* art = nullptr;
        std::optional<int> songCount;
    };
    // Problems go to the engine's diagnostic log, one line each, naming the file and the field. The
    // story's files are added to filesChecked and its folders taken off uncheckedFolders.
    static void check(engine::Engine& engine, const Known& known, int& filesChecked,
                      std::vector<std::string>& uncheckedFolders);
};

} // namespace game
