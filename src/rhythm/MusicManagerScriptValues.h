#pragma once

namespace game {

// Shared by every music manager of the run.
struct MusicManagerScriptValues {
    // Set by the first manager that starts; every later one removes itself.
    bool musicControlPresent = false;
    // True while a song switch fades the current song out.
    bool musicFade = false;
};

} // namespace game
