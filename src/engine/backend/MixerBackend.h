#pragma once

#include "engine/Audio.h"
#include "engine/backend/Mixer.h"

#include <map>
#include <memory>

namespace engine {

class Log;

// What the desktop's and the page's sound share: our mixer behind the game's voices, and what the game
// reads of each voice. Whether a voice plays and the position being heard are latched once per frame
// (advance), so every reader in a frame sees the same. The position is that of the frame coming out of
// the speaker: what the mixer has mixed, less what is still on its way through the output.
//
// A song whose file is not here yet (the page fetches songs as they are first wanted) keeps time on the
// game clock, silent, and joins the mix where that clock has got to once its file arrives; if it never
// does, the scene goes on as it would with the sound off.
class MixerBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBlockFrames = 1024;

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

protected:
    explicit MixerBackend(Log& log) : log_(log), mixer_(kSampleRate) {}

    // The output's request for the next block, with the output's lock held where it has one.
    void mixBlock(float* out, int frames);

    // How far ahead of the speaker the output is: seconds from now until the newest block begins to be
    // heard, negative once it has begun. Asked with the output's lock held.
    virtual double secondsUntilNewestBlockHeard() = 0;
    // Held around every touch of the mixer where the output mixes on a thread of its own.
    virtual void lockOutput() {}
    virtual void unlockOutput() {}
    // Whether the clip's file is here to be streamed; a backend that fetches files starts it here.
    virtual bool clipReady(const AudioClip&) { return true; }

    Log& log_;

private:
    class OutputLock;
    struct Voice {
        bool playing = false;
        double position = 0.0;
        std::shared_ptr<const AudioClip> waitingFor; // its file is on its way: the clock keeps its time
        bool loop = false;
    };
    void start(VoiceId voice, const AudioClip* clip, bool loop, double from);

    Mixer mixer_;
    int newestBlockFrames_ = 0;
    std::map<VoiceId, Voice> voices_;
    HeadlessAudio onClock_; // the time of songs waiting for their files
};

} // namespace engine
