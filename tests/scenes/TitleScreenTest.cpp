/*
 * Plays the title screen headless, from the first tap to the settings, the calibration, the
 * credits and the map. Each test builds a run on a scratch data directory, drives it by taps,
 * named buttons and stepped frames, and then reads the scene objects, the carried state and the
 * sounds played. Most tests reveal the menu first, because its buttons come up only some time
 * after the first tap. Runs that share a data directory share its saved files, which is how a
 * saved game passes from one run to the next.
 */
#include "ScratchDir.h"
#include "ScreenPieces.h"
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Widgets.h"
#include "rhythm/MusicManagerScript.h"
#include "scenes/SceneList.h"
#include "world/CarriedStateSetUp.h"
#include "world/DataSaveManager.h"
#include "world/InteractionManager.h"
#include "world/OffsetCalibration.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace game {
namespace {

// The game from the title screen, headless, with its own data directory.
struct TitleRun {
    // Scenes must be registered before one is loaded by name. The single frame afterwards lets the
    // new scene run once before a test looks at it.
    explicit TitleRun(const std::filesystem::path& dataDir)
        : engine(std::make_unique<ProcessState>(), config(dataDir)) {
        scenes::registerAll(engine);
        engine.loadSceneNow("Title Screen");
        run.runFrames(1);
    }
    // Static, because it is called in the initializer list, before the engine member exists.
    static engine::EngineConfig config(const std::filesystem::path& dataDir) {
        engine::EngineConfig c;
        c.dataDir = dataDir;
        return c;
    }

    engine::Engine engine;
    // Declared after the engine it refers to, so it is built later and destroyed earlier.
    engine::HeadlessRunner run{engine};

    ProcessState& state() { return processState(engine); }
    // Looked up at each call and dereferenced unchecked, so it may be used only while a scene with
    // this object and component is loaded.
    InteractionManager& title() { return *engine.find("Game Managers")->getComponent<InteractionManager>(); }
    MusicManagerScript& music() { return *MusicManagerScript::find(engine, "test"); }
    // A null object counts as not shown, which lets the tests pass the result of find straight in.
    bool shown(engine::GameObject* o) const { return o && o->activeInHierarchy(); }
    double now() { return engine.time().time(); }
    // Counts every play since the backend's list began, by full path: "magic1" is matched as
    // "SoundFX/magic1". The cast is unchecked and needs the headless backend.
    int played(std::string_view sound) {
        const auto& shots = static_cast<engine::HeadlessAudio&>(engine.audio().backend()).oneShotsPlayed();
        return static_cast<int>(std::count(shots.begin(), shots.end(), "SoundFX/" + std::string(sound)));
    }
    void runUntilTime(double t) {
        // Stops at the frame nearest to t. With a step of 0.02 and t = 1.00, a clock at 0.98 runs
        // one more frame (0.99 < 1.00), while one at 0.995 stops (1.005). Without the half step, a
        // rounding error just below t would cost an extra frame.
        while (now() + run.stepSeconds() * 0.5 < t)
            run.runFrames(1);
    }
    // Taps the quiet screen and runs until the menu is up.
    void reveal() {
        run.tapCanvas({0.0f, -300.0f});
        // The menu is up by 1.95 seconds after the tap, as the first test checks, so two seconds
        // cover the whole reveal.
        run.runSeconds(2.0);
    }
    // Presses a button of the menu and runs until the map is on screen; the seconds it took.
    double pressAndReachTheMap(std::string_view button) {
        EXPECT_TRUE(run.pressButton(button));
        // Taken after the press, so the result leaves out whatever time the press itself used.
        const double pressed = now();
        EXPECT_TRUE(run.runUntil([&] { return engine.activeSceneName() == "Overworld"; }, 600));
        return now() - pressed;
    }
};

struct TitleScreen : ::testing::Test {
    ScratchDir data{"downbeat-title"};
};

TEST_F(TitleScreen, OpensQuietAndTheFirstTapRevealsTheLightsTheTitleAndThenTheMenu) {
    TitleRun r(data.path());
    InteractionManager& t = r.title();
    EXPECT_TRUE(r.shown(t.title));
    EXPECT_TRUE(r.shown(t.tapToStartText));
    for (engine::GameObject* hidden : {t.spotLight, t.fakeLight, t.options, t.settingWindow})
        EXPECT_FALSE(r.shown(hidden)) << hidden->name();
    // A second without a tap must stay silent, which shows that the sound checked below comes from
    // the tap.
    r.run.runSeconds(1.0);
    EXPECT_EQ(r.played("magic1"), 0);

    r.run.tapCanvas({200.0f, 500.0f});
    r.run.runFrames(1);
    const double tapped = r.now();
    EXPECT_TRUE(t.taped);
    EXPECT_EQ(r.played("magic1"), 1);
    EXPECT_TRUE(r.state().musicManagerScript.musicFade) << "the switch to the title song has begun";
    EXPECT_TRUE(r.shown(t.spotLight));
    EXPECT_TRUE(r.shown(t.fakeLight));
    EXPECT_FALSE(r.shown(t.tapToStartText));

    // The times are measured from the tap and bracket each event: the title is still below its
    // resting height at 0.35 and exactly on it by 0.42, and the menu appears between 1.85 and
    // 1.95.
    r.runUntilTime(tapped + 0.35);
    EXPECT_LT(t.title->localPosition().y, InteractionManager::kTitleRestY);
    r.runUntilTime(tapped + 0.42);
    EXPECT_EQ(t.title->localPosition().y, InteractionManager::kTitleRestY);
    r.runUntilTime(tapped + 0.75);
    EXPECT_EQ(r.music().currentSong, InteractionManager::kTitleSong);
    r.run.tapCanvas({-200.0f, 0.0f}); // taps during the reveal change nothing
    r.runUntilTime(tapped + 1.85);
    EXPECT_FALSE(r.shown(t.options));
    r.runUntilTime(tapped + 1.95);
    EXPECT_TRUE(r.shown(t.options));
    // Still one: the second tap, made during the reveal, did not start it again.
    EXPECT_EQ(r.played("magic1"), 1);
}

TEST_F(TitleScreen, TheSettingsWindowTakesTheMenusPlaceAndGivesItBackEveryTime) {
    TitleRun r(data.path());
    InteractionManager& t = r.title();
    r.reveal();
    // Repeated so that anything left over from one opening would show up in the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(r.run.pressButton("Settings"));
        r.run.runFrames(2);
        EXPECT_TRUE(r.shown(t.settingWindow));
        EXPECT_FALSE(r.shown(t.options));
        EXPECT_FALSE(r.run.pressButton("New Game")) << "the menu cannot be reached while the window is open";
        ASSERT_TRUE(r.run.pressButton("Close"));
        r.run.runFrames(2);
        EXPECT_FALSE(r.shown(t.settingWindow));
        EXPECT_TRUE(r.shown(t.options));
    }
}

TEST_F(TitleScreen, CalibrationSetsTheOffsetFromTheTapsOnTheClickAndKeepsIt) {
    TitleRun r(data.path());
    r.reveal();
    ASSERT_TRUE(r.run.pressButton("Settings"));
    r.run.runFrames(1);
    ASSERT_TRUE(r.run.pressButton("Calibrate"));
    // The click song must be current before its track and time stamps are used, since the taps are
    // placed by that track's clock.
    ASSERT_TRUE(r.run.runUntil([&] { return r.music().currentSong == OffsetCalibration::kClickSong; }, 120));
    const MusicManagerScript::AllSongs& click = *r.music().song(OffsetCalibration::kClickSong);
    engine::AudioSource& track = *click.soundTrack;
    // A point 100 pixels inside the pad's corner in both directions, so the taps land on the pad
    // and away from its centre.
    const engine::Vec2 pad =
        r.engine.find("Tap Pad")->getComponent<engine::Widget>()->rect().max - engine::Vec2{100.0f, 100.0f};
    // A player who hears the click 40 ms late, and taps just as late, give or take a little.
    const double late[] = {0.038, 0.043, 0.036, 0.041, 0.044, 0.04, 0.039, 0.047, 0.12, 0.035};
    for (size_t i = 0; i < std::size(late); ++i) {
        const double at = click.hitTimeStamp[i] + late[i];
        // Stops one step short, when the next frame will reach the tap's moment. A tap due at
        // 2.010 with a step of 0.02 stops the run once the track is at 1.990 or later.
        ASSERT_TRUE(r.run.runUntil([&] { return track.time() + r.run.stepSeconds() >= at; }, 2000));
        // The last argument is the time from the tap's moment to the end of the coming step. With
        // the track at 2.000, a step of 0.02 and a tap due at 2.010, it is 0.010. This keeps
        // delays finer than a frame.
        r.run.tapCanvas(pad, engine::HeadlessRunner::Pointer::Touch, track.time() + r.run.stepSeconds() - at);
    }
    ASSERT_TRUE(
        r.run.runUntil([&] { return r.music().currentSong == InteractionManager::kTitleSong; }, 2000));
    // The 120 ms tap must not drag the result along: the plain mean of the ten delays is 48.3 ms
    // and would fail, while the two middle ones are 40 and 41 ms.
    EXPECT_NEAR(r.state().settings.audioOffsetMs, 40, 1);
    // Loading again compares the stored value with the one in memory.
    EXPECT_EQ(Settings::load(r.engine).audioOffsetMs, r.state().settings.audioOffsetMs)
        << "written to the file";
    EXPECT_TRUE(r.shown(r.engine.find("Rows")));
}

// The note a calibration leaves (here: no taps at all) sits between its button and Close, covering
// neither.
TEST_F(TitleScreen, TheSettingsWindowKeepsItsControlsAndTextsClearOfEachOther) {
    TitleRun r(data.path());
    InteractionManager& t = r.title();
    r.reveal();
    ASSERT_TRUE(r.run.pressButton("Settings"));
    r.run.runFrames(2);
    EXPECT_EQ(screen_pieces::overlaps(*t.settingWindow), std::vector<std::string>{});
    ASSERT_TRUE(r.run.pressButton("Calibrate"));
    engine::Text* note = r.engine.find("Note")->getComponent<engine::Text>();
    // Both conditions are needed: the rows must be back and the note filled in, or the second
    // comparison would look at a layout without the note's text.
    ASSERT_TRUE(
        r.run.runUntil([&] { return r.shown(r.engine.find("Rows")) && !note->text.empty(); }, 60 * 60));
    EXPECT_EQ(screen_pieces::overlaps(*t.settingWindow), std::vector<std::string>{});
}

TEST_F(TitleScreen, NewGameReachesTheMapAfterTheFadeAndTheSongSwitch) {
    TitleRun r(data.path());
    r.reveal();
    // Read before the press, while the title scene is still running.
    const float fade = r.state().transitionFade.transitionWaitTime;
    const double took = r.pressAndReachTheMap("New Game");
    // The wait is the fade plus the song switch; three steps of slack allow for events that fall
    // on whole frames.
    EXPECT_NEAR(took, fade + InteractionManager::kSongSwitchSeconds, 3 * r.run.stepSeconds());
    EXPECT_EQ(r.played("button2"), 1);
    EXPECT_TRUE(r.state().musicManagerScript.musicFade ||
                r.music().currentSong == InteractionManager::kWorldOverviewSong)
        << "song 12 was switched on before the map loaded";
    r.run.runFrames(2);
    EXPECT_EQ(r.music().currentSong, InteractionManager::kWorldOverviewSong);
}

TEST_F(TitleScreen, ContinueOpensTheMapWithTheSavedGameOrAFreshOneWhenThereIsNone) {
    {
        // A game played earlier: a stronger player, a loadout changed, a destination further on.
        TitleRun earlier(data.path());
        // Creates the player data and the attack list that the lines below dereference.
        ASSERT_TRUE(setUpCarriedState(earlier.engine, "Player"));
        TempData& t = earlier.state().tempData;
        t.tempPlayerData->level = 6;
        t.tempPlayerData->currRes = 17;
        std::swap((*t.tempBattleAttackList)[0], (*t.tempBattleAttackList)[1]);
        earlier.state().levelManager.destinationLevelIndex = {1, 2};
        // Saved last, so that the file holds the changed values.
        DataSaveManager::SaveData(earlier.engine);
    }
    // The earlier run has ended with its block, so only the files in the shared directory can
    // carry its game over.
    TitleRun r(data.path());
    const std::string firstAttack = [&] {
        // A run in a directory without a save gives the unchanged loadout. Its second attack must
        // be first in the saved game, because the two were swapped.
        TitleRun probe(data.path() / "elsewhere");
        setUpCarriedState(probe.engine, "Player");
        return (*probe.state().tempData.tempBattleAttackList)[1]->name;
    }();
    r.reveal();
    r.pressAndReachTheMap("Continue");
    const TempData& t = r.state().tempData;
    ASSERT_TRUE(t.tempPlayerData);
    EXPECT_EQ(t.tempPlayerData->level, 6);
    EXPECT_EQ(t.tempPlayerData->currRes, 17);
    ASSERT_TRUE(t.tempBattleAttackList);
    EXPECT_EQ((*t.tempBattleAttackList)[0]->name, firstAttack);
    EXPECT_EQ(r.state().levelManager.destinationLevelIndex.levelId, 1);
    EXPECT_EQ(r.state().levelManager.destinationLevelIndex.nodeId, 2);

    // A second, empty directory covers Continue without a save: the player starts at level 1
    // instead of 6.
    ScratchDir empty{"downbeat-title-empty"};
    TitleRun fresh(empty.path());
    fresh.reveal();
    fresh.pressAndReachTheMap("Continue");
    ASSERT_TRUE(fresh.state().tempData.tempPlayerData) << "set up from the template, as a new game";
    EXPECT_EQ(fresh.state().tempData.tempPlayerData->level, 1);
}

TEST_F(TitleScreen, TheCreditsRollUntilBackReturnsToAQuietTitle) {
    TitleRun r(data.path());
    r.reveal();
    ASSERT_TRUE(r.run.pressButton("Credits"));
    r.run.runFrames(2);
    ASSERT_EQ(r.engine.activeSceneName(), "Credit Screen");
    engine::GameObject& credits = *r.engine.find("Credits");
    // Kept as a number, because the credits move on while the scene runs.
    const float from = credits.localPosition().y;
    r.run.runSeconds(8.0);
    EXPECT_GT(credits.localPosition().y, from + 100.0f);

    // Lines rise from behind the Back button: none shows over it, and the risen ones show whole.
    const engine::Vec2 backAt = r.engine.find("Back")->worldPosition();
    int shownOverBack = 0, shownWhole = 0;
    for (const engine::GameObject* line : credits.children()) {
        const float y = line->worldPosition().y, alpha = line->getComponent<engine::Text>()->color.a;
        shownOverBack += std::abs(y - backAt.y) < 70.0f && alpha > 0.0f;
        // Counts the lines well above the button and below 700 that are practically opaque.
        // Without it, credits that never became visible would pass the check above.
        shownWhole += y > backAt.y + 300.0f && y < 700.0f && alpha > 0.99f;
    }
    EXPECT_EQ(shownOverBack, 0);
    EXPECT_GT(shownWhole, 0);
    ASSERT_TRUE(r.run.pressButton("Back"));
    r.run.runFrames(2);
    ASSERT_EQ(r.engine.activeSceneName(), "Title Screen");
    // Fetched after the return, so it belongs to the title scene now loaded, which must wait for a
    // first tap again.
    InteractionManager& t = r.title();
    EXPECT_FALSE(t.taped);
    EXPECT_TRUE(r.shown(t.tapToStartText));
    EXPECT_FALSE(r.shown(t.options));
}

} // namespace
} // namespace game
