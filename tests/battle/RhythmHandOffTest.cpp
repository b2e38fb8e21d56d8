/*
 * Checks the hand-over from a chosen move to the rhythm stage and back to the battle. Choosing a
 * move fills in the note counts, shows the banner, hides the shields and, after 1.5 s, opens the
 * stage, later still if the battle song has to be brought in first. When the stage closes, control
 * passes to the enemy's turn, to the win or to the next enemy, depending on who is left. HandOff
 * prepares the scene and its songs for all of these tests.
 */
#include "BattleScene.h"
#include "battle/RhythmTransitionManager.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "rhythm/RhythmTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using battletest::BattleScene;

// The battle scene on the battle fixture, whose songs play a minute of silence each. The fixture's
// encounter fights to song 2, "Fixture Battle", whose beat map has a beat every second.
struct HandOff : BattleScene {
    static constexpr int kBattleSong = 2;

    // The clips are replaced between loading and the first frame, so the songs have a known length
    // of 60 s before anything can play them. Only then does the battle run on to the player's
    // turn.
    HandOff() {
        load();
        for (auto& song : music().songList)
            song.soundTrack->clip = test::silentClip(60.0);
        run.runFrames(1);
        untilState(battle().m_playerTurnState.get());
    }
    engine::AudioSource& track(int song) { return *music().songList[static_cast<size_t>(song)].soundTrack; }
    engine::Animator& figure() { return *battle().activePlayer->getComponent<engine::Animator>(); }
    bool stageOpen() { return battle().rhythmGameControllers->activeSelf(); }
    // Game time from now until the stage opens.
    double untilStageOpens() {
        // Returns the time waited even if the stage never opened. The failure is recorded here,
        // and the caller's comparison then fails too.
        const double from = now();
        EXPECT_TRUE(run.runUntil([&] { return stageOpen(); }, 400));
        return now() - from;
    }
    // The battle song already playing, as when a battle plays its song from the start.
    void battleSongPlaying() {
        // The music manager, the audio source and the turn record have to agree on the song. If
        // one of them differs, choosing a move starts a song change.
        music().currentSong = kBattleSong;
        track(kBattleSong).play();
        turn().currentSongId = kBattleSong;
    }
};

constexpr double kFrame = 1.0 / 60.0;

TEST(RhythmHandOff, HandsTheChosenMovesNotesToTheStage) {
    HandOff s;
    s.press("Attack Button");
    s.press("Attack 1");
    ASSERT_EQ(s.current(), s.battle().m_rhythmState.get());
    EXPECT_EQ(s.spawner().numberOfNotes, 4) << "Jab: two to execute, two more for a critical";
    const NoteGeneratorValues& counts = s.state().noteGenerator;
    EXPECT_EQ(counts.minNoteReq, 2);
    EXPECT_EQ(counts.comboNoteNo, 2);
    // The counters of hit notes start from zero for each move, so hits from an earlier stage
    // cannot count towards this one.
    EXPECT_EQ(counts.prerequisiteNoteCount, 0);
    EXPECT_EQ(counts.comboNoteCount, 0);
}

TEST(RhythmHandOff, TheBannerNamesTheMoveAndThePlayerAboveTheRestOfTheScreen) {
    struct Case {
        const char* menu;
        const char* button;
        const char* move;
    };
    for (const Case c : {Case{"Attack Button", "Attack 1", "Jab"}, Case{"Shield Button", "Shield 1", "Ward"},
                         Case{"Spell Button", "Spell 1", "Bolt"}}) {
        SCOPED_TRACE(c.move);
        HandOff s;
        s.press(c.menu);
        s.press(c.button);
        engine::GameObject* banner = s.battle().playerMoveIndicator;
        ASSERT_TRUE(banner->activeSelf());
        EXPECT_EQ(BattleScene::textOf(banner, 1), c.move);
        EXPECT_EQ(BattleScene::textOf(banner, 3), "Tester");
        // Both the parent and the sorting layer matter: the banner hangs directly under the canvas
        // and is drawn above the other widgets.
        EXPECT_EQ(banner->parent(), &s.object("Canvas"));
        EXPECT_EQ(banner->getComponent<engine::Widget>()->sortingOverride,
                  RhythmTransitionManager::kBannerLayer);
        EXPECT_TRUE(s.shownPanels().empty());
    }
}

// Only the shield figures are switched off. The player's record keeps its shielded flag, so the
// protection itself is not lost.
TEST(RhythmHandOff, TheShieldsAreHiddenDuringTheStageWhileTheRecordsStayShielded) {
    HandOff s;
    s.player().isShielded = true;
    s.battle().activePlayer->shield->setActive(true);
    s.battle().activeEnemy->shield->setActive(true);
    s.press("Attack Button");
    s.press("Attack 1");
    EXPECT_FALSE(s.battle().activePlayer->shield->activeSelf());
    EXPECT_FALSE(s.battle().activeEnemy->shield->activeSelf());
    EXPECT_TRUE(s.player().isShielded);
}

TEST(RhythmHandOff, TheFirstMoveOfABattleWithoutItsSongStopsTheSongForTheStartNote) {
    HandOff s;
    // The case only exists while the record does not yet name the battle song, so this is made
    // sure of first.
    ASSERT_NE(s.turn().currentSongId, s.turn().battleSongId);
    s.press("Attack Button");
    s.press("Attack 1");
    const double chosen = s.now();
    ASSERT_TRUE(s.run.runUntil([&] { return s.figure().isTriggerSet("EngageMove"); }, 200));
    EXPECT_NEAR(s.now() - chosen, 1.5, 1.5 * kFrame);
    EXPECT_TRUE(s.state().musicManagerScript.musicFade) << "the switch to the battle song has begun";
    EXPECT_EQ(s.turn().currentSongId, HandOff::kBattleSong);
    // The song change holds the stage back for another 0.7 s, so it opens about 2.2 s after the
    // choice.
    EXPECT_NEAR(s.untilStageOpens(), 0.7, 2.5 * kFrame);
    EXPECT_EQ(s.music().currentSong, HandOff::kBattleSong);
    EXPECT_FALSE(s.track(HandOff::kBattleSong).isPlaying()) << "the spawner starts it with the first notes";
    EXPECT_FALSE(s.music().musicTrigger);

    // The first stage of the battle: the song's credits, then the start note whose tap starts the song.
    s.run.runSeconds(0.6);
    EXPECT_EQ(BattleScene::textOf(s.spawner().songCredits, 1), "Fixture Battle");
    EXPECT_EQ(BattleScene::textOf(s.spawner().songCredits, 2), "By: The Fixtures");
    ASSERT_TRUE(s.run.runUntil([&] { return s.engine().findWithTag(NoteGenerator::kNoteTag); }, 300));
    NoteHandler* start = s.engine().findWithTag(NoteGenerator::kNoteTag)->getComponent<NoteHandler>();
    // The tap is timed from the moment the note was shown, half a second into its life.
    start->tap(start->shownAt() + 0.5);
    EXPECT_TRUE(s.track(HandOff::kBattleSong).isPlaying());
    EXPECT_TRUE(s.turn().battleSongIsPlaying);
}

TEST(RhythmHandOff, WithTheBattleSongPlayingTheStageOpensRightAfterTheEngage) {
    HandOff s;
    s.battleSongPlaying();
    s.press("Attack Button");
    s.press("Attack 1");
    EXPECT_NEAR(s.untilStageOpens(), 1.5, 1.5 * kFrame);
    EXPECT_TRUE(s.figure().isTriggerSet("EngageMove"));
    EXPECT_FALSE(s.state().musicManagerScript.musicFade) << "no song change";
    EXPECT_TRUE(s.track(HandOff::kBattleSong).isPlaying());
    EXPECT_TRUE(s.battle().rhythmStageObject->activeSelf());
}

// The turn record already names the battle song but the music manager is playing another. The song
// is changed, yet the stage still opens after 1.5 s because only a battle without its song waits
// for the change.
TEST(RhythmHandOff, AnotherSongStillPlayingIsSwitchedWithoutHoldingTheStage) {
    HandOff s;
    s.turn().currentSongId = HandOff::kBattleSong;
    s.music().currentSong = 1;
    s.track(1).play();
    s.press("Attack Button");
    s.press("Attack 1");
    EXPECT_NEAR(s.untilStageOpens(), 1.5, 1.5 * kFrame);
    EXPECT_TRUE(s.state().musicManagerScript.musicFade);
    // Slightly longer than the 0.7 s the change takes, so the new song has to be playing by now.
    s.run.runSeconds(0.75);
    EXPECT_EQ(s.music().currentSong, HandOff::kBattleSong);
    EXPECT_TRUE(s.track(HandOff::kBattleSong).isPlaying());
}

// Misses every note of the stage: the move never reaches its critical, so the stage hands back.
void missEveryNote(HandOff& s) {
    // Waits first until the last note of the stage has been spawned, then for the stage to close
    // by itself. No note is tapped in between.
    ASSERT_TRUE(s.run.runUntil([&] { return s.spawner().noteIndex == s.spawner().stageNoteCount(); }, 2000));
    ASSERT_TRUE(s.run.runUntil([&] { return !s.stageOpen(); }, 600));
}

TEST(RhythmHandOff, AMovePlayedOutHandsTheTurnToTheEnemyAndClosesTheStage) {
    HandOff s;
    s.battleSongPlaying();
    s.press("Attack Button");
    s.press("Attack 1");
    ASSERT_TRUE(s.run.runUntil([&] { return s.stageOpen(); }, 200));
    // Both values are set by hand so that the checks below can see the hand-back clear them.
    s.battle().activePlayer->isCharging = true;
    s.battle().activePlayer->totalDamage = 12;
    missEveryNote(s);
    EXPECT_EQ(s.current(), s.battle().m_enemyTurnState.get());
    EXPECT_FALSE(s.battle().rhythmStageObject->activeSelf());
    EXPECT_EQ(s.spawner().noteIndex, 0);
    EXPECT_EQ(s.battle().activePlayer->totalDamage, 0);
    EXPECT_FALSE(s.battle().activePlayer->isCharging) << "leaving the rhythm state";
    EXPECT_TRUE(s.figure().isTriggerSet("Return"));
}

TEST(RhythmHandOff, TheLastEnemyFallingToTheMoveWinsTheBattle) {
    HandOff s;
    s.battleSongPlaying();
    s.press("Attack Button");
    s.press("Attack 1");
    ASSERT_TRUE(s.run.runUntil([&] { return s.stageOpen(); }, 200));
    // The enemy is brought down while the stage is open. The stage notices it and closes without
    // waiting for the remaining notes to be tapped.
    s.enemy().currHP = 0;
    ASSERT_TRUE(s.run.runUntil([&] { return !s.stageOpen(); }, 600));
    EXPECT_EQ(s.current(), s.battle().m_winState.get());
}

TEST(RhythmHandOff, AnEnemyFallingWithAnotherToComeBringsItOnASecondLaterWithoutAStateChangeNow) {
    HandOff s;
    s.battleSongPlaying();
    // A copy of the first enemy makes a second one, so the fall of the first no longer wins the
    // battle.
    s.turn().activeEnemyList.push_back(s.turn().activeEnemyList.front());
    s.press("Attack Button");
    s.press("Attack 1");
    ASSERT_TRUE(s.run.runUntil([&] { return s.stageOpen(); }, 200));
    s.enemy().currHP = 0;
    ASSERT_TRUE(s.run.runUntil([&] { return !s.stageOpen(); }, 600));
    const double closed = s.now();
    // The state stays as it was for one more second after the stage has closed. Code that runs in
    // this gap still sees the rhythm state although no stage is open.
    EXPECT_EQ(s.current(), s.battle().m_rhythmState.get());
    ASSERT_TRUE(s.run.runUntil([&] { return s.turn().currentEnemyId == 1; }, 120));
    EXPECT_NEAR(s.now() - closed, 1.0, 1.5 * kFrame);
    EXPECT_NE(s.current(), s.battle().m_rhythmState.get()) << "the next enemy's battle start";
}

} // namespace
} // namespace game
