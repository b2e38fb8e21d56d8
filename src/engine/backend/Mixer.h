#pragma once

#include "engine/backend/PcmSound.h"
#include "engine/backend/SampleSource.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace engine {

// The game's own mixer: voices that play one source each (songs), and one-shots that overlap freely,
// added into interleaved stereo float frames. A voice's position counts the frames it has actually
// mixed, so it is exact to the sample. Not thread-safe: the audio device's callback and the game
// share it under the device's lock.
class Mixer {
public:
    static constexpr size_t kMaxOneShots = 48; // beyond this the oldest is dropped

    explicit Mixer(int sampleRate) : rate_(sampleRate) {}

    int sampleRate() const { return rate_; }
    int openVoice();
    void closeVoice(int voice) { voices_.erase(voice); }
    // Plays the source on the voice from `from` seconds, replacing whatever it played.
    void play(int voice, std::unique_ptr<SampleSource> source, bool loop, double from);
    void stop(int voice);
    void setVolume(int voice, float volume);
    bool playing(int voice) const;
    // Frames of the voice's source mixed so far (since it started or last looped).
    int64_t framesPlayed(int voice) const;
    double position(int voice) const { return static_cast<double>(framesPlayed(voice)) / rate_; }

    // Mixed sound reaches the ear late: everything from the start of the newest block the output took is
    // still on its way, and that block begins to be heard `secondsUntilHeard` from now (negative once it
    // has begun). Each output says how far ahead of the speaker it runs; the mixer turns that into the
    // position of the frame being heard.
    struct OutputQueue {
        int newestBlockFrames = 0;
        double secondsUntilHeard = 0.0;
        // Frames mixed but not yet heard.
        double framesQueued(int sampleRate) const;
    };
    // The voice's position in seconds at the frame now being heard, with `framesQueued` frames still
    // on their way; before its first frame is heard, the position it starts from.
    double heardPosition(int voice, double framesQueued) const;

    void playOneShot(std::shared_ptr<const PcmSound> sound, float volume);
    size_t oneShotsPlaying() const { return oneShots_.size(); }

    // Writes `frames` mixed stereo frames into out (overwriting it), never beyond -1..1: what rises above
    // 0.75 is bent softly toward full scale.
    void mix(float* out, int frames);

private:
    // Where the voice's source stood at a frame of the mix: set when it starts and each time it loops.
    struct Anchor {
        int64_t mixFrame = 0;
        int64_t sourceFrame = 0;
    };
    struct Voice {
        std::unique_ptr<SampleSource> source;
        std::deque<Anchor> anchors;
        bool loop = false;
        bool playing = false;
        int64_t frame = 0;
        float volume = 1.0f;
        float gain = 1.0f; // what was last applied: volume changes ramp over one block, without clicks
    };
    struct OneShot {
        std::shared_ptr<const PcmSound> sound;
        int64_t cursor = 0;
        float volume = 1.0f;
    };
    void mixVoice(Voice& voice, float* out, int frames);

    void anchor(Voice& voice, int64_t mixFrame, int64_t sourceFrame);

    int rate_;
    int64_t framesMixed_ = 0;
    int nextVoice_ = 1;
    std::map<int, Voice> voices_;
    std::vector<OneShot> oneShots_;
    std::vector<float> scratch_;
};

} // namespace engine
