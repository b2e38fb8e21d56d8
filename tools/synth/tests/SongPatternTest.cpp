/*
 * Checks how readSongPattern turns a JSON song into a Score of timed notes, and how it rejects a
 * broken one. Each reading starts from a fresh copy of the same small song, so a value changed for
 * one case cannot reach the next. One test pins the complete note list, one compares a swung
 * reading with a straight one, and the last changes single values and expects a ContentError that
 * names the spot.
 */
#include "SongPattern.h"

#include "ContentError.h"

#include <cmath>
#include <gtest/gtest.h>

namespace synth {
namespace {

// 120 BPM, two steps per beat: one step is 0.25 s, one bar of 4 beats is 2 s.
nlohmann::json smallSong() {
    // The expected times depend on the step counts in these lines. "X!..x" is 4 steps, because the
    // "!" belongs to the X before it, so it fits twice into a bar of 8 steps.
    return nlohmann::json::parse(R"({
      "tempo": 120, "stepsPerBeat": 2,
      "instruments": {
        "kick": { "voice": "kick" },
        "bass": { "wave": "saw", "gate": 0.5, "transpose": -12 },
        "harp": { "wave": "pluck", "arp": 2, "arpOrder": "down" }
      },
      "parts": {
        "beat":  { "kick": "X!..x" },
        "line":  { "bass": "C4 - - . E4 . . ." },
        "broken": { "harp": "/8 [C4 E4 G4]" }
      },
      "sections": {
        "a": { "bars": 1, "parts": ["beat", "line+2"] },
        "b": { "bars": 1, "parts": ["broken*0.5"] }
      },
      "arrangement": ["a", "b", "a"]
    })");
}

// For a drum hit, pitches is empty and length is just a filler 0.0 that the comparison skips.
struct Expected {
    double time;
    double length;
    std::vector<int> pitches;
    float velocity;
    bool beat;
};

TEST(SongPattern, PlacesEveryNoteOfTheArrangement) {
    const Score score = readSongPattern(smallSong(), "small.json");
    // Three sections of one 2 s bar each: the score lasts to the end of the final bar, not just to
    // its last note at 5.75 s.
    EXPECT_DOUBLE_EQ(score.length, 6.0);
    // Section a at 0 s and 4 s: the kick line repeats every 4 steps, the bass is held 3 steps,
    // gated to half, transposed +2 by its part and -12 by its instrument. Section b breaks the
    // chord downwards, one note every 2 steps, at half loudness.
    const std::vector<Expected> expected{
        {0.0, 0.0, {}, 1.0f, true},    {0.0, 0.375, {50}, 0.8f, false}, {0.75, 0.0, {}, 0.8f, false},
        {1.0, 0.0, {}, 1.0f, true},    {1.0, 0.125, {54}, 0.8f, false}, {1.75, 0.0, {}, 0.8f, false},
        {2.0, 0.5, {67}, 0.4f, false}, {2.5, 0.5, {64}, 0.4f, false},   {3.0, 0.5, {60}, 0.4f, false},
        {3.5, 0.5, {67}, 0.4f, false}, {4.0, 0.0, {}, 1.0f, true},      {4.0, 0.375, {50}, 0.8f, false},
        {4.75, 0.0, {}, 0.8f, false},  {5.0, 0.0, {}, 1.0f, true},      {5.0, 0.125, {54}, 0.8f, false},
        {5.75, 0.0, {}, 0.8f, false}};
    // Must stop the test on a mismatch, since the loop indexes both lists with the same i. Order
    // counts too: at 0 s the kick has to come before the bass.
    ASSERT_EQ(score.notes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const NoteEvent& n = score.notes[i];
        const Expected& e = expected[i];
        EXPECT_DOUBLE_EQ(n.time, e.time) << "note " << i;
        if (!e.pitches.empty()) {
            EXPECT_DOUBLE_EQ(n.length, e.length) << "note " << i;
        }
        EXPECT_EQ(n.pitches, e.pitches) << "note " << i;
        EXPECT_FLOAT_EQ(n.velocity, e.velocity) << "note " << i;
        EXPECT_EQ(n.beat, e.beat) << "note " << i;
    }
}

TEST(SongPattern, SwingDelaysOnlyTheOffSteps) {
    const Score straight = readSongPattern(smallSong(), "small.json");
    nlohmann::json song = smallSong();
    song["swing"] = 0.2;
    const Score swung = readSongPattern(song, "small.json");
    ASSERT_EQ(swung.notes.size(), straight.notes.size());
    for (size_t i = 0; i < swung.notes.size(); ++i) {
        // Gets the step number back from the straight time. 0.75 / 0.25 = 3 is odd, so that hit
        // moves by 0.2 * 0.25 = 0.05 s to 0.8 s; a note at 1.0 s is on step 4 and stays.
        const double step = straight.notes[i].time / 0.25;
        const bool offStep = static_cast<long>(std::lround(step)) % 2 == 1;
        EXPECT_NEAR(swung.notes[i].time - straight.notes[i].time, offStep ? 0.05 : 0.0, 1e-9) << "note " << i;
    }
}

TEST(SongPattern, BrokenPatternsNameTheField) {
    struct Case {
        const char* pointer; // JSON pointer of the value to replace
        nlohmann::json value;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"/instruments/bass/attack", "slow", "instruments.bass.attack: expected a number"},
        {"/instruments/bass/atack", 0.1, "instruments.bass.atack: unknown field"},
        {"/instruments/bass/wave", "saww", "instruments.bass.wave: \"saww\" is not one of"},
        {"/tempo", 500, "tempo: 500 is outside"},
        {"/parts/beat/cowbell", "x", "parts.beat.cowbell: no instrument of that name"},
        {"/parts/beat/kick", "x..", "part \"beat\" line kick has 3 steps"},
        {"/sections/a/parts/1", "lead", "no part named \"lead\""},
        {"/sections/a/parts/1", "line+two", "\"line+two\" is not a part name"},
        {"/arrangement/1", "c", "arrangement: \"c\" is not a section"},
        {"/parts/line/bass", "C4 H4", "unknown step 'H'"},
        {"/room/size", 2, "room.size: 2 is outside"},
        {"/room/depth", 0.5, "room.depth: unknown field"},
    };
    for (const Case& c : cases) {
        nlohmann::json song = smallSong();
        // Indexing by pointer creates what is not there yet, so "/room/size" adds a whole room
        // object and "/instruments/bass/atack" an extra field, while "/arrangement/1" overwrites
        // "b".
        song[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            readSongPattern(song, "small.json");
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the file
            // name has to open the message.
            EXPECT_EQ(message.rfind("small.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace synth
