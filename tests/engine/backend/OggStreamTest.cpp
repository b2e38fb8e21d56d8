#include "engine/backend/OggStream.h"

#include "ScratchDir.h"
#include "engine/OggInfo.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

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
    engine::PcmSound held;
    held.append(streamed.data(), static_cast<int64_t>(streamed.size() / 2));
    EXPECT_EQ(held.samples, whole->samples);

    const int64_t at = whole->frames() / 3;
    ASSERT_TRUE(stream->seek(at));
    ASSERT_EQ(stream->read(piece.data(), 100), 100);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(engine::PcmSound::toSample(piece[i]), whole->samples[static_cast<size_t>(at) * 2 + i]) << i;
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

// The length read from the headers alone is the length decoding gives, for a short sound of one page and
// for a song of many.
TEST(OggInfo, LengthFromTheHeadersMatchesTheDecodedLength) {
    const std::filesystem::path content = DOWNBEAT_CONTENT_DIR;
    for (const auto& file : {kSong, content / "Songs" / "fallen.ogg"}) {
        const auto whole = engine::OggStream::decodeWhole(file, 44100);
        ASSERT_TRUE(whole) << file;
        const auto length = engine::oggLengthSeconds(file);
        ASSERT_TRUE(length) << file;
        EXPECT_NEAR(static_cast<double>(whole->frames()) / 44100.0, *length, 1e-3) << file;
    }
}

// A damaged song has no length rather than a made-up one; a song cut short is as long as what is left.
TEST(OggInfo, DamagedFilesHaveNoLength) {
    const std::filesystem::path song = std::filesystem::path(DOWNBEAT_CONTENT_DIR) / "Songs" / "fallen.ogg";
    std::ifstream in(song, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string content;
    };
    std::string badRate = bytes;
    badRate[28 + 1] = 'X'; // "vorbis" misspelt in the first packet
    std::string badChecksum = bytes;
    badChecksum[40] = static_cast<char>(badChecksum[40] ^ 0x5a);
    const Case cases[] = {
        {"empty", ""},           {"text", "{\"songs\": []}"},         {"headers only", bytes.substr(0, 200)},
        {"not vorbis", badRate}, {"first page damaged", badChecksum},
    };
    for (const Case& c : cases) {
        const auto file = dir / (std::string(c.name) + ".ogg");
        std::ofstream(file, std::ios::binary) << c.content;
        EXPECT_FALSE(engine::oggLengthSeconds(file)) << c.name;
    }
    EXPECT_FALSE(engine::oggLengthSeconds(dir / "missing.ogg"));

    const auto cut = dir / "cut.ogg";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const auto whole = engine::oggLengthSeconds(song);
    const auto half = engine::oggLengthSeconds(cut);
    ASSERT_TRUE(whole && half);
    EXPECT_GT(*half, *whole * 0.3);
    EXPECT_LT(*half, *whole * 0.7);
}

} // namespace
