#include "engine/backend/MixerBackend.h"

#include "engine/Log.h"
#include "engine/OggInfo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::MixerBackend;

constexpr int kRate = MixerBackend::kSampleRate;
constexpr int kBlock = MixerBackend::kBlockFrames;
const std::filesystem::path kSongFile =
    std::filesystem::path(DOWNBEAT_CONTENT_DIR) / "Songs" / "metronome.ogg";

// An output the test drives by hand: it takes a block when told, runs `lead` seconds ahead of the
// speaker, and has a song's file only once the test says it arrived.
class HandDrivenOutput : public MixerBackend {
public:
    explicit HandDrivenOutput(engine::Log& log) : MixerBackend(log) {}

    double lead = 0.0;
    std::set<std::string> arrived;

    // The block the output took, for what it sounds like.
    std::vector<float> takeBlock() {
        std::vector<float> block(static_cast<size_t>(kBlock) * 2);
        mixBlock(block.data(), kBlock);
        return block;
    }

protected:
    double secondsUntilNewestBlockHeard() override { return lead; }
    bool clipReady(const engine::AudioClip& clip) override { return arrived.count(clip.path) > 0; }
};

class MixerBackendTest : public testing::Test {
protected:
    void SetUp() override {
        clip->path = "Songs/metronome.ogg";
        clip->file = kSongFile;
        ASSERT_TRUE(output.prepare(*clip));
        ASSERT_GT(clip->length, 1.0);
        voice = output.openVoice();
    }

    engine::Log log;
    HandDrivenOutput output{log};
    std::shared_ptr<engine::AudioClip> clip = std::make_shared<engine::AudioClip>();
    engine::VoiceId voice = 0;
};

TEST_F(MixerBackendTest, ThePositionIsThatOfTheFrameBeingHeardLatchedOncePerFrame) {
    struct Case {
        const char* what;
        int blocks;   // mixed since the song started from 1 s
        double lead;  // seconds until the newest block is heard
        double heard; // frames of the song heard
    };
    const Case cases[] = {
        {"the output holds 50 ms ahead of the speaker", 4, 0.05, 4 * kBlock - (kBlock + 0.05 * kRate)},
        {"the newest block began 10 ms ago", 4, -0.01, 3 * kBlock + 0.01 * kRate},
        {"the output has played out everything", 4, -1.0, 4 * kBlock},
        {"nothing of the song has reached the speaker yet", 2, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        output.arrived = {clip->path};
        output.takeBlock(); // the output ran before the song
        output.play(voice, clip, true, 1.0);
        output.lead = c.lead;
        for (int i = 0; i < c.blocks; ++i)
            output.takeBlock();
        output.advance(0.0);
        EXPECT_TRUE(output.playing(voice)) << c.what;
        const double expected = 1.0 + c.heard / kRate;
        EXPECT_NEAR(output.position(voice), expected, 0.5 / kRate) << c.what;
        // Everyone reading it this frame sees the same, however far the output gets meanwhile.
        output.takeBlock();
        EXPECT_NEAR(output.position(voice), expected, 0.5 / kRate) << c.what;
        output.stop(voice);
        EXPECT_FALSE(output.playing(voice)) << c.what;
        EXPECT_EQ(output.position(voice), 0.0) << c.what;
    }
}

TEST_F(MixerBackendTest, ASongWaitingForItsFileKeepsTimeOnTheClockAndJoinsWhereItGot) {
    output.play(voice, clip, true, 0.25);
    EXPECT_TRUE(output.playing(voice));
    output.advance(0.5);
    EXPECT_NEAR(output.position(voice), 0.75, 1e-9);
    const auto block = output.takeBlock();
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float s) { return s == 0.0f; }))
        << "nothing sounds before the file is here";

    // Round the end of the song: a looping one starts over, as it would with sound.
    output.advance(clip->length);
    EXPECT_TRUE(output.playing(voice));
    EXPECT_NEAR(output.position(voice), 0.75, 1e-6);

    output.arrived = {clip->path};
    output.advance(0.1);
    EXPECT_NEAR(output.position(voice), 0.85, 1e-6) << "it joins where the clock got to";
    output.lead = -1.0; // from here on, what is mixed is heard at once
    bool sounded = false;
    constexpr int blocks = 30; // long enough to reach a click of the metronome
    for (int i = 0; i < blocks; ++i)
        for (const float s : output.takeBlock())
            sounded = sounded || s != 0.0f;
    output.advance(0.0);
    EXPECT_TRUE(sounded);
    EXPECT_NEAR(output.position(voice), 0.85 + static_cast<double>(blocks) * kBlock / kRate, 1.0 / kRate);
}

TEST_F(MixerBackendTest, AWaitingSongEndsOrStopsAsASoundingOneWouldAndDoesNotStartLater) {
    struct Case {
        const char* what;
        bool loop;
        bool stopped;
    };
    const Case cases[] = {
        {"a song that does not loop, run past its end", false, false},
        {"a song stopped while its file is on its way", true, true},
    };
    for (const Case& c : cases) {
        output.arrived.clear();
        output.play(voice, clip, c.loop, 0.0);
        if (c.stopped)
            output.stop(voice);
        else
            output.advance(clip->length + 0.1);
        EXPECT_FALSE(output.playing(voice)) << c.what;
        EXPECT_EQ(output.position(voice), 0.0) << c.what;
        output.arrived = {clip->path};
        output.advance(0.1);
        output.lead = -1.0;
        output.takeBlock();
        output.advance(0.0);
        EXPECT_FALSE(output.playing(voice)) << c.what;
    }
}

} // namespace
