#include "engine/backend/OggStream.h"

#include "engine/OggInfo.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path kSong = std::filesystem::path(DOWNBEAT_CONTENT_DIR) / "SoundFX" / "hit.ogg";

// Streaming a piece at a time gives exactly what decoding the whole file gives, and a seek lands on
// the frame asked for: the song position is only as good as this.
TEST(OggStream, StreamingInPiecesMatchesTheWholeFileAndSeeksLandExactly) {
    const auto whole = engine::OggStream::decodeWhole(kSong, 44100);
    ASSERT_TRUE(whole);
    const auto length = engine::oggLengthSeconds(kSong);
    ASSERT_TRUE(length);
    EXPECT_NEAR(static_cast<double>(whole->frames()) / 44100.0, *length, 1e-3);

    auto stream = engine::OggStream::open(kSong, 44100);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->lengthFrames(), whole->frames());
    std::vector<float> streamed;
    std::vector<float> piece(2 * 333);
    int got = 0;
    while ((got = stream->read(piece.data(), 333)) > 0)
        streamed.insert(streamed.end(), piece.begin(), piece.begin() + got * 2);
    EXPECT_EQ(streamed, whole->samples);

    const int64_t at = whole->frames() / 3;
    ASSERT_TRUE(stream->seek(at));
    ASSERT_EQ(stream->read(piece.data(), 100), 100);
    for (int i = 0; i < 200; ++i)
        ASSERT_FLOAT_EQ(piece[i], whole->samples[static_cast<size_t>(at) * 2 + i]) << i;
}

TEST(OggStream, AnotherOutputRateKeepsTheLengthInSeconds) {
    const auto half = engine::OggStream::decodeWhole(kSong, 22050);
    const auto full = engine::OggStream::decodeWhole(kSong, 44100);
    ASSERT_TRUE(half && full);
    EXPECT_NEAR(static_cast<double>(half->frames()) * 2.0, static_cast<double>(full->frames()), 4.0);
}

TEST(OggStream, AFileThatIsNotOggIsRefused) {
    EXPECT_FALSE(
        engine::OggStream::open(std::filesystem::path(DOWNBEAT_CONTENT_DIR) / "Songs" / "songs.json", 44100));
    EXPECT_FALSE(engine::OggStream::decodeWhole("/nonexistent.ogg", 44100));
}

} // namespace
