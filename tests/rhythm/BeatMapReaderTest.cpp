/*
 * Pins down how beat map text becomes hit times, from the smallest step up: one line to a number,
 * a text to lines, and a text to a list of fixed length. The list's length, not the text's,
 * decides how many lines are read. The steps depend on each other: cutting leaves carriage returns
 * in place because parsing ignores them as white space.
 */
#include "rhythm/BeatMapReader.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

// Values are compared for equality, not nearness, so a result one rounding step off fails. No
// value at all, rather than zero, marks a line that is not a number.
TEST(BeatMapReader, ReadsOneDecimalNumberPerLineTheSameEverywhere) {
    struct Case {
        const char* line;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"1.25", 1.25f},
        {"  2.5\t", 2.5f},
        {"3.75\r", 3.75f},   // the carriage return of a CRLF line
        {"\v\f 4 \r", 4.0f}, // every white space character from 9 to 13
        {"+0.5", 0.5f},
        {"-0.5", -0.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1,024.5", 1024.5f}, // digit groups
        {"1,5", 15.0f},       // a comma never decimates
        {"1.5e2", 150.0f},
        {"2E-1", 0.2f},
        {"1e+1", 10.0f},
        {"0.1", 0.1f}, // rounded once, to the nearest float
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5s", std::nullopt},
        {"1.5 2", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.5,0", std::nullopt}, // no groups after the decimal point
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"1e999", std::nullopt}, // beyond single precision
    };
    for (const Case& c : cases) {
        // Names the line in a failure, since all the cases share one assertion.
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        EXPECT_EQ(BeatMapReader::parseHitTime(c.line), c.value);
    }
}

TEST(BeatMapReader, CutsAtLineFeedsOnly) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(BeatMapReader::cutLines("1\n2\n"), (Lines{"1", "2", ""}));
    EXPECT_EQ(BeatMapReader::cutLines("1\r\n2"), (Lines{"1\r", "2"}));
    EXPECT_EQ(BeatMapReader::cutLines("1\r2"), (Lines{"1\r2"}));
    EXPECT_EQ(BeatMapReader::cutLines(""), (Lines{""}));
}

TEST(BeatMapReader, ReadsExactlyAsManyLinesAsTheListIsLong) {
    struct Case {
        const char* name;
        std::string text;
        size_t length;
        bool ok;
        std::vector<float> values; // the list afterwards; it starts as -1s
        const char* logged = "";
    };
    const Case cases[] = {
        {"line feeds", "1.25\n2.5\n3.75\n", 3, true, {1.25f, 2.5f, 3.75f}},
        {"carriage returns", "1.25\r\n2.5\r\n3.75\r\n", 3, true, {1.25f, 2.5f, 3.75f}},
        {"no final line feed", "1.25\n2.5\n3.75", 3, true, {1.25f, 2.5f, 3.75f}},
        {"extra lines never parsed", "1\n2\nnot a number\n\n", 2, true, {1.0f, 2.0f}},
        {"bad line keeps what came before",
         "1\nx\n3\n",
         3,
         false,
         {1.0f, -1.0f, -1.0f},
         "line 2 is not a hit time: \"x\""},
        {"an empty line is bad", "1\n\n3\n", 3, false, {1.0f, -1.0f, -1.0f}, "line 2"},
        {"too few lines", "1\n2", 3, false, {1.0f, 2.0f, -1.0f}, "line 3 is missing"},
        {"trailing line feed is one line too few",
         "1\n2\n",
         4,
         false,
         {1.0f, 2.0f, -1.0f, -1.0f},
         "line 3 is not a hit time"},
        {"empty list reads nothing", "", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log log;
        // None of the texts contains -1, so a -1 left in the list marks a slot that was never
        // written.
        std::vector<float> list(c.length, -1.0f);
        EXPECT_EQ(BeatMapReader::readInto(c.text, list, log, "Songs/map.txt"), c.ok);
        EXPECT_EQ(list, c.values);
        // Success must leave the log empty; failure must name both the file and the line, counted
        // from 1.
        if (c.ok) {
            EXPECT_TRUE(log.entries().empty());
        } else {
            EXPECT_TRUE(log.contains("Songs/map.txt")) << "the file is named";
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

} // namespace
} // namespace game
