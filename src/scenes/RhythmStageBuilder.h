#pragma once

#include "rhythm/SongListReader.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

// How a scene sets up its music manager.
struct MusicManagerSettings {
    int currentSong = 0;
    // Start (or stop) the current song when the manager starts.
    bool musicTrigger = false;
};

// The scene object "MusicManager" with one child per song of the song list, each with its own
// player. Every scene that plays music builds one; only the run's first manager stays.
engine::GameObject& buildMusicManager(engine::Engine& engine, const MusicManagerSettings& settings = {});
engine::GameObject& buildMusicManager(engine::Engine& engine, const std::vector<SongListReader::Song>& songs,
                                      const MusicManagerSettings& settings);

// The scene object "SoundManager": the effect player every request by name goes out on.
engine::GameObject& buildSoundManager(engine::Engine& engine, engine::GameObject* parent = nullptr);

} // namespace game
