#pragma once

#include "engine/Component.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Resources;

// A sound or song loaded from content. The backend keeps whatever it needs to play it.
struct AudioClip {
    std::string path;
    std::filesystem::path file;
    double length = 0.0; // seconds
    std::shared_ptr<void> backendData;
};

using VoiceId = int;

// What a platform provides: voices that play one clip each (songs), and one-shots that overlap.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Whether a clip can be made of the file: it is on disk, or the platform fetches it when wanted.
    virtual bool canLoad(const std::filesystem::path& file) const;
    // Fills in the clip's length and backend data; false when the file cannot be read.
    virtual bool prepare(AudioClip& clip) = 0;
    // A song that may play soon: a platform that fetches its files starts fetching this one now.
    virtual void prefetch(const AudioClip&) {}
    virtual VoiceId openVoice() = 0;
    virtual void closeVoice(VoiceId voice) = 0;
    virtual void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool playing(VoiceId voice) const = 0;
    // Playback position in seconds; sample-accurate where the platform allows.
    virtual double position(VoiceId voice) const = 0;
    virtual void playOneShot(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    // Called once per frame, right after the game clock moves: the headless backend moves its clocks here.
    virtual void advance(double dt) = 0;
    // Holds every sound where it is (the game is paused) or lets it go on. Headless sound holds by
    // itself, since its clocks move only with the game's.
    virtual void setPaused(bool) {}
};

// No sound device: positions advance with game time, one-shots are only recorded.
class HeadlessAudio : public AudioBackend {
public:
    bool prepare(AudioClip& clip) override;
    VoiceId openVoice() override;
    void closeVoice(VoiceId voice) override { voices_.erase(voice); }
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
    void advance(double dt) override;

    const std::vector<std::string>& oneShotsPlayed() const { return oneShots_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        double position = 0.0;
        float volume = 1.0f;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    std::vector<std::string> oneShots_;
};

// The game's door to sound: clips by resource path (cached), one-shots, and the backend for voices.
class Audio {
public:
    Audio(Log& log, Resources& resources, std::unique_ptr<AudioBackend> backend);
    ~Audio();

    // "SoundFX/hit" finds content/SoundFX/hit.ogg (or .wav). Missing: logged once, nullptr.
    std::shared_ptr<const AudioClip> clip(std::string_view path);
    // One-shots play at their volume times the effects volume.
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);
    AudioBackend& backend() { return *backend_; }

    // The player's two volumes, 0 to 1: every song plays at its own volume times the music volume.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    // A song's own volume; the backend hears it scaled by the music volume.
    void setVoiceVolume(VoiceId voice, float volume);
    void forgetVoice(VoiceId voice) { voiceVolumes_.erase(voice); }
    void setBackend(std::unique_ptr<AudioBackend> backend);

private:
    Log& log_;
    Resources& resources_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<VoiceId, float> voiceVolumes_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

// One player per song: clip, volume, loop, play and stop, playing flag and position.
// Disabling it stops the sound, as a player would expect of a switched-off source.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = true;

    void play();
    void stop();
    // The song may play soon: where songs are fetched as they are wanted, it is fetched now.
    void prefetch();
    bool isPlaying() const;
    double time() const;
    // Moves a playing song to that position; a stopped one starts there when next played.
    void setTime(double seconds);
    float volume() const { return volume_; }
    void setVolume(float v);

protected:
    void onDisable() override { stop(); }
    void onDestroy() override;

private:
    VoiceId voice();
    VoiceId voice_ = 0;
    float volume_ = 1.0f;
    double startAt_ = 0.0;
};

} // namespace engine
