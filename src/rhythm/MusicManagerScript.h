#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"
#include "rhythm/TextAsset.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// Owns every piece of music: plays one song at a time, switches songs with a short fade, eases the
// volume toward a target, and survives scene changes. The first manager of the run stays; a manager in
// a later scene removes itself without touching the music. Found by the object name "MusicManager".
class MusicManagerScript : public engine::Component {
public:
    static constexpr const char* kObjectName = "MusicManager";
    static constexpr double kSwitchFadeSeconds = 0.7;

    // One song: its own player, its credits and its beat maps.
    struct AllSongs {
        engine::AudioSource* soundTrack = nullptr;
        std::string songName;
        std::string artist;
        // Carried with the song; the notes do not travel, so nothing reads it.
        float noteSpeed = 0.0f;
        std::optional<TextAsset> hitTimeStampTextFile;
        // Hit times in seconds of playback position. The length is configured; the values come from
        // the beat map.
        std::vector<float> hitTimeStamp;
        std::optional<TextAsset> secondHitTimeStampTextFile;
        std::vector<float> secondHitTimeStamp;
    };

    // Toggles the current song when the manager starts.
    bool musicTrigger = false;
    int currentSong = 0;
    float originalVolume = 0.0f;
    std::vector<AllSongs> songList;

    // Fades the current song out and plays another (a timed sequence on the manager itself).
    void SwitchSong(int newSong);
    engine::Routine MusicChanger(int newSongToPlay);
    // The song may play soon: where songs are fetched as they are wanted, it is fetched now.
    void prefetch(int song);
    // The target the current song's volume eases toward.
    void ChangeVolume(float newVolume);
    // Reads every beat map into its list; a missing or bad line stops this and every later list.
    void distribute();

    // The song at an index, or nullptr outside the list.
    AllSongs* song(int index);
    AllSongs* current() { return song(currentSong); }
    engine::AudioSource* currentTrack();
    // The manager of the run, by its object name; nullptr (reported) when there is none.
    static MusicManagerScript* find(engine::Engine& engine, const char* caller);

protected:
    void onCreate() override { distribute(); }
    void onStart() override;
    void onUpdate() override;

private:
    bool validSong(int index, const char* operation);

    float currentVolume = 0.0f;
};

} // namespace game
