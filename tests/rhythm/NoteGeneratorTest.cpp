/*
 * Checks how a rhythm stage picks its beats, turns them into show times and ends once its notes
 * are used up. The first two tests call startIndex and showTimes on plain vectors; the others
 * drive a whole stage through StageFixture: they set the song position, open a stage with a
 * minimum and a combo count, step frames and read the spawner's state. The song position has to be
 * set before the stage opens, because the first beat is chosen from it. If no song is playing, a
 * start note comes first, and tapping or missing it starts the song.
 */
#include "rhythm/NoteGenerator.h"

#include "RhythmStageFixture.h"
#include "engine/Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace game {
namespace {

using test::StageFixture;

// Beats on whole seconds put beat n at index n - 1, so the expected indices below can be checked
// by eye: beat 7 is index 6.
std::vector<float> oneToTwenty() {
    std::vector<float> h;
    for (int i = 1; i <= 20; ++i)
        h.push_back(static_cast<float>(i));
    return h;
}

// While the song plays, the limit for the search lies two seconds past the position; when it is
// stopped, the limit is the position itself. At 5.3 playing, the limit is 7.3, the last beat not
// after it is 7.0 and the result is index 6; stopped, it is beat 5.0 at index 4. A position before
// the first beat and an empty list both give 0, so a result of 0 does not prove that a beat
// exists.
TEST(NoteGenerator, StartsFromTheLastBeatAtOrBeforeTheSongPositionLookingAheadWhilePlaying) {
    struct Case {
        const char* name;
        std::vector<float> hitTimes;
        double position;
        bool playing;
        int start;
    };
    // In {1, 2, 2, 3} at 2.5 both beats at 2.0 qualify and the second of them, index 2, is chosen;
    // 3.0 is just as near but lies after the position.
    const Case cases[] = {
        {"playing at 5.3 looks to 7.3", oneToTwenty(), 5.3, true, 6},
        {"playing at 17.5 looks to 19.5", oneToTwenty(), 17.5, true, 18},
        {"stopped: no look-ahead", oneToTwenty(), 5.3, false, 4},
        {"a beat exactly at the position", oneToTwenty(), 5.0, false, 4},
        {"before the first beat", oneToTwenty(), 0.3, false, 0},
        {"past the last beat", oneToTwenty(), 40.0, true, 19},
        {"equally far: the later beat", {1.0f, 2.0f, 2.0f, 3.0f}, 2.5, false, 2},
        {"no beats", {}, 3.0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteGenerator::startIndex(c.hitTimes, c.position, c.playing), c.start);
    }
}

// A request for n notes reads up to n + 1 beats, and each show time is half of the 1.0 s lifetime
// before its beat: start 6 with 3 notes reads beats 7 to 10 and gives 6.5 to 9.5. Beats read after
// the end of the map go into the looped list, since their times belong to the next pass of the
// song.
TEST(NoteGenerator, ShowsEachNoteHalfALifetimeBeforeItsBeatAndContinuesFromTheStartPastTheEnd) {
    struct Case {
        const char* name;
        std::vector<float> hitTimes;
        int start;
        int notes;
        std::vector<float> spawn;
        std::vector<float> looped;
    };
    // A skipped time still uses up its place: two notes from index 0 read the beats 0.4, 1.0 and
    // 2.0, the first would show at -0.1, and only 0.5 and 1.5 remain. Looping back covers the map
    // once at most: start 2 with 5 notes asks for six times but gets 2.5 and then a single pass of
    // three.
    const Case cases[] = {
        {"within the map", oneToTwenty(), 6, 3, {6.5f, 7.5f, 8.5f, 9.5f}, {}},
        {"past the end", oneToTwenty(), 18, 3, {18.5f, 19.5f}, {0.5f, 1.5f}},
        {"a show time at or before 0 is skipped", {0.4f, 1.0f, 2.0f, 3.0f}, 0, 2, {0.5f, 1.5f}, {}},
        {"a map shorter than the move", {1.0f, 2.0f, 3.0f}, 2, 5, {2.5f}, {0.5f, 1.5f, 2.5f}},
        {"no beats", {}, 0, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto times = NoteGenerator::showTimes(c.hitTimes, c.start, c.notes, 1.0f);
        EXPECT_EQ(times.spawn, c.spawn);
        EXPECT_EQ(times.looped, c.looped);
    }
}

// Song time at which each note of the stage appears, until the stage has shown them all.
std::vector<double> shownAtSongTimes(StageFixture& s, int notes) {
    std::vector<double> times;
    for (int i = 0; i < notes; ++i) {
        // The limit is 30 s at 60 frames per second, longer than the 21.0 s and 6.5 s songs that
        // loop below, so null means that no note is left rather than that the gap was long.
        NoteHandler* note = s.nextNote(60 * 30);
        if (!note)
            break;
        // The stamp is in game time and has to be converted before it is compared with show times.
        // The result keeps counting past the end of the song: 0.5 s into the second pass of a 21.0
        // s song is 21.5.
        times.push_back(s.songTime(note->shownAt()));
    }
    return times;
}

// Opening at 5.3 with 1 + 2 notes looks ahead to 7.3 and starts at beat 7, so notes show at 6.5,
// 7.5 and 8.5, while the time 9.5 gets no note.
TEST(NoteGenerator, AStageOpenedAtFivePointThreeShowsItsNotesOnTheirBeats) {
    StageFixture s;
    s.playSongUntil(5.3);
    s.open(1, 2);
    s.run.runFrames(1);
    EXPECT_TRUE(s.engine->log().contains("Start at 6"));
    EXPECT_EQ(s.spawner().spawnTimeList, (std::vector<float>{6.5f, 7.5f, 8.5f, 9.5f}));
    const auto times = shownAtSongTimes(s, 4);
    ASSERT_EQ(times.size(), 3u) << "the fourth entry only bounds the list";
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], 6.5 + static_cast<double>(i), 1e-6) << "shown at its show time, not its frame";
    // The last note is missed at 9.5 s; the end check then passes and the end sequence begins.
    s.run.runUntil([&] { return s.shownNotes().empty(); }, 200);
    EXPECT_EQ(s.spawner().noteIndex, 3);
    // The return follows after the ordinary delay of 1.0 s; the extra 0.05 s leaves room for a few
    // frames.
    s.run.runSeconds(1.05);
    EXPECT_TRUE(s.triggered("Return"));
}

// From 17.5 the look-ahead reaches 19.5 and picks index 18. Beats 19 and 20 give 18.5 and 19.5,
// then beats 1 and 2 give the looped 0.5 and 1.5. As 19.5 only bounds the first list, the three
// notes show at 18.5, 21.5 and 22.5.
TEST(NoteGenerator, PastTheEndOfTheBeatMapTheLoopedNotesWaitForTheSongToStartOver) {
    StageFixture s({"BeatMaps/one-to-twenty.txt", 20, 21.0});
    s.playSongUntil(17.5);
    s.open(1, 2);
    s.run.runFrames(1);
    EXPECT_TRUE(s.engine->log().contains("Start at 18"));
    EXPECT_EQ(s.spawner().spawnTimeList, (std::vector<float>{18.5f, 19.5f}));
    EXPECT_EQ(s.spawner().loopedSpawnTime, (std::vector<float>{0.5f, 1.5f}));
    const auto times = shownAtSongTimes(s, 3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 18.5, 1e-6);
    // One pass of the song later: each looped note on its own beat, not one per frame at the wrap.
    EXPECT_NEAR(times[1], 21.0 + 0.5, 1e-6);
    EXPECT_NEAR(times[2], 21.0 + 1.5, 1e-6);
}

TEST(NoteGenerator, AStageWhoseShowTimesWereSkippedStillEnds) {
    // Opened at 4.0 with three notes: the beat at 5.5 s only bounds the list, and the looped beats are
    // 0.4 s (shown at -0.1, so skipped), 1.5 s and 2.5 s: two notes in all.
    StageFixture s({"BeatMaps/skip-first.txt", 6, 6.5});
    s.playSongUntil(4.0);
    s.open(1, 2);
    s.run.runFrames(1);
    EXPECT_EQ(s.spawner().loopedSpawnTime, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(s.spawner().stageNoteCount(), 2);
    // One note more than the stage has is asked for, so that the last request must come back
    // empty.
    const auto times = shownAtSongTimes(s, 3);
    EXPECT_EQ(times.size(), 2u);
    // An end check that waited for all three requested notes would never pass here, as only two
    // exist.
    s.run.runUntil([&] { return s.shownNotes().empty(); }, 200);
    s.run.runSeconds(1.05);
    EXPECT_TRUE(s.triggered("Return")) << "the end sequence ran";
}

TEST(NoteGenerator, PlacesEachNoteInTheSpawnAreaClearOfTheShownNotes) {
    // Beats a quarter second apart keep four notes on screen at once.
    StageFixture s({"BeatMaps/quarter-seconds.txt", 41, 20.0});
    s.playSongUntil(0.01);
    // 20 + 10 notes match the 30 passes of the loop, so each request must yield a note.
    s.open(20, 10);
    for (int i = 0; i < 30; ++i) {
        // The shown notes are captured before the next one appears, so that the new note is not
        // compared with itself.
        const auto before = s.shownNotes();
        NoteHandler* note = s.nextNote(120);
        ASSERT_NE(note, nullptr);
        const engine::Vec2 p = note->gameObject().worldPosition();
        EXPECT_GE(p.x, NoteGenerator::kSpawnMinX);
        EXPECT_LE(p.x, NoteGenerator::kSpawnMaxX);
        EXPECT_GE(p.y, NoteGenerator::kSpawnMinY);
        EXPECT_LE(p.y, NoteGenerator::kSpawnMaxY);
        // Redraws check the note that caused them and the ones after it, so the last shown note in
        // the scene's order is always kept clear of.
        if (!before.empty()) {
            EXPECT_GE(engine::Vec2::distance(p, before.back()->gameObject().worldPosition()),
                      NoteGenerator::kMinimumSpacing);
        }
    }
}

// The first stage of a battle opens with the song stopped: credits, then the start note.
struct FirstStage {
    StageFixture s;
    NoteHandler* startNote = nullptr;
    // Walks the stage up to its start note: no credits at 0.45 s, credits by 0.55 s, then the note
    // within four more seconds. The fatal ASSERT macros of gtest cannot be used in a constructor,
    // so a test has to check startNote itself before using it.
    FirstStage() {
        s.open(1, 2);
        s.run.runSeconds(0.45);
        EXPECT_FALSE(s.spawner().songCredits->activeSelf());
        s.run.runSeconds(0.1);
        engine::GameObject* credits = s.spawner().songCredits;
        EXPECT_TRUE(credits->activeSelf());
        EXPECT_EQ(credits->child(1)->getComponent<engine::Text>()->text, "Test Song");
        EXPECT_EQ(credits->child(2)->getComponent<engine::Text>()->text, "By: The Fixtures");
        EXPECT_FALSE(s.state().battleTurnHandler.battleSongIsPlaying);
        startNote = s.nextNote(60 * 4);
        EXPECT_NE(startNote, nullptr);
        // The flag is already set when the start note appears, although the song stays silent
        // until that note is tapped or missed.
        EXPECT_TRUE(s.state().battleTurnHandler.battleSongIsPlaying);
        EXPECT_EQ(s.spawner().noteIndex, 0) << "the start note is not one of the move's notes";
        EXPECT_FALSE(s.song().isPlaying());
    }
};

TEST(NoteGenerator, TheStartNoteTappedStartsTheSongChargesAndCountsTowardTheMinimum) {
    FirstStage f;
    ASSERT_NE(f.startNote, nullptr);
    f.s.run.runFrames(1);
    const engine::GameObject* hint = f.s.engine->find("Start Hint");
    ASSERT_NE(hint, nullptr) << "the start note says that it starts the song";
    // The note is placed in world units and the hint in canvas units, so the note's position is
    // converted before the two are compared.
    const engine::Vec2 note = engine::Camera::worldToCanvas(f.startNote->gameObject().worldPosition());
    EXPECT_FLOAT_EQ(hint->localPosition().x, note.x);
    EXPECT_LT(hint->localPosition().y, note.y) << "under the note";
    // A note by either side of the screen keeps its hint on the screen, as near under it as fits.
    engine::GameObject& noteObject = f.startNote->gameObject();
    const engine::Vec2 home = noteObject.localPosition();
    for (const float side : {-1.0f, 1.0f}) {
        noteObject.setLocalPosition(engine::Camera::canvasToWorld({side * 500.0f, note.y}));
        f.s.run.runFrames(1);
        const engine::Widget::Rect r = hint->getComponent<engine::Widget>()->rect();
        EXPECT_GE(r.min.x, -engine::Camera::kCanvasWidth * 0.5f) << side;
        EXPECT_LE(r.max.x, engine::Camera::kCanvasWidth * 0.5f) << side;
        // Being on the canvas is not enough: the hint must also still span the note's x, or it
        // would no longer point at that note.
        EXPECT_TRUE(r.min.x < side * 500.0f && side * 500.0f < r.max.x) << side;
    }
    noteObject.setLocalPosition(home);
    f.s.tapAtAge(*f.startNote, 0.5);
    EXPECT_EQ(f.s.engine->find("Start Hint"), nullptr) << "gone once the song plays";
    EXPECT_TRUE(f.s.song().isPlaying());
    EXPECT_LT(f.s.song().time(), 0.05) << "from its start";
    EXPECT_TRUE(f.s.triggered("ChargeMove"));
    EXPECT_EQ(f.s.state().noteGenerator.prerequisiteNoteCount, 1);
    EXPECT_EQ(f.s.state().battleTurnHandler.currCrimsonGauge, 2);
    // The song has only just begun, so the look-ahead ends slightly past 2.0 and picks beat 2,
    // which is index 1.
    f.s.run.runFrames(1);
    EXPECT_TRUE(f.s.engine->log().contains("Start at 1")) << "the notes are chosen once the song plays";
    EXPECT_NE(f.s.nextNote(), nullptr);
}

// A miss has to start the song just as a tap does, or the stage would wait forever. It costs what
// an ordinary miss costs: 3 off the gauge, 5 more rage and nothing counted toward the minimum.
TEST(NoteGenerator, TheStartNoteMissedStartsTheSongAndCostsAMiss) {
    FirstStage f;
    ASSERT_NE(f.startNote, nullptr);
    f.s.run.runUntil([&] { return !f.startNote->gameObject().activeSelf(); }, 100);
    EXPECT_TRUE(f.s.song().isPlaying());
    EXPECT_EQ(f.s.state().battleTurnHandler.currCrimsonGauge, -3);
    EXPECT_EQ(f.s.state().battleTurnHandler.enemyCurrRage, 5);
    EXPECT_EQ(f.s.state().noteGenerator.prerequisiteNoteCount, 0);
    EXPECT_NE(f.s.nextNote(), nullptr) << "spawning has begun";
}

TEST(NoteGenerator, ALaterStageOpenedWithoutItsSongGetsAStartNoteSoItCannotStall) {
    FirstStage f;
    f.s.tapAtAge(*f.startNote, 0.5);
    // Close the stage as the end sequence does, stop the song, and open the next one.
    f.s.stage.rhythmGameControllers->setActive(false);
    f.s.stage.rhythmStageObject->setActive(false);
    f.s.song().stop();
    f.s.spawner().noteIndex = 0;
    f.s.open(1, 0);
    // The limit is 60 frames where the first stage gets 240: a later stage must bring up its start
    // note within a second.
    NoteHandler* note = f.s.nextNote(60);
    ASSERT_NE(note, nullptr);
    f.s.tapAtAge(*note, 0.5);
    EXPECT_TRUE(f.s.song().isPlaying());
}

TEST(NoteGenerator, AStageWhoseEnemyFallsIsCancelled) {
    StageFixture s({"BeatMaps/quarter-seconds.txt", 41, 20.0});
    s.playSongUntil(0.01);
    s.open(4, 4);
    ASSERT_NE(s.nextNote(), nullptr);
    s.enemy->enemy.currHP = 0;
    s.run.runFrames(1);
    EXPECT_TRUE(s.shownNotes().empty());
    EXPECT_FLOAT_EQ(s.spawner().switchSceneDelay, 1.5f);
    // With beats a quarter second apart, about four more notes would show during this second, so
    // an empty screen means that spawning has stopped.
    s.run.runSeconds(1.0);
    EXPECT_TRUE(s.shownNotes().empty()) << "no more notes come";
}

TEST(NoteGenerator, AnEndAskedForAfterTheStageHasClosedChangesNothing) {
    StageFixture s({"BeatMaps/quarter-seconds.txt", 41, 20.0});
    s.playSongUntil(0.01);
    s.open(4, 4);
    ASSERT_NE(s.nextNote(), nullptr);
    // The stage is handed back, then the player's critical move finishes and asks for the end too.
    s.stage.rhythmStageObject->setActive(false);
    s.stage.rhythmGameControllers->setActive(false);
    s.player->EndPlayerTurn();
    // Two seconds outlast both the ordinary delay of 1.0 s and the 1.5 s after a cancel, so an end
    // sequence that had begun would have reached its Return by now.
    s.run.runSeconds(2.0);
    EXPECT_FALSE(s.triggered("Return"));
    EXPECT_FALSE(s.engine->log().contains("to hand the turn back to"));
}

} // namespace
} // namespace game
