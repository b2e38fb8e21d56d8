#include "engine/backend/Mixer.h"

#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Mixer;
using engine::PcmSound;

constexpr int kRate = 1000;

// A sound whose every frame is `value` on both channels.
std::shared_ptr<PcmSound> flat(float value, int frames) {
    auto s = std::make_shared<PcmSound>();
    const std::vector<float> stereo(static_cast<size_t>(frames) * 2, value);
    s->append(stereo.data(), frames);
    return s;
}

// What frame i of a ramp sounds as: i / 1024, which 16 bits hold exactly.
float rampAt(int frame) {
    return static_cast<float>(frame) / 1024.0f;
}

// A sound whose frame i is rampAt(i), so a mixed sample tells which frame was played.
std::shared_ptr<PcmSound> ramp(int frames) {
    auto s = std::make_shared<PcmSound>();
    for (int i = 0; i < frames; ++i) {
        const float frame[2] = {rampAt(i), rampAt(i)};
        s->append(frame, 1);
    }
    return s;
}

std::unique_ptr<engine::PcmSource> source(std::shared_ptr<PcmSound> s) {
    return std::make_unique<engine::PcmSource>(std::move(s));
}

std::vector<float> mix(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
    m.mix(out.data(), frames);
    return out;
}

// Decoded sound beyond full scale (Vorbis overshoots on loud transients) is held at it: wrapping round
// in 16 bits would turn the loudest moment of a sound into a click of the other sign.
TEST(PcmSound, SamplesAreRoundedToSixteenBitsAndHeldAtFullScale) {
    const struct {
        float value;
        int16_t sample;
    } cases[] = {
        {0.0f, 0},     {0.5f, 16384}, {-0.25f, -8192}, {1.0f / 65536.0f * 1.01f, 1},
        {1.0f, 32767}, {1.7f, 32767}, {-1.0f, -32768}, {-3.0f, -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PcmSound::toSample(c.value), c.sample);
    }
    PcmSound sound;
    const float stereo[] = {0.5f, -0.25f, 1.7f, -1.0f};
    sound.append(stereo, 2);
    EXPECT_EQ(sound.frames(), 2);
    EXPECT_FLOAT_EQ(PcmSound::toFloat(sound.samples[1]), -0.25f);
    EXPECT_FLOAT_EQ(PcmSound::toFloat(sound.samples[3]), -1.0f);
}

TEST(Mixer, OneShotsOverlapAndLoudMomentsStayUnderFullScale) {
    Mixer m(kRate);
    m.playOneShot(flat(0.25f, 100), 1.0f);
    m.playOneShot(flat(0.5f, 50), 0.5f);
    auto out = mix(m, 120);
    EXPECT_FLOAT_EQ(out[0], 0.5f); // 0.25 + 0.5 x 0.5
    EXPECT_FLOAT_EQ(out[49 * 2 + 1], 0.5f);
    EXPECT_FLOAT_EQ(out[50 * 2], 0.25f); // the short one is over
    EXPECT_FLOAT_EQ(out[100 * 2], 0.0f); // and then both; the rest is silence, not left-overs
    EXPECT_EQ(m.oneShotsPlaying(), 0u);

    for (int i = 0; i < 3; ++i)
        m.playOneShot(flat(0.5f, 10), 1.0f);
    const float loud = mix(m, 10)[0];
    EXPECT_GT(loud, 0.95f);
    EXPECT_LT(loud, 1.0f);
    m.playOneShot(flat(-0.8f, 10), 1.0f);
    const float bent = mix(m, 10)[0];
    EXPECT_LT(bent, -0.75f);
    EXPECT_GT(bent, -0.8f);
}

TEST(Mixer, AVoicesPositionCountsTheFramesItMixed) {
    Mixer m(kRate);
    const int v = m.openVoice();
    m.play(v, source(ramp(1000)), false, 0.0);
    EXPECT_EQ(m.framesPlayed(v), 0);
    mix(m, 256);
    EXPECT_EQ(m.framesPlayed(v), 256);
    const auto out = mix(m, 100);
    EXPECT_FLOAT_EQ(out[0], rampAt(256)); // it carries on where it was
    EXPECT_DOUBLE_EQ(m.position(v), 0.356);

    // Started part-way: the first frame mixed is that one, and the position counts from it.
    m.play(v, source(ramp(1000)), false, 0.5);
    EXPECT_DOUBLE_EQ(m.position(v), 0.5);
    EXPECT_FLOAT_EQ(mix(m, 10)[0], rampAt(500));
    EXPECT_DOUBLE_EQ(m.position(v), 0.51);

    m.stop(v);
    EXPECT_FALSE(m.playing(v));
    EXPECT_EQ(m.framesPlayed(v), 0);
    EXPECT_FLOAT_EQ(mix(m, 10)[0], 0.0f);
}

TEST(Mixer, ALoopingVoiceStartsOverAndAnotherStopsAtItsEnd) {
    Mixer m(kRate);
    const int looping = m.openVoice();
    m.play(looping, source(ramp(100)), true, 0.0);
    auto out = mix(m, 250);
    EXPECT_FLOAT_EQ(out[99 * 2], rampAt(99));
    EXPECT_FLOAT_EQ(out[100 * 2], 0.0f); // frame 0 again
    EXPECT_FLOAT_EQ(out[249 * 2], rampAt(49));
    EXPECT_TRUE(m.playing(looping));
    EXPECT_EQ(m.framesPlayed(looping), 50);
    m.stop(looping);

    const int once = m.openVoice();
    m.play(once, source(ramp(100)), false, 0.0);
    out = mix(m, 150);
    EXPECT_FLOAT_EQ(out[99 * 2], rampAt(99));
    EXPECT_FLOAT_EQ(out[120 * 2], 0.0f);
    EXPECT_FALSE(m.playing(once));
    EXPECT_EQ(m.framesPlayed(once), 0);
}

TEST(Mixer, AnEmptyLoopingSourceEndsInsteadOfSpinning) {
    Mixer m(kRate);
    const int v = m.openVoice();
    m.play(v, source(std::make_shared<PcmSound>()), true, 0.0);
    mix(m, 64);
    EXPECT_FALSE(m.playing(v));
}

TEST(Mixer, AVolumeChangeEasesOverOneBlockAndThenHolds) {
    Mixer m(kRate);
    const int v = m.openVoice();
    m.play(v, source(flat(0.5f, 1000)), false, 0.0);
    m.setVolume(v, 0.2f);
    auto out = mix(m, 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_GT(out[50 * 2], 0.1f);
    EXPECT_LT(out[50 * 2], 0.5f);
    out = mix(m, 100);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[99 * 2], 0.1f);
}

} // namespace

// A sound card as the desktop's behaves: it holds `depth` frames ahead of the speaker and asks the
// mixer for a block whenever that much is left, so what is heard trails what was mixed.
class QueuedDevice {
public:
    QueuedDevice(Mixer& mixer, int block, int depth) : mixer_(mixer), block_(block), depth_(depth) {}

    // One frame of time: the device refills if it must, then the frame at the front is heard.
    float hearNextFrame() {
        if (heard_.size() <= static_cast<size_t>(depth_)) {
            std::vector<float> block(static_cast<size_t>(block_) * 2);
            mixer_.mix(block.data(), block_);
            for (int i = 0; i < block_; ++i)
                heard_.push_back(block[static_cast<size_t>(i) * 2]);
            lastBlockTick_ = tick_;
        }
        return heard_.front();
    }
    void finishFrame() {
        heard_.pop_front();
        ++tick_;
    }
    // What a backend passes the mixer: the block it took last begins to be heard once the device's
    // own buffer ahead of it has played out.
    double framesQueued(int rate) const {
        const double since = static_cast<double>(tick_ - lastBlockTick_) / rate;
        return Mixer::OutputQueue{block_, static_cast<double>(depth_) / rate - since}.framesQueued(rate);
    }

private:
    Mixer& mixer_;
    int block_;
    int depth_;
    std::deque<float> heard_;
    int64_t tick_ = 0;
    int64_t lastBlockTick_ = 0;
};

TEST(Mixer, TheHeardPositionIsThatOfTheFrameComingOutOfTheSpeaker) {
    constexpr int rate = 8000;
    constexpr double value = 32768.0; // frame i of the song sounds as (i + 1) / 32768: it names itself
    auto song = std::make_shared<PcmSound>();
    for (int i = 0; i < 2 * rate; ++i) { // two seconds, looped
        const float frame[2] = {static_cast<float>((i + 1) / value), static_cast<float>((i + 1) / value)};
        song->append(frame, 1);
    }
    Mixer m(rate);
    QueuedDevice device(m, 256, 512);
    for (int i = 0; i < rate; ++i) { // the device runs before any song plays
        device.hearNextFrame();
        device.finishFrame();
    }
    const int voice = m.openVoice();
    struct Start {
        int atTick;
        double from;
    };
    // A start, a restart further on (a seek), and long enough for both to loop.
    const Start starts[] = {{0, 0.5}, {3 * rate, 1.2}};
    double worst = 0.0;
    int heardFrames = 0;
    for (int tick = 0; tick < 8 * rate; ++tick) {
        for (const Start& s : starts)
            if (tick == s.atTick)
                m.play(voice, source(song), true, s.from);
        const float sample = device.hearNextFrame();
        const double reported = m.heardPosition(voice, device.framesQueued(rate));
        if (sample > 0.0f) {
            const double heard = (std::round(sample * value) - 1.0) / rate;
            worst = std::max(worst, std::fabs(reported - heard));
            ++heardFrames;
        } else {
            // The song has not reached the speaker yet: it is where it starts.
            EXPECT_DOUBLE_EQ(reported, 0.5) << "tick " << tick;
        }
        device.finishFrame();
    }
    EXPECT_GT(heardFrames, 7 * rate);
    EXPECT_LT(worst, 0.001);
}
