/*
 * Checks which sound requests reach the audio backend, under what clip path and at what volume.
 * Each test builds a SoundScene, whose engine plays through a RecordingAudio, then makes its
 * requests through the static calls of SoundManagerScript or through Playsound. It compares the
 * recorded shots with the whole list it expects, which also catches extra sounds and a wrong
 * order.
 */
#include "rhythm/SoundManagerScript.h"

#include "RhythmTestSupport.h"
#include "engine/HeadlessRunner.h"
#include "rhythm/Playsound.h"
#include "scenes/RhythmStageBuilder.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using test::RecordingAudio;

// The backend keeps a pointer to shots, so shots is declared before the engine and outlives it:
// members are destroyed in reverse order.
struct SoundScene {
    std::vector<RecordingAudio::Shot> shots;
    std::unique_ptr<engine::Engine> engine = test::makeGame();
    engine::HeadlessRunner run{*engine};
    engine::GameObject* manager = nullptr;

    SoundScene() {
        engine->audio().setBackend(std::make_unique<RecordingAudio>(shots));
        engine->registerScene("S", [this](engine::Engine& e) {
            manager = &buildSoundManager(e);
            manager->getComponent<engine::AudioSource>()->setVolume(0.6f);
        });
        engine->loadSceneNow("S");
        run.runFrames(1);
    }
};

TEST(SoundManagerScript, PlaysOnlyTheEffectWhoseNameMatchesExactly) {
    SoundScene s;
    struct Case {
        const char* name;
        const char* plays; // nullptr: silent
    };
    const Case cases[] = {
        {"magic1", "SoundFX/magic1"},
        {"Magic1", nullptr},
        {"magic 1", nullptr},
        {"magic1 ", nullptr},
        {"healspell1", "SoundFX/healspell1"},
        {"zap", nullptr}, // its clip is missing from the content
        {"", nullptr},
        {"SoundFX/hit", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so a sound left over from the case before would fail a silent
        // one.
        s.shots.clear();
        SoundManagerScript::PlaySound(*s.engine, c.name);
        if (c.plays)
            EXPECT_EQ(s.shots, (std::vector<RecordingAudio::Shot>{{c.plays, 0.6f}}));
        else
            EXPECT_TRUE(s.shots.empty());
    }
    EXPECT_TRUE(s.engine->log().contains("missing audio clip: \"SoundFX/zap\""));
}

TEST(SoundManagerScript, BattleButtonsOneToThreeAreHeardAndOthersAreSilent) {
    SoundScene s;
    for (int button : {0, 1, 2, 3, 4, 10})
        SoundManagerScript::PlayButtonSound(*s.engine, button);
    EXPECT_EQ(s.shots, (std::vector<RecordingAudio::Shot>{
                           {"SoundFX/button1", 0.6f}, {"SoundFX/button2", 0.6f}, {"SoundFX/button3", 0.6f}}));
}

TEST(SoundManagerScript, RequestsInOneFrameOverlapAndTheManagersVolumeAppliesAsItIsNow) {
    SoundScene s;
    SoundManagerScript::PlaySound(*s.engine, "hit");
    // The volume changes between two requests with no frame run, so the first shot must keep 0.6
    // and the second take 0.3.
    s.manager->getComponent<engine::AudioSource>()->setVolume(0.3f);
    SoundManagerScript::PlaySound(*s.engine, "hit");
    EXPECT_EQ(s.shots, (std::vector<RecordingAudio::Shot>{{"SoundFX/hit", 0.6f}, {"SoundFX/hit", 0.3f}}));
    EXPECT_FALSE(s.manager->getComponent<engine::AudioSource>()->isPlaying())
        << "one-shots leave the player be";
}

TEST(SoundManagerScript, PlayFXForwardsAnAnimationsRequest) {
    SoundScene s;
    auto& figure = s.engine->createObject("Figure").addComponent<Playsound>();
    // The operation is looked up by name and called with a string; the direct call below uses a
    // name without a sound and must add no shot.
    const auto* operation = figure.findOperation("PlayFX");
    ASSERT_NE(operation, nullptr);
    (*operation)("thud");
    figure.PlayFX("nothing");
    EXPECT_EQ(s.shots, (std::vector<RecordingAudio::Shot>{{"SoundFX/thud", 0.6f}}));
}

TEST(SoundManagerScript, AfterItsSceneIsGoneRequestsPlayNothing) {
    SoundScene s;
    s.engine->registerScene("Empty", [](engine::Engine&) {});
    s.engine->loadScene("Empty");
    // loadScene, unlike the loadSceneNow of the fixture, needs a frame to run before the old scene
    // and its manager are gone.
    s.run.runFrames(1);
    SoundManagerScript::PlaySound(*s.engine, "hit");
    EXPECT_TRUE(s.shots.empty());
}

} // namespace
} // namespace game
