// The committed songs, beat maps and sound effects are what their patterns make.

#include "BeatMap.h"
#include "LoopSeam.h"
#include "OggFile.h"
#include "OnsetMeter.h"
#include "SongList.h"
#include "SongPattern.h"
#include "SongRenderer.h"
#include "SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace synth {
namespace {

const std::string kContent = DOWNBEAT_CONTENT_DIR;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

float peakOf(const StereoBuffer& sound) {
    float peak = 0;
    for (size_t n = 0; n < sound.frames(); ++n)
        peak = std::max({peak, std::abs(sound.left[n]), std::abs(sound.right[n])});
    return peak;
}

class SongContent : public ::testing::TestWithParam<SongEntry> {};

// The rhythm stage looks 2 s ahead for its first note; a stretch without beats much longer than that
// leaves the player waiting mid-move.
constexpr double kLongestWaitAcrossTheSeam = 2.5;

} // namespace

// Names the song in test output instead of dumping its bytes.
void PrintTo(const SongEntry& song, std::ostream* out) {
    *out << "song " << song.index << " (" << song.clip << ")";
}

namespace {

TEST_P(SongContent, BeatMapMatchesItsPattern) {
    const SongEntry& song = GetParam();
    const Score score = readSongPatternFile(kContent + "/" + song.pattern);
    const std::vector<double> beats = beatTimes(score);
    EXPECT_EQ(readText(kContent + "/" + song.beatMap), formatBeatMap(beats))
        << song.beatMap << " is stale: run downbeat-synth build content";
    EXPECT_EQ(static_cast<size_t>(song.beatCount), beats.size())
        << "hitTimeStampCount of song " << song.index;
    EXPECT_GE(score.length, 40.0);
    EXPECT_LE(score.length, 120.0);
}

TEST_P(SongContent, ClipDecodesToTheSongAndEveryBeatIsHeard) {
    const SongEntry& song = GetParam();
    const Score score = readSongPatternFile(kContent + "/" + song.pattern);
    const std::optional<StereoBuffer> clip = readOgg(kContent + "/" + song.clip);
    ASSERT_TRUE(clip) << song.clip << " is missing or not 44.1 kHz stereo Vorbis";
    EXPECT_EQ(clip->frames(), songFrames(score, song.loop)) << song.clip << " is stale";
    EXPECT_LE(peakOf(*clip), 1.0f) << song.clip << " clips when decoded";
    for (double beat : beatTimes(score))
        EXPECT_GT(onsetStrength(*clip, beat), 2.0)
            << song.clip << ": nothing is struck at the beat " << beat << " s";
}

// A looping clip starts over without a click: decoded, its last sample joins its first within the
// song's own step there. A song that plays on under the game keeps its beat coming across the seam;
// the result windows' songs close on a held note and the calibration counts the player in, so those
// rest there.
TEST_P(SongContent, ALoopingSongStartsOverWithoutAClickOrALongWaitForABeat) {
    const SongEntry& song = GetParam();
    if (!song.loop)
        GTEST_SKIP() << song.clip << " plays once";
    const std::optional<StereoBuffer> clip = readOgg(kContent + "/" + song.clip);
    ASSERT_TRUE(clip) << song.clip;
    const LoopSeam seam = LoopSeam::of(*clip);
    EXPECT_TRUE(seam.joins()) << song.clip << ": the seam jumps by " << seam.jump
                              << ", the song's own step there is " << seam.localStep;

    for (const char* resting : {"victory", "defeat", "settings"})
        if (song.use.rfind(resting, 0) == 0)
            return;
    const Score score = readSongPatternFile(kContent + "/" + song.pattern);
    const std::vector<double> beats = beatTimes(score);
    ASSERT_FALSE(beats.empty());
    const double acrossSeam = score.length - beats.back() + beats.front();
    EXPECT_LE(acrossSeam, kLongestWaitAcrossTheSeam)
        << song.clip << ": " << acrossSeam << " s without a beat as it starts over";
}

INSTANTIATE_TEST_SUITE_P(Songs, SongContent, ::testing::ValuesIn(readSongList(kContent)),
                         [](const ::testing::TestParamInfo<SongEntry>& info) {
                             return "song" + std::to_string(info.param.index);
                         });

// Every index the game switches to by number.
TEST(SongList, HoldsEverySongTheGameAsksFor) {
    const std::vector<SongEntry> songs = readSongList(kContent);
    for (int index : {0, 1, 4, 10, 12, 14, 15})
        EXPECT_LT(index, static_cast<int>(songs.size())) << "song " << index;
}

// The sound table, in its order.
const std::vector<std::string> kSoundNames{
    "button1", "button2", "button3", "hit",  "land",   "thud",   "magic1",     "magic2",    "magic3",
    "magic4",  "magic5",  "zap",     "burn", "poison", "metal1", "healspell1", "movement1", "movement2"};

class SoundContent : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundContent, ClipIsWhatItsPatternMakes) {
    const std::string& name = GetParam();
    const StereoBuffer made =
        renderSoundEffect(readSoundEffectFile(kContent + "/Synth/SoundFX/" + name + ".json"));
    const std::optional<StereoBuffer> clip = readOgg(kContent + "/SoundFX/" + name + ".ogg");
    ASSERT_TRUE(clip) << "SoundFX/" << name << ".ogg is missing or not 44.1 kHz stereo Vorbis";
    EXPECT_EQ(clip->frames(), made.frames()) << "SoundFX/" << name << ".ogg is stale";
    EXPECT_LE(peakOf(*clip), 1.0f) << name << " clips when decoded";
    EXPECT_GT(clip->frames(), frameAt(0.03));
    EXPECT_LT(clip->frames(), frameAt(3.0)); // an effect, not a song
    EXPECT_GT(onsetStrength(*clip, 0.0), 2.0) << name << " must start at once";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundContent, ::testing::ValuesIn(kSoundNames),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace synth
