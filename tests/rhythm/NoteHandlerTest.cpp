/*
 * Plays taps and misses against a running stage and checks what each judgement does to the gauge,
 * the rage, the note counts, the labels and sounds, and the end of the move. OneNote starts the
 * song, opens a stage and waits for its first note; the tests then tap at a chosen age or let time
 * run out. A perfect tap adds 2 to the gauge, another tap in time adds 1 and a miss takes 3, so
 * the gauge also tells how many judgements were made. Once the minimum is met, tapped notes count
 * as combo, and a complete combo leads into the critical sequence.
 */
#include "rhythm/NoteHandler.h"

#include "RhythmStageFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace game {
namespace {

using engine::HeadlessRunner;
using test::StageFixture;

// A playing song and an open stage whose first note is on screen.
struct OneNote {
    StageFixture s;
    NoteHandler* note = nullptr;
    // The song has to be playing before the stage opens, or the first note would be the start
    // note. The note stays null if none appears in time.
    explicit OneNote(int minimum = 1, int combo = 0, test::StageOptions options = {}) : s(options) {
        s.playSongUntil(0.01);
        s.open(minimum, combo);
        note = s.nextNote();
    }
};

TEST(NoteHandler, JudgesATapByTheNotesAgeAtTheInstantOfTheTap) {
    struct Case {
        double age;
        bool perfect;
        HeadlessRunner::Pointer pointer;
    };
    using P = HeadlessRunner::Pointer;
    // missTime 1.0 and perfectTimeRange 0.25: perfect from 0.375 to 0.625 s, both ends included.
    const Case cases[] = {
        {0.375, true, P::Touch}, {0.625, true, P::Mouse}, {0.5, true, P::Touch},    {0.37, false, P::Mouse},
        {0.63, false, P::Touch}, {0.05, false, P::Touch}, {0.999, false, P::Mouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "age " << c.age << (c.pointer == P::Touch ? " touch" : " mouse"));
        // A new stage for each case starts the gauge and the counts at zero, so the expected
        // values are those of a single tap.
        OneNote t;
        ASSERT_NE(t.note, nullptr);
        t.s.tapAtAge(*t.note, c.age, c.pointer);
        const BattleTurnHandler& turn = t.s.state().battleTurnHandler;
        EXPECT_EQ(turn.currCrimsonGauge, c.perfect ? 2 : 1) << "judged once";
        EXPECT_EQ(t.s.player->perfectInput, c.perfect);
        EXPECT_TRUE(t.s.labelShown(c.perfect ? "Perfect Text" : "Great Text"));
        EXPECT_TRUE(t.s.played(c.perfect ? "SoundFX/perfectTap" : "SoundFX/tap")) << "the tap is heard";
        EXPECT_FALSE(t.s.played(c.perfect ? "SoundFX/tap" : "SoundFX/perfectTap"));
        EXPECT_NE(t.s.engine->find(c.perfect ? "Perfect Ring" : "Great Ring"), nullptr)
            << "the ring shows the judgement at the note";
        EXPECT_FALSE(t.note->gameObject().activeSelf());
        EXPECT_TRUE(t.s.triggered("ChargeMove"));
        EXPECT_TRUE(t.s.player->isCharging);
        EXPECT_EQ(t.s.state().noteGenerator.prerequisiteNoteCount, 1);
        EXPECT_TRUE(t.s.triggered("Execute")) << "the note that completes the minimum executes the move";
        // Running on past the 1.0 s lifetime gives a leftover miss its chance to happen; it would
        // take 3 off the gauge.
        t.s.run.runSeconds(1.0);
        EXPECT_EQ(turn.currCrimsonGauge, c.perfect ? 2 : 1) << "a tapped note is never also missed";
    }
}

// Follows one note through its life by sampling just before and after each change: it still grows
// at 0.45 s, shrinks by 0.52 s and is still up, with nothing judged, at 0.975 s.
TEST(NoteHandler, AnUntappedNoteShrinksFromHalfItsLifeAndIsMissedAtItsEnd) {
    OneNote t;
    const double shown = t.note->shownAt();
    t.s.run.runUntil([&] { return t.s.engine->time().time() >= shown + 0.45; }, 100);
    EXPECT_FALSE(t.note->startShrink);
    EXPECT_GT(t.note->noteGO->localScale().x, 0.8f) << "grown nearly to full size";
    t.s.run.runUntil([&] { return t.s.engine->time().time() >= shown + 0.52; }, 100);
    EXPECT_TRUE(t.note->startShrink);
    t.s.run.runUntil([&] { return t.s.engine->time().time() >= shown + 0.975; }, 100);
    EXPECT_TRUE(t.note->gameObject().activeSelf());
    EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, 0);
    // Three frames are 0.05 s, so the note has to be gone by about 1.04 s, and the check below
    // rules out that it went before 1.0 s.
    t.s.run.runUntil([&] { return !t.note->gameObject().activeSelf(); }, 3);
    EXPECT_GE(t.s.engine->time().time(), shown + 1.0);

    const ProcessState& state = t.s.state();
    EXPECT_EQ(state.battleTurnHandler.currCrimsonGauge, -3) << "the gauge may go below zero";
    EXPECT_EQ(state.battleTurnHandler.enemyCurrRage, 5);
    EXPECT_TRUE(state.rageEnergy.charge);
    EXPECT_TRUE(t.s.labelShown("Miss Text"));
    EXPECT_TRUE(t.s.triggered("Parry"));
    EXPECT_EQ(state.noteGenerator.prerequisiteNoteCount, 0);
    EXPECT_NE(t.s.engine->find("Miss Particle"), nullptr);
    EXPECT_FALSE(t.s.played("SoundFX/tap") || t.s.played("SoundFX/perfectTap")) << "a miss is not a tap";
}

// Four milliseconds past the lifetime is less than a frame, so the tap can arrive while the note
// is still up. Its age of 1.004 must decide, not the fact that the note was there to be hit.
TEST(NoteHandler, ATapThatCameAfterTheNotesLifetimeIsAMissEvenInTheFrameBeforeItsMiss) {
    OneNote t;
    t.s.tapAtAge(*t.note, 1.004);
    EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, -3);
    EXPECT_TRUE(t.s.labelShown("Miss Text"));
    EXPECT_FALSE(t.s.labelShown("Great Text"));
}

// A minimum of 3 keeps the stage open after the tap. The gauge of 2 stands for one perfect
// judgement; counting the same finger twice would give 4, and 2 notes toward the minimum.
TEST(NoteHandler, EveryFingerCountsButOneTapJudgesOneNoteOnce) {
    OneNote t(3, 0);
    // Two taps beside the notes use fingers 0 and 1, so the note is tapped with finger 2.
    t.s.run.tapWorld({-8.0f, 4.0f});
    t.s.run.tapWorld({8.0f, 4.0f});
    t.s.tapAtAge(*t.note, 0.5);
    EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, 2);
    EXPECT_EQ(t.s.state().noteGenerator.prerequisiteNoteCount, 1) << "not also judged from the press";
}

TEST(NoteHandler, WhereTwoNotesOverlapAFingerJudgesOnlyTheOneInFront) {
    OneNote t(5, 0);
    NoteGenerator& spawner = t.s.spawner();
    // Hiding the stage's own note leaves only the two placed by hand. They are 0.6 apart and the
    // tap at x = 0.3 falls midway, within reach of both.
    t.note->gameObject().setActive(false);
    spawner.DisplayNote(NoteGenerator::kNoteTag, {0.0f, -1.0f});
    spawner.DisplayNote(NoteGenerator::kNoteTag, {0.6f, -1.0f});
    ASSERT_EQ(t.s.shownNotes().size(), 2u);
    t.s.run.tapWorld({0.3f, -1.0f});
    t.s.run.runFrames(1);
    EXPECT_EQ(t.s.shownNotes().size(), 1u);
    // The tapped note is only a frame or so old, far below the 0.375 s where perfect begins, so
    // the single judgement is worth 1.
    EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, 1);
}

// Four perfect taps go through a move of two minimum and two combo notes. The minimum count stops
// at 2 and later taps raise the combo instead; the combo text stays hidden until the first combo
// note.
TEST(NoteHandler, CountsTowardTheMinimumThenTheComboAndEndsACompleteMoveInTheCritical) {
    OneNote t(2, 2);
    StageFixture& s = t.s;
    const NoteGeneratorValues& counts = s.state().noteGenerator;
    struct Step {
        int prerequisite;
        int combo;
        bool executes;
        const char* comboText; // nullptr: the combo count is hidden
    };
    const Step steps[] = {
        {1, 0, false, nullptr}, {2, 0, true, nullptr}, {2, 1, true, "x 1"}, {2, 2, true, "x 2"}};
    NoteHandler* note = t.note;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "tap " << step.prerequisite + step.combo);
        ASSERT_NE(note, nullptr);
        // The trigger would stay set from an earlier tap, so it is cleared to let each step see
        // only what its own tap caused.
        s.anim->resetTrigger("Execute");
        s.tapAtAge(*note, 0.5);
        EXPECT_EQ(counts.prerequisiteNoteCount, step.prerequisite);
        EXPECT_EQ(counts.comboNoteCount, step.combo);
        EXPECT_EQ(s.triggered("Execute"), step.executes);
        EXPECT_EQ(s.spawner().comboCountUI->activeSelf(), step.comboText != nullptr);
        if (step.comboText) {
            EXPECT_EQ(s.comboText(), step.comboText);
        }
        // The fourth tap uses up the move's last note, so there is no further one to wait for.
        if (step.combo < 2)
            note = s.nextNote();
    }
    EXPECT_EQ(s.player->comboCount, 2);

    // Every combo note counted: the critical sequence.
    s.run.runUntil([&] { return s.state().combatManager.criticalMove; }, 10);
    EXPECT_FALSE(s.stage.rhythmStageObject->activeSelf());
    // Times count from the start of the critical: the sound comes between 0.45 and 0.55 s, and the
    // CRIT state between 0.45 + 0.1 + 1.65 = 2.20 s and 2.35 s.
    s.run.runSeconds(0.45);
    EXPECT_FALSE(s.played("SoundFX/magic1"));
    s.run.runSeconds(0.1);
    EXPECT_TRUE(s.played("SoundFX/magic1"));
    EXPECT_TRUE(s.engine->find("Critical FX"));
    s.run.runSeconds(1.65);
    EXPECT_EQ(s.player->moveState, MoveStates::NORMAL);
    s.run.runSeconds(0.15);
    EXPECT_EQ(s.player->moveState, MoveStates::CRIT);
    EXPECT_TRUE(s.triggered("Crit"));
    EXPECT_FALSE(s.triggered("Return")) << "the player's critical move ends the turn";
}

// The only note is left to be missed. The combo count of 0 then equals the 0 combo notes the move
// has, which is enough for the critical.
TEST(NoteHandler, AMoveWithoutComboNotesEndsInTheCritical) {
    OneNote t(1, 0);
    t.s.run.runUntil([&] { return !t.note->gameObject().activeSelf(); }, 100);
    t.s.run.runFrames(2);
    EXPECT_TRUE(t.s.state().combatManager.criticalMove)
        << "0 of 0 combo notes is all of them, even after a miss";
}

// Objects are counted by name whether or not they are active, so a hidden effect counts too; ones
// already destroyed are left out.
int missEffects(const StageFixture& s) {
    int count = 0;
    for (const auto& o : s.engine->objects())
        count += o->name() == "Miss Particle" && !o->destroyed();
    return count;
}

TEST(NoteHandler, AMissBeforeTheMoveChainsOnlyResetsTheStreakAndAfterItCancelsTheStage) {
    // Beats a quarter second apart: the move's four notes are on screen together.
    OneNote t(1, 3, {"BeatMaps/quarter-seconds.txt", 41, 20.0});
    StageFixture& s = t.s;
    s.state().comboCount.comboCountNumber = 4;
    s.tapAtAge(*t.note, 0.5);
    // The four notes show at 0, 0.25, 0.5 and 0.75 s. The first is gone at 0.5, so three are up
    // from 0.75 s until the second one's life ends at 1.25 s.
    s.run.runUntil([&] { return s.shownNotes().size() == 3; }, 60);
    auto notes = s.shownNotes();
    // The list comes in scene order, which need not be the order of showing, so it is sorted to
    // make notes[0] the next one to be missed.
    std::sort(notes.begin(), notes.end(), [](auto* a, auto* b) { return a->shownAt() < b->shownAt(); });
    ASSERT_EQ(notes.size(), 3u);

    s.run.runUntil([&] { return !notes[0]->gameObject().activeSelf(); }, 100);
    EXPECT_EQ(s.state().comboCount.comboCountNumber, 0);
    EXPECT_TRUE(notes[1]->gameObject().activeSelf()) << "the stage goes on";
    EXPECT_FLOAT_EQ(s.spawner().switchSceneDelay, 1.0f);

    // The player's first hit makes the move chain; a miss now cancels what is left of the stage.
    s.player->moveState = MoveStates::CHAIN;
    s.run.runUntil([&] { return !notes[1]->gameObject().activeSelf(); }, 100);
    const double cancelled = s.engine->time().time();
    EXPECT_FALSE(notes[2]->gameObject().activeSelf()) << "vanished unjudged";
    // The perfect tap gives 2 and each of the two misses takes 3, which makes -4. Judging the
    // cancelled note as a third miss would give -7.
    EXPECT_EQ(s.state().battleTurnHandler.currCrimsonGauge, 2 - 3 - 3);
    EXPECT_EQ(missEffects(s), 3) << "the two misses, and one where the cancelled note was";
    EXPECT_FLOAT_EQ(s.spawner().switchSceneDelay, 1.5f) << "and it stays longer for the rest of the battle";
    // The return has to fall between 1.4 and 1.55 s after the cancel, which fits the longer delay
    // of 1.5 s and excludes the ordinary 1.0 s.
    s.run.runUntil([&] { return s.engine->time().time() >= cancelled + 1.4; }, 200);
    EXPECT_FALSE(s.triggered("Return"));
    s.run.runUntil([&] { return s.engine->time().time() >= cancelled + 1.55; }, 200);
    EXPECT_TRUE(s.triggered("Return"));
}

// The first tap only meets the minimum and leaves the streak at 3. The second is this stage's
// first combo note, yet the text shows 3 + 1 = 4 because the streak outlives the stage.
TEST(NoteHandler, TheStreakCarriesIntoTheNextStageUntilAMiss) {
    OneNote t(1, 1);
    StageFixture& s = t.s;
    s.state().comboCount.comboCountNumber = 3; // a missless earlier stage
    s.tapAtAge(*t.note, 0.5);
    s.tapAtAge(*s.nextNote(), 0.5);
    EXPECT_EQ(s.comboText(), "x 4");
}

} // namespace
} // namespace game
