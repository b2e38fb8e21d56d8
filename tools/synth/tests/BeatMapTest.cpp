/*
 * Checks how beat times are drawn from a song and how they are written as text. Three tests start
 * from a fresh copy of one small song, change a few JSON values and pass it through
 * readSongPattern and beatTimes; refusals are judged by the text of the ContentError thrown. The
 * last test needs no song: it formats fixed times and parses them back.
 */
#include "BeatMap.h"

#include "ContentError.h"
#include "SongPattern.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace synth {
namespace {

// 120 BPM, four steps per beat: one step is 0.125 s, one bar 2 s. Beats fall from the second bar.
nlohmann::json beatSong() {
    return nlohmann::json::parse(R"({
      "tempo": 120,
      "instruments": {
        "kick":  { "voice": "kick" },
        "snare": { "voice": "snare" },
        "pluck": { "wave": "pluck" },
        "pad":   { "wave": "saw", "attack": 0.5 }
      },
      "parts": {
        "quiet": { "pad": "/16 [C3 E3 G3]" },
        "beat":  { "kick": "X!....... X!.......", "snare": "....X!... ....X!...", "pluck": "..C4!............." }
      },
      "sections": { "intro": { "bars": 1, "parts": ["quiet"] }, "groove": { "bars": 2, "parts": ["beat", "quiet"] } },
      "arrangement": ["intro", "groove"]
    })");
}

TEST(BeatMap, FollowsTheMarkedNotesAndMergesNotesStruckTogether) {
    nlohmann::json song = beatSong();
    song["parts"]["beat"]["kick"] = "X!....... X!.......";
    // Rim and kick now share steps 0 and 8, so without merging 2.0, 3.0, 4.0 and 5.0 would be
    // listed twice.
    song["parts"]["beat"]["pluck"] = "X!.......";
    song["instruments"]["pluck"] = {{"voice", "rim"}};
    const std::vector<double> beats = beatTimes(readSongPattern(song, "song.json"));
    // Kick and rim on steps 0 and 8 of each bar, snare on 4 and 12: one beat every half second.
    const std::vector<double> expected{2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5};
    // Exact comparison works because multiples of half a second have an exact binary form.
    EXPECT_EQ(beats, expected);
}

TEST(BeatMap, AnInstrumentCanMarkAllItsHits) {
    nlohmann::json song = beatSong();
    // Replacing the whole part drops the kick and pluck marks. The snare's x carries no !, so the
    // times come from the beats flag alone: step 4 is 0.5 s into a bar, hence 2.5.
    song["parts"]["beat"] = {{"snare", "....x.......x..."}};
    song["instruments"]["snare"]["beats"] = true;
    const std::vector<double> expected{2.5, 3.5, 4.5, 5.5};
    EXPECT_EQ(beatTimes(readSongPattern(song, "song.json")), expected);
}

TEST(BeatMap, RefusesBeatsThePlayerCannotHearOrReach) {
    struct Case {
        const char* what;
        const char* pointer;
        nlohmann::json value;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"a beat in the first second", "/parts/quiet/kick", "X!....... ........",
         "the beat at 0.0000 s (kick) comes before 1.0000 s"},
        {"two beats 0.125 s apart", "/parts/beat/kick", "X!X!...... ........",
         "the beat at 2.1250 s (kick) follows the previous beat after only 0.1250 s"},
        {"a beat on a slow pad", "/parts/beat/pad", "/16 C4!",
         "(pad) is on an instrument whose attack of 0.5000 s"},
        {"a beat on a ghost note", "/parts/beat/kick", "o!....... ........",
         "the beat at 2.0000 s (kick) is on a ghost note"},
        {"no beat at all", "/parts/beat", nlohmann::json::object({{"kick", "x"}}),
         "no note is marked as a beat"},
    };
    for (const Case& c : cases) {
        nlohmann::json song = beatSong();
        // The pointer adds a key where none exists, as for the kick in quiet; the fresh song keeps
        // one case's bad value out of the next.
        song[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            beatTimes(readSongPattern(song, "song.json"));
            // Reached only when nothing was thrown; ADD_FAILURE records it and lets the remaining
            // cases run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(BeatMap, OneTimePerLineEachEndingInALineFeed) {
    const std::vector<double> beats{2.0, 2.46875, 10.125, 101.33333};
    const std::string text = formatBeatMap(beats);
    EXPECT_EQ(text, "2.0000\n2.4688\n10.1250\n101.3333\n");
    // Read back the way the game reads it: cut at line feeds, one number per line.
    size_t start = 0;
    for (double beat : beats) {
        const size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        // Rounding to four decimals is off by at most 0.00005, within the 1e-4 allowed.
        EXPECT_NEAR(std::strtod(text.substr(start, end - start).c_str(), nullptr), beat, 1e-4);
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()); // the piece after the last line feed is empty
}

} // namespace
} // namespace synth
