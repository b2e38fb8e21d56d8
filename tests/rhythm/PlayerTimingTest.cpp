#include "RhythmStageFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using test::StageFixture;

// A playing song and an open stage whose first note is on screen.
struct OneNote {
    StageFixture s;
    NoteHandler* note = nullptr;
    explicit OneNote(int notes = 1) {
        s.playSongUntil(0.01);
        s.open(notes, 0);
        note = s.nextNote();
    }
};

TEST(AudioOffset, MovesTheJudgedAgeOfATapByExactlyItsValue) {
    struct Case {
        int offsetMs;
        double tapAge;
        bool perfect;
    };
    // Perfect from 0.375 to 0.625 s of judged age: each offset moves both edges by its own value.
    const Case cases[] = {
        {0, 0.374, false},   {0, 0.376, true},   {0, 0.624, true},   {0, 0.626, false},
        {80, 0.454, false},  {80, 0.456, true},  {80, 0.704, true},  {80, 0.706, false},
        {-60, 0.314, false}, {-60, 0.316, true}, {-60, 0.564, true}, {-60, 0.566, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offsetMs << " ms, tap at age " << c.tapAge);
        OneNote t;
        ASSERT_NE(t.note, nullptr);
        t.s.state().settings.audioOffsetMs = c.offsetMs;
        t.s.tapAtAge(*t.note, c.tapAge);
        EXPECT_EQ(t.s.player->perfectInput, c.perfect);
        EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, c.perfect ? 2 : 1) << "judged, not missed";
    }
}

TEST(AudioOffset, DoesNotMoveWhenANoteIsShownOrMissed) {
    OneNote plain;
    OneNote shifted;
    shifted.s.state().settings.audioOffsetMs = 120;
    ASSERT_NE(plain.note, nullptr);
    ASSERT_NE(shifted.note, nullptr);
    EXPECT_DOUBLE_EQ(plain.note->shownAt(), shifted.note->shownAt());
    plain.s.run.runSeconds(1.05);
    shifted.s.run.runSeconds(1.05);
    EXPECT_FALSE(shifted.note->gameObject().activeSelf());
    EXPECT_EQ(shifted.s.state().battleTurnHandler.currCrimsonGauge,
              plain.s.state().battleTurnHandler.currCrimsonGauge);
}

TEST(Pause, APauseInTheMiddleOfAStageJudgesNoNoteAsMissed) {
    OneNote t(3);
    ASSERT_NE(t.note, nullptr);
    t.s.run.runSeconds(0.2);
    const double gameTime = t.s.engine->time().time();
    const double songTime = t.s.song().time();
    const float age = t.note->timer;

    t.s.engine->setPaused(true);
    t.s.run.runFrames(600); // the window is away for ten seconds
    EXPECT_EQ(t.s.engine->time().time(), gameTime);
    EXPECT_EQ(t.s.song().time(), songTime);
    EXPECT_EQ(t.note->timer, age);
    EXPECT_TRUE(t.note->gameObject().activeSelf());
    EXPECT_FALSE(t.s.labelShown("Miss Text"));

    t.s.engine->setPaused(false);
    t.s.run.runFrames(1);
    EXPECT_EQ(t.s.engine->time().time(), gameTime) << "the pause took no game time";
    EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, 0);
    // The note is still there, at the age it had, and a tap on its beat is perfect.
    t.s.tapAtAge(*t.note, 0.5);
    EXPECT_TRUE(t.s.player->perfectInput);
    EXPECT_EQ(t.s.state().battleTurnHandler.currCrimsonGauge, 2);
    EXPECT_FALSE(t.s.labelShown("Miss Text"));
}

} // namespace
} // namespace game
