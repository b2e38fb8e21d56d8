/*
 * Writes small files into a scratch directory and reads them through engine::Resources, which
 * takes names relative to that directory and without the .json ending. A failed load returns null
 * and leaves a message in the log, so the tests check both. The audio test at the end needs no
 * file for its song: it builds a clip by hand and steps the engine.
 */
#include "ScratchDir.h"
#include "engine/Engine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(Resources, LoadsJsonOnceAndReportsBadFiles) {
    ScratchDir dir;
    dir.write("Attack Skills/Slash.json", R"({"power": 10})");
    dir.write("broken.json", R"({"power": )");
    engine::Log log;
    engine::Resources res(log, dir.path());
    const auto* slash = res.json("Attack Skills/Slash");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ((*slash)["power"], 10);
    // The same pointer comes back, so the second call returns the document already parsed and
    // pointers handed out earlier stay valid.
    EXPECT_EQ(res.json("Attack Skills/Slash"), slash);
    EXPECT_EQ(res.json("broken"), nullptr);
    EXPECT_TRUE(log.contains("malformed JSON in \"broken.json\""));
    EXPECT_EQ(res.json("nope"), nullptr);
    EXPECT_TRUE(log.contains("missing resource: \"nope.json\""));
    EXPECT_EQ(res.text("../outside"), nullptr);
    EXPECT_TRUE(log.contains("not allowed"));
}

// Whatever the parser cannot take is a diagnostic naming the file and the field, never an exception.
TEST(Resources, EveryKindOfJsonErrorIsReportedWithItsField) {
    const struct {
        std::string text;
        const char* field; // "" when the error is not inside a field
        const char* reason;
    } cases[] = {
        {R"({"minimumNoteReq": 1e999})", "minimumNoteReq", "number overflow"},
        {R"({"songs": [{"bpm": 1}, {"bpm": -1e400}]})", "songs[1].bpm", "number overflow"},
        {R"({"attack": {"power": 10,}})", "attack.power", "syntax error"},
        {"{\"name\": \"a\x01"
         "b\"}",
         "name", "control character"},
        {"{\"name\": \"\xff\"}", "name", "ill-formed UTF-8"},
        {"[1, 2", "", "syntax error"},
    };
    for (const auto& c : cases) {
        // A new directory and log for each case, so that the single entry expected below can only
        // come from this text.
        ScratchDir dir;
        dir.write("broken.json", c.text);
        engine::Log log;
        engine::Resources res(log, dir.path());
        EXPECT_EQ(res.json("broken"), nullptr) << c.text;
        ASSERT_EQ(log.entries().size(), 1u) << c.text;
        const std::string& message = log.entries()[0].message;
        EXPECT_NE(message.find("malformed JSON in \"broken.json\""), std::string::npos) << message;
        // With a field the message must contain, for example, : field "songs[1].bpm": after the
        // file name. Without one, the colon must directly follow the quote that closes the file
        // name.
        const std::string field = *c.field ? ": field \"" + std::string(c.field) + "\":" : "\":";
        EXPECT_NE(message.find(field), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // Bytes from the broken file must not reach the message raw, and it must stay on one line.
        EXPECT_EQ(message.find_first_of("\n\x01\xff"), std::string::npos) << message;
    }
}

TEST(Audio, MissingClipIsReportedAndSongPositionsFollowGameTime) {
    engine::Engine e(std::make_unique<engine::ProcessStateBase>());
    EXPECT_EQ(e.audio().clip("SoundFX/none"), nullptr);
    EXPECT_TRUE(e.log().contains("missing audio clip: \"SoundFX/none\""));

    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "Songs/test";
    clip->length = 2.0;
    auto& source = e.createObject("music").addComponent<engine::AudioSource>();
    source.clip = clip;
    source.play();
    e.step(0.1f);
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    // Together with the first step this makes 2.1 seconds, and a clip 2.0 long wraps round to 0.1.
    // The tolerance is wider here because 21 rounded steps add up.
    for (int i = 0; i < 20; ++i)
        e.step(0.1f);
    EXPECT_TRUE(source.isPlaying()); // loops
    EXPECT_NEAR(source.time(), 0.1, 1e-4);
    source.loop = false;
    source.play();
    // The same 2.1 seconds with looping off run past the end, so playback stops.
    for (int i = 0; i < 21; ++i)
        e.step(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

} // namespace
