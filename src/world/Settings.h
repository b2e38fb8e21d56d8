#pragma once

#include <string>

namespace engine {
class Audio;
class Engine;
} // namespace engine

namespace game {

// The player's own choices, kept in their own file beside the save: how loud the music and the
// effects play, and how far the player's taps are shifted to match what they hear.
struct Settings {
    static constexpr const char* kFile = "settings.json";
    // Beyond this a tap could no longer land on its note at all.
    static constexpr int kMaxAudioOffsetMs = 250;

    float musicVolume = 0.8f;   // 0 to 1
    float effectsVolume = 1.0f; // 0 to 1
    // Positive when the player hears (and so taps) later than the game plays: each judged note age is
    // moved back by this much.
    int audioOffsetMs = 0;

    // Volumes into 0..1, the offset into its range.
    Settings clamped() const;
    double audioOffsetSeconds() const { return audioOffsetMs / 1000.0; }

    // Reads the file from the data directory. Missing or damaged: the defaults, with a diagnostic.
    static Settings load(engine::Engine& engine);
    // Replaces the file atomically; false (reported) when it cannot be written.
    bool save(engine::Engine& engine) const;
    // Sets the engine's music and effects volumes.
    void applyTo(engine::Audio& audio) const;

    std::string toJson() const;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// At the start of a run: the player's settings read into the run's state, their volumes set.
void loadPlayerSettings(engine::Engine& engine);

} // namespace game
