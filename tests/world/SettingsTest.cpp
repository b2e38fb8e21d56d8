/*
 * Covers how settings are kept, how they act on sound, and how a timing offset is worked out from
 * taps. The fixture points an engine at a scratch directory, so save and load work on a real file
 * there and the engine's log shows what load reported. The volume test swaps in a backend that
 * records what it is asked for. The calibration test feeds tap times against a fixed list of
 * clicks.
 */
#include "world/Settings.h"

#include "ScratchDir.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"
#include "world/TapCalibration.h"

#include <gtest/gtest.h>
#include <map>

namespace game {
namespace {

struct SettingsFile : ::testing::Test {
    // Declared before engine, whose initialiser uses its path; members are destroyed in reverse,
    // so the directory also outlives the engine.
    ScratchDir dir{"downbeat-settings"};
    engine::Engine engine{std::make_unique<ProcessState>(), {.dataDir = dir.path()}};

    void writeFile(std::string_view text) { dir.write(Settings::kFile, text); }
    bool logged(std::string_view words) { return engine.log().contains(words); }
};

TEST_F(SettingsFile, SavedSettingsLoadBackAndTheFileIsReplacedWhole) {
    const Settings chosen{0.3f, 0.6f, 42};
    ASSERT_TRUE(chosen.save(engine));
    EXPECT_EQ(Settings::load(engine), chosen);
    // The second save replaces an existing file, and a negative offset has to survive.
    const Settings again{1.0f, 0.0f, -15};
    ASSERT_TRUE(again.save(engine));
    EXPECT_EQ(Settings::load(engine), again);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"settings.json"})
        << "no temporary file is left, no save is touched";
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndSaysSo) {
    EXPECT_EQ(Settings::load(engine), Settings{});
    EXPECT_TRUE(logged("using the defaults"));
}

TEST_F(SettingsFile, ADamagedFileGivesDefaultsForWhatCannotBeReadAndNeverMore) {
    struct Case {
        const char* text;
        Settings expected;
        const char* diagnostic;
    };
    // Fields fall back one by one: a musicVolume of "loud" becomes the default 0.8 while 0.25 and
    // 30 are kept. Numbers out of range are clamped, so 7, -1 and 90000 load as 1, 0 and 250.
    const Case cases[] = {
        {"", Settings{}, "not JSON"},
        {"{\"musicVolume\": 0.5, \"effects", Settings{}, "not JSON"},
        {"[1, 2, 3]", Settings{}, "one JSON object"},
        {"{\"musicVolume\": \"loud\", \"effectsVolume\": 0.25, \"audioOffsetMs\": 30}",
         Settings{0.8f, 0.25f, 30}, "musicVolume"},
        {"{\"musicVolume\": 0.5, \"effectsVolume\": 0.5}", Settings{0.5f, 0.5f, 0}, "audioOffsetMs"},
        // Out of range: held to the nearest value that makes sense.
        {"{\"musicVolume\": 7, \"effectsVolume\": -1, \"audioOffsetMs\": 90000}", Settings{1.0f, 0.0f, 250},
         "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared so that a diagnostic from an earlier case cannot satisfy this one.
        engine.log().clear();
        writeFile(c.text);
        EXPECT_EQ(Settings::load(engine), c.expected);
        EXPECT_TRUE(logged(c.diagnostic));
    }
}

// What the sound device is asked for: each voice's volume and each one-shot's.
struct VolumeAudio : engine::HeadlessAudio {
    // Pointers to the test's own containers, because the engine takes ownership of the backend and
    // the test still has to read what was recorded.
    std::map<engine::VoiceId, float>* voices;
    std::vector<float>* shots;
    VolumeAudio(std::map<engine::VoiceId, float>& v, std::vector<float>& s) : voices(&v), shots(&s) {}
    void setVolume(engine::VoiceId voice, float volume) override { (*voices)[voice] = volume; }
    void playOneShot(std::shared_ptr<const engine::AudioClip>, float volume) override {
        shots->push_back(volume);
    }
};

TEST(Settings, TheVolumesScaleEverySongAndEffectAsTheyPlay) {
    std::map<engine::VoiceId, float> voices;
    std::vector<float> shots;
    engine::Engine engine{std::make_unique<ProcessState>()};
    engine.audio().setBackend(std::make_unique<VolumeAudio>(voices, shots));
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 10.0;
    auto& song = engine.createObject("Song").addComponent<engine::AudioSource>();
    song.clip = clip;
    song.setVolume(0.8f);
    song.play();
    ASSERT_EQ(voices.size(), 1u);
    const engine::VoiceId voice = voices.begin()->first;
    EXPECT_FLOAT_EQ(voices[voice], 0.8f);

    // Applied while the song plays: 0.8 times 0.5 gives 0.4. The one-shot below uses the effects
    // volume instead, 0.8 times 0.25, giving 0.2.
    Settings{0.5f, 0.25f, 0}.applyTo(engine.audio());
    EXPECT_FLOAT_EQ(voices[voice], 0.4f) << "a playing song follows the music volume at once";
    song.setVolume(0.6f);
    EXPECT_FLOAT_EQ(voices[voice], 0.3f) << "a song's own fades stay under the music volume";
    EXPECT_FLOAT_EQ(song.volume(), 0.6f) << "and the song keeps its own volume";
    engine.audio().playOneShot(clip, 0.8f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0], 0.2f);
}

TEST(TapCalibration, TheOffsetIsTheMedianErrorOfTheTapsNearAClick) {
    struct Case {
        const char* name;
        std::vector<double> taps;
        std::optional<int> offsetMs;
    };
    const std::vector<float> clicks = {2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f};
    // Errors are tap minus click, in milliseconds. The even case has 10, 10, 20, 20, 30, 30, so
    // the middle two give 20. Five taps are too few while six are enough; the last case also has
    // six, so it fails on distance, each tap being at least a second from any click.
    const Case cases[] = {
        {"steadily late", {2.04, 2.54, 3.04, 3.54, 4.04, 4.54}, 40},
        {"early", {1.97, 2.47, 2.97, 3.47, 3.97, 4.47, 4.97}, -30},
        {"one wild tap does not pull it", {2.02, 2.52, 3.02, 3.52, 4.02, 4.2 + 0.04, 4.52}, 20},
        {"an even count takes the middle two", {2.01, 2.51, 3.02, 3.52, 4.03, 4.53}, 20},
        {"too few taps", {2.0, 2.5, 3.0, 3.5, 4.0}, std::nullopt},
        {"taps nowhere near a click do not count", {0.5, 1.0, 7.0, 8.0, 9.0, 10.0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapCalibration calibration(clicks);
        for (const double tap : c.taps)
            calibration.addTap(tap);
        EXPECT_EQ(calibration.offsetMs(), c.offsetMs);
    }
}

} // namespace
} // namespace game
