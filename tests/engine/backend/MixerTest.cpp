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
    s->samples.assign(static_cast<size_t>(frames) * 2, value);
    return s;
}

// A sound whose frame i is i / 1000, so a mixed sample tells which frame was played.
std::shared_ptr<PcmSound> ramp(int frames) {
    auto s = std::make_shared<PcmSound>();
    for (int i = 0; i < frames; ++i)
        s->samples.insert(s->samples.end(),
                          {static_cast<float>(i) / 1000.0f, static_cast<float>(i) / 1000.0f});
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
    EXPECT_FLOAT_EQ(out[0], 0.256f); // it carries on where it was
    EXPECT_DOUBLE_EQ(m.position(v), 0.356);

    // Started part-way: the first frame mixed is that one, and the position counts from it.
    m.play(v, source(ramp(1000)), false, 0.5);
    EXPECT_DOUBLE_EQ(m.position(v), 0.5);
    EXPECT_FLOAT_EQ(mix(m, 10)[0], 0.5f);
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
    EXPECT_FLOAT_EQ(out[99 * 2], 0.099f);
    EXPECT_FLOAT_EQ(out[100 * 2], 0.0f); // frame 0 again
    EXPECT_FLOAT_EQ(out[249 * 2], 0.049f);
    EXPECT_TRUE(m.playing(looping));
    EXPECT_EQ(m.framesPlayed(looping), 50);
    m.stop(looping);

    const int once = m.openVoice();
    m.play(once, source(ramp(100)), false, 0.0);
    out = mix(m, 150);
    EXPECT_FLOAT_EQ(out[99 * 2], 0.099f);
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
    constexpr double value = 40000.0; // frame i of the song sounds as (i + 1) / 40000: it names itself
    auto song = std::make_shared<PcmSound>();
    for (int i = 0; i < 2 * rate; ++i) // two seconds, looped
        song->samples.insert(song->samples.end(), 2, static_cast<float>((i + 1) / value));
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
