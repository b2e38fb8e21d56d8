#pragma once

#include "engine/Audio.h"
#include "engine/backend/Mixer.h"

#include <map>
#include <vector>

namespace engine {

class Log;

// The page's sound: our mixer feeding a WebAudio script processor. A song's position is where the
// mixer stood at the start of the block now being heard, carried forward by the context's output
// clock, so it follows what the player hears; it is read once per frame (advance).
class WebAudio : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBlockFrames = 1024;

    // Opens the context (suspended until the player first taps, as browsers ask).
    explicit WebAudio(Log& log);
    ~WebAudio() override;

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

    // The script processor asks for the next block, to be heard at `playbackTime` on the context's clock.
    const float* mix(int frames, double playbackTime);

private:
    struct Latched {
        bool playing = false;
        double position = 0.0;
        double length = 0.0;
        double from = 0.0;       // where it was started
        double startedAt = -1.0; // context time it was started at
        int64_t blockStart = 0;  // mixer frames before the block heard from blockTime_
    };

    Log& log_;
    Mixer mixer_;
    std::vector<float> block_;
    double blockTime_ = -1.0;
    std::map<VoiceId, Latched> latched_;
};

} // namespace engine
