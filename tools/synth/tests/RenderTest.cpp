#include "OnsetMeter.h"
#include "SongPattern.h"
#include "SongRenderer.h"
#include "SoundEffect.h"

#include <cmath>
#include <gtest/gtest.h>

namespace synth {
namespace {

// Two bars at 120 BPM (4 s): a pad whose last chord rings on past the end, and kicks on beats.
nlohmann::json ringingSong() {
    return nlohmann::json::parse(R"({
      "tempo": 120, "tail": 1.5,
      "instruments": {
        "kick": { "voice": "kick", "gain": 0.8 },
        "pad":  { "wave": "saw", "unison": 3, "detune": 15, "attack": 0.05, "release": 1.0, "reverb": 0.5, "gain": 0.2 }
      },
      "parts": {
        "pad":  { "pad": "/8 . [C3 E3 G3]" },
        "beat": { "kick": "/4 . . . . X! X! X! X!" }
      },
      "sections": { "all": { "bars": 2, "parts": ["pad", "beat"] } },
      "arrangement": ["all"]
    })");
}

double peakOf(const StereoBuffer& b, size_t from, size_t to) {
    double peak = 0;
    for (size_t n = from; n < to; ++n)
        peak = std::max(
            {peak, std::abs(static_cast<double>(b.left[n])), std::abs(static_cast<double>(b.right[n]))});
    return peak;
}

TEST(SongRenderer, ALoopingSongFoldsItsRingOutOntoItsStart) {
    const Score score = readSongPattern(ringingSong(), "ringing.json");
    const StereoBuffer looped = renderSong(score, true);
    const StereoBuffer once = renderSong(score, false);
    ASSERT_EQ(looped.frames(), songFrames(score, true));
    ASSERT_EQ(once.frames(), songFrames(score, false));
    EXPECT_EQ(looped.frames(), frameAt(4.0));
    EXPECT_EQ(once.frames(), frameAt(5.5));
    // Nothing is struck in the first second: the looping song already hears the last chord's
    // release there, the song played once is silent.
    EXPECT_GT(peakOf(looped, 0, frameAt(0.2)), 0.01);
    EXPECT_LT(peakOf(once, 0, frameAt(0.9)), 1e-4);
    // Across the seam the looping song continues smoothly: no jump bigger than its ordinary motion.
    const double seam = std::abs(looped.left.front() - looped.left.back());
    EXPECT_LT(seam, 0.05);
    // Ends of a song played once fade to silence.
    EXPECT_LT(peakOf(once, once.frames() - 10, once.frames()), 1e-3);
}

TEST(SongRenderer, PeaksStayUnderFullScaleAndBeatsAreHeard) {
    nlohmann::json song = ringingSong();
    song["loudness"] = 8; // loud enough that the kicks must be limited
    const Score score = readSongPattern(song, "ringing.json");
    const StereoBuffer sound = renderSong(score, true);
    EXPECT_LE(peakOf(sound, 0, sound.frames()), 0.9);
    for (double beat : {2.0, 2.5, 3.0, 3.5}) {
        EXPECT_GT(onsetStrength(sound, beat), 2.0) << beat;
        EXPECT_LT(onsetStrength(sound, beat + 0.125), 2.0) << beat + 0.125;
    }
}

TEST(SoundEffect, LayersSweepRepeatAndEndWhenTheyDieAway) {
    const SoundEffect effect = readSoundEffect(nlohmann::json::parse(R"({
      "peak": 0.5,
      "layers": [ { "wave": "sine", "from": 400, "to": 800, "length": 0.2, "attack": 0.002, "sustain": 1,
                    "release": 0.02, "repeat": 2, "every": 0.3, "step": 12 } ]
    })"),
                                               "blip.json");
    const StereoBuffer sound = renderSoundEffect(effect);
    EXPECT_NEAR(peakOf(sound, 0, sound.frames()), 0.5, 1e-3);
    // Two strikes of 0.2 s plus release: the sound is trimmed soon after 0.52 s.
    EXPECT_GT(sound.frames(), frameAt(0.5));
    EXPECT_LT(sound.frames(), frameAt(0.6));
    // Zero crossings count the pitch: the first strike sweeps 400 -> 800 Hz (about 115 cycles in
    // 0.2 s), the second an octave higher.
    auto cycles = [&](double from, double to) {
        int crossings = 0;
        for (size_t n = frameAt(from) + 1; n < frameAt(to); ++n)
            crossings += (sound.left[n - 1] < 0) != (sound.left[n] < 0);
        return crossings / 2.0;
    };
    EXPECT_NEAR(cycles(0.0, 0.2), 115, 6);
    EXPECT_NEAR(cycles(0.3, 0.5), 230, 10);
}

} // namespace
} // namespace synth
