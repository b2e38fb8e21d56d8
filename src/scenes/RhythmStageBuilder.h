#pragma once

#include "rhythm/RhythmObjectPooling.h"
#include "rhythm/SongListReader.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

class NoteGenerator;
struct ActiveUnits;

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

// Where the battle scene puts the rhythm stage.
struct RhythmStageParts {
    // The screen root "Canvas": the combo count, song credits, rage meter and power counter go there.
    engine::GameObject* canvas = nullptr;
    // The object that carries the stage's pool; a root "Object Pool" when none is given.
    engine::GameObject* poolObject = nullptr;
    // "BattleStateManager": gets the rhythm hand-off, wired to the stage's spawner. None in tests of
    // the stage on its own.
    engine::GameObject* battleObject = nullptr;
    // Further pooled objects (the player's slash effects), after the stage's own.
    std::vector<RhythmObjectPooling::ObjectPoolItem> extraPoolItems;
    // Who the current player and enemy are, whom the judged notes act on: the battle object.
    const ActiveUnits* units = nullptr;
};

// What the battle scene wires to the battle object.
struct RhythmStage {
    // The stage display, shown while a move is played and hidden by the critical sequence.
    engine::GameObject* rhythmStageObject = nullptr;
    // The stage's controls, the spawner "Note Manager" among them; shown with the display.
    engine::GameObject* rhythmGameControllers = nullptr;
    NoteGenerator* noteGenerator = nullptr;
    RhythmObjectPooling* pool = nullptr;
};

// Registers the templates of the notes, judgement labels and effects, and builds the stage's objects,
// all hidden until a move opens the stage. Tuning comes from content/Battle/RhythmStage.json.
RhythmStage buildRhythmStage(engine::Engine& engine, const RhythmStageParts& parts);

} // namespace game
