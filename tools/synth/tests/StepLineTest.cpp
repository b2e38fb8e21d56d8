/*
 * Checks how parseStepLine splits a line of pattern text into steps, and how noteNumber turns a
 * note name into a pitch. Valid lines run as a parameterised test that compares every step with a
 * table entry. Broken lines must throw a ContentError giving the place and the column, whereas a
 * bad note name on its own just yields -1.
 */
#include "StepLine.h"

#include "ContentError.h"

#include <gtest/gtest.h>

namespace synth {
namespace {

using Kind = Step::Kind;

// All four vectors need one entry per step, rests and holds included: only the size of kinds is
// checked before the loop indexes the others.
struct LineCase {
    const char* line;
    std::vector<Kind> kinds;
    std::vector<std::vector<int>> pitches; // per step
    std::vector<float> velocities;         // per step
    std::vector<bool> beats;               // per step
};

class StepLineReads : public ::testing::TestWithParam<LineCase> {};

TEST_P(StepLineReads, EveryStep) {
    const LineCase& c = GetParam();
    const std::vector<Step> steps = parseStepLine(c.line, "test");
    // Bar lines and suffixes must not count as steps: "Xx.o|x" gives 5, and "G4^!" is a single
    // one.
    ASSERT_EQ(steps.size(), c.kinds.size()) << c.line;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, c.kinds[i]) << c.line << " step " << i;
        EXPECT_EQ(steps[i].pitches, c.pitches[i]) << c.line << " step " << i;
        EXPECT_FLOAT_EQ(steps[i].velocity, c.velocities[i]) << c.line << " step " << i;
        EXPECT_EQ(steps[i].beat, c.beats[i]) << c.line << " step " << i;
    }
}

constexpr Kind H = Kind::Hit, R = Kind::Rest, L = Kind::Hold;

// Rests and holds carry no pitches but still have the default velocity of 0.8. "^" raises a step
// to 1.0, "_" lowers it to 0.5 and "!" sets the beat flag. B#3 is 59 + 1 = 60, the same pitch as
// C4, and G9 is 127, the top MIDI note.
INSTANTIATE_TEST_SUITE_P(Lines, StepLineReads,
                         ::testing::Values(
                             // Drum hits packed without spaces, bar lines ignored, the three loudnesses.
                             LineCase{"Xx.o|x",
                                      {H, H, R, H, H},
                                      {{}, {}, {}, {}, {}},
                                      {1.0f, 0.8f, 0.8f, 0.5f, 0.8f},
                                      {false, false, false, false, false}},
                             // Notes with accidentals across octaves; holds and rests.
                             LineCase{"C4 - . F#3 Bb2 B#3",
                                      {H, L, R, H, H, H},
                                      {{60}, {}, {}, {54}, {46}, {60}},
                                      {0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f},
                                      {false, false, false, false, false, false}},
                             // A chord with a beat flag; suffixes combine in any order.
                             LineCase{"[A3 C4 E4]! - G4^! x_",
                                      {H, L, H, H},
                                      {{57, 60, 64}, {}, {67}, {}},
                                      {0.8f, 0.8f, 1.0f, 0.5f},
                                      {true, false, true, false}},
                             // Lowest and highest octaves.
                             LineCase{"C0 G9", {H, H}, {{12}, {127}}, {0.8f, 0.8f}, {false, false}}));

TEST(StepLine, BrokenLinesNameThePlaceAndColumn) {
    struct Broken {
        const char* line;
        const char* column;
    };
    // Columns count from 1, so the q in "x . q" is at 5. Where something is missing, the column is
    // the one just past the end: "C4 D" lacks an octave after 4 characters and reports 5, and the
    // unclosed "[C4 E4" reports 7.
    for (const Broken& b :
         {Broken{"x . q", "column 5"}, Broken{"C4 D", "column 5"}, Broken{"[C4 E4", "column 7"},
          Broken{"[]", "column 3"}, Broken{"[C4 x]", "column 5"}}) {
        try {
            parseStepLine(b.line, "song.json: parts.verse.lead");
            ADD_FAILURE() << b.line << " was accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("song.json: parts.verse.lead"), std::string::npos) << message;
            EXPECT_NE(message.find(b.column), std::string::npos) << message;
        }
    }
}

// A pitch is 12 * (octave + 1) plus the semitones above C: A4 is 60 + 9 = 69, and Eb5 is 72 + 4 -
// 1 = 75.
TEST(StepLine, NoteNames) {
    EXPECT_EQ(noteNumber("A4"), 69);
    EXPECT_EQ(noteNumber("Eb5"), 75);
    EXPECT_EQ(noteNumber("C#1"), 25);
    // The whole text has to be a letter, an optional accidental and one octave digit, so "C" is
    // too short and "C44" has a character left over.
    for (const char* bad : {"", "H4", "C", "C44", "Cx4", "4"})
        EXPECT_EQ(noteNumber(bad), -1) << bad;
}

} // namespace
} // namespace synth
