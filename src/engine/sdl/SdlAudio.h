#pragma once

#include "engine/Audio.h"
#include "engine/backend/Mixer.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {

class Log;

// The desktop's sound: one SDL audio device whose callback runs our mixer. Songs stream from their
// Ogg files as they play; one-shots are decoded whole the first time they play. A song's position is
// that of the frame being heard: what the mixer has mixed, less what waits in the device's queue (the
// block it took last, minus the time it has played since, and the buffer the device reports). It is
// read once per frame (advance), so every reader in a frame sees the same position.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBlockFrames = 1024;

    // The device, or when there is none (no sound card, no server: CI) the headless backend, with a
    // diagnostic saying so.
    static std::unique_ptr<AudioBackend> open(Log& log);
    ~SdlAudio() override;

    bool prepare(AudioClip& clip) override;
    VoiceId openVoice() override;
    void closeVoice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, double from) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
    void advance(double dt) override;
    void setPaused(bool paused) override;

private:
    explicit SdlAudio(Log& log) : log_(log), mixer_(kSampleRate) {}
    static void callback(void* self, uint8_t* stream, int bytes);

    struct Latched {
        bool playing = false;
        double position = 0.0;
    };

    Log& log_;
    uint32_t device_ = 0;
    Mixer mixer_;
    Mixer::OutputQueue queue_;
    uint64_t lastBlockAt_ = 0; // written by the callback
    std::map<VoiceId, Latched> latched_;
};

} // namespace engine
