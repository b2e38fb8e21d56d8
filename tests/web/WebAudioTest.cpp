/*
 * Checks when the browser sound output runs and how a song's position behaves across a pause. The
 * audio context is driven by hand: a test plays a number of blocks, lets the audio object advance
 * and reads the voice's position, so no real time passes. Sound needs both a tap from the player
 * and a game that is not held.
 */
#include "engine/web/WebAudio.h"

#include "ScratchDir.h"
#include "engine/Log.h"

#include <emscripten.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::WebAudio;

// The length of one output block in seconds, used to turn played blocks into song time.
constexpr double kBlockSeconds = static_cast<double>(WebAudio::kBlockFrames) / WebAudio::kSampleRate;

// clang-format off
// The context is the hand-driven one of hand-driven-audio.js.
EM_JS(void, playBlocks, (int count), { Module.audioContext.playBlocks(count); });
EM_JS(int, contextRunning, (), { return Module.audioContext.state === 'running' ? 1 : 0; });
EM_JS(void, tapToStart, (), { Module.unlockAudio(); });
// clang-format on

class WebAudioTest : public testing::Test {
protected:
    void SetUp() override { scratch.write("fetched.json", R"({"files": []})"); }

    ScratchDir scratch{"downbeat-web-audio"};
    engine::Log log;
};

TEST_F(WebAudioTest, TheSoundRunsOnceThePlayerHasTappedAndNeverWhileTheGameIsHeld) {
    struct Case {
        const char* steps; // t: the player taps, h: the game is held, g: it goes on
        bool running;
    };
    // The order of tap and hold must not matter: "ht" stays silent because the game is held, yet
    // "htg" runs, so a tap made during the hold still counts.
    const Case cases[] = {
        {"", false},  {"t", true},   {"hg", false}, {"th", false},
        {"tg", true}, {"thg", true}, {"ht", false}, {"htg", true},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that it starts without a tap or hold from the last one.
        WebAudio audio(log, scratch / "fetched.json");
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 't')
                tapToStart();
            else
                audio.setPaused(*s == 'h');
        }
        EXPECT_EQ(contextRunning() != 0, c.running) << "after '" << c.steps << "'";
    }
}

TEST_F(WebAudioTest, AHeldGameHoldsItsSongWhereItStoodAndGoesOnFromThereWithoutAJump) {
    WebAudio audio(log, scratch / "fetched.json");
    tapToStart();
    playBlocks(2); // the output ran before the song
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "Songs/metronome.ogg";
    clip->file = std::filesystem::path(DOWNBEAT_CONTENT_DIR) / clip->path;
    ASSERT_TRUE(audio.prepare(*clip));
    const engine::VoiceId voice = audio.openVoice();
    audio.play(voice, clip, true, 1.0);
    playBlocks(8);
    audio.advance(0.0);
    const double held = audio.position(voice);
    // Makes sure the song is really under way; a position stuck at zero would pass the comparison
    // after the hold.
    ASSERT_GT(held, 1.0);

    audio.setPaused(true);
    playBlocks(50); // ten seconds away: the browser asks for nothing
    audio.setPaused(false);
    audio.advance(0.0);
    EXPECT_NEAR(audio.position(voice), held, 1e-9) << "the song goes on from where it was held";

    playBlocks(4);
    audio.advance(1.0 / 60.0);
    // Four blocks were played, so the position grows by four blocks and not by the 1/60 second
    // given to advance.
    EXPECT_NEAR(audio.position(voice), held + 4 * kBlockSeconds, 1e-6)
        << "the output's depth reads the same after the hold as before it";
}

} // namespace
