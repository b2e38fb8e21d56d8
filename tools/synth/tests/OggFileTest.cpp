#include "OggFile.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace synth {
namespace {

namespace fs = std::filesystem;

class OggFileTest : public ::testing::Test {
protected:
    // A directory of this process's own, so two runs of the test at once never share files.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "downbeat-synth-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch directory";
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(OggFileTest, KeepsEveryFrameAndTheSound) {
    StereoBuffer tone(kSampleRate * 3 / 2 + 17); // an odd length: the last page must be exact too
    for (size_t n = 0; n < tone.frames(); ++n) {
        tone.left[n] = static_cast<float>(0.5 * std::sin(2 * M_PI * 440.0 * n / kSampleRate));
        tone.right[n] = static_cast<float>(0.25 * std::sin(2 * M_PI * 660.0 * n / kSampleRate));
    }
    const fs::path file = dir_ / "tone.ogg";
    ASSERT_TRUE(writeOgg(file.string(), tone, 0.1f));
    const std::optional<StereoBuffer> back = readOgg(file.string());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->frames(), tone.frames());
    double error = 0, energy = 0;
    for (size_t n = 0; n < tone.frames(); ++n) {
        error += std::pow(back->left[n] - tone.left[n], 2) + std::pow(back->right[n] - tone.right[n], 2);
        energy += std::pow(tone.left[n], 2) + std::pow(tone.right[n], 2);
    }
    EXPECT_LT(error / energy, 0.01); // at least 20 dB of signal over coding noise, channels not swapped
}

TEST_F(OggFileTest, FailuresLeaveNothingBehind) {
    EXPECT_FALSE(writeOgg((dir_ / "missing" / "x.ogg").string(), StereoBuffer(100), 0.1f));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_FALSE(readOgg((dir_ / "absent.ogg").string()));
    std::ofstream(dir_ / "text.ogg") << "not a vorbis stream";
    EXPECT_FALSE(readOgg((dir_ / "text.ogg").string()));
}

} // namespace
} // namespace synth
