#pragma once

#include <memory>
#include <string>

namespace game {

struct CutsceneSequence;

// What the caller hands the cutscene scene before it loads. Never cleared: a later caller overwrites.
struct CutsceneHandlerValues {
    // The cutscene to play; the world map and the battle set it.
    std::shared_ptr<const CutsceneSequence> currentCutscene;
    // The background sprite to show; empty keeps the scene's own.
    std::string currentCutsceneBG;
    // The battle song of the encounter that follows, and whether it starts as the cutscene ends.
    int battleSongId = 0;
    bool playBattleSongInstantly = false;
};

} // namespace game
