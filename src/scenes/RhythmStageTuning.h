#pragma once

namespace engine {
class Engine;
}

namespace game {

// The rhythm stage's authored values, read from content/Battle/RhythmStage.json. A missing or broken
// field is reported with the file and the field, and the value below is kept.
struct RhythmStageTuning {
    static constexpr const char* kPath = "Battle/RhythmStage";

    // A note's lifetime; its perfect moment falls half-way.
    float missTime = 1.2f;
    // Width of the perfect window around that moment.
    float perfectTimeRange = 0.16f;
    // Wait between a move's last note and the battle taking the turn back.
    float switchSceneDelay = 1.0f;
    // Note visual at full size, and the circle that takes taps (world units).
    float noteSize = 1.15f;
    float noteHitRadius = 0.62f;
    // Where the two indicators start and where they meet the note, right of its centre.
    float indicatorStart = 1.45f;
    float indicatorTarget = 0.66f;
    float labelUpSpeed = 0.9f;
    float labelFadeSpeed = 0.7f;
    // Copies the pool makes at the start of a battle; it grows when a stage needs more.
    int pooledNotes = 6;
    int pooledLabels = 3;
    int pooledMusicFX = 2;
    // How long the song credits and the critical flash stay up.
    float creditsSeconds = 4.5f;
    float criticalSeconds = 2.0f;

    static RhythmStageTuning load(engine::Engine& engine);
};

} // namespace game
