/*
 * Runs one table of strings through parseFloat and parseDouble and compares each result with an
 * expected optional, where an empty one means the text was refused. Each row gives the answer for
 * both widths side by side, since the same text can be fine as a double and out of range as a
 * float. sameNumber does the comparing, and the loop at the end hands it both results for every
 * row.
 */
#include "engine/DecimalNumber.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::parseDouble;
using engine::parseFloat;

// Default construction leaves these empty, which is the expected result both for malformed text
// and for a value the type cannot hold.
constexpr std::optional<float> kNoFloat;
constexpr std::optional<double> kNoDouble;

// Same value and same sign of zero, or both refused.
template <class T>::testing::AssertionResult sameNumber(std::optional<T> got, std::optional<T> want) {
    // The first test settles the case where just one side holds a number, so both dereferences
    // below are reached only when both do. Zero and minus zero compare equal with !=, hence the
    // sign check: without it "-0" read as plain 0 would pass.
    if (got.has_value() != want.has_value() ||
        (got && (*got != *want || std::signbit(*got) != std::signbit(*want))))
        return ::testing::AssertionFailure() << "got " << (got ? std::to_string(*got) : "nothing")
                                             << ", want " << (want ? std::to_string(*want) : "nothing");
    return ::testing::AssertionSuccess();
}

TEST(DecimalNumber, ReadsTheGrammarAndRoundsToNearest) {
    struct Case {
        const char* text;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
    };
    const float maxFloat = std::numeric_limits<float>::max();
    const double maxDouble = std::numeric_limits<double>::max();
    // The float column is rounded from the text itself, not from the double. For
    // 16777217.000000001 the nearest double is 16777217 exactly, a tie that would then go down to
    // 16777216, while the text is just past the half and must give 16777218. A non-zero number too
    // small for the type is refused and not turned into zero, unlike "0e999999999", whose digits
    // are zero.
    const Case cases[] = {
        // The forms a beat map or a number of seconds is written in.
        {"0", 0.0f, 0.0},
        {"-0", -0.0f, -0.0},
        {"12.5", 12.5f, 12.5},
        {"-3.75", -3.75f, -3.75},
        {".5", 0.5f, 0.5},
        {"5.", 5.0f, 5.0},
        {"007.50", 7.5f, 7.5},
        {"1e3", 1000.0f, 1000.0},
        {"1E+3", 1000.0f, 1000.0},
        {"2.5e-3", 0x1.47ae14p-9f, 0x1.47ae147ae147bp-9},
        {"0.1", 0x1.99999ap-4f, 0x1.999999999999ap-4},
        {"123.456", 0x1.edd2f2p+6f, 0x1.edd2f1a9fbe77p+6},
        {"0e999999999", 0.0f, 0.0},
        // Exact halves go to the even neighbour; anything past the half goes up.
        {"16777217", 16777216.0f, 16777217.0},
        {"16777219", 16777220.0f, 16777219.0},
        {"16777217.000000001", 16777218.0f, 16777217.000000001},
        {"9007199254740993", 9007199254740992.0f, 9007199254740992.0},
        {"9007199254740993.0000000000000000001", 9007199254740992.0f, 9007199254740994.0},
        // Far more digits than fit in any machine word.
        {"0.1000000000000000055511151231257827021181583404541015625", 0x1.99999ap-4f, 0x1.999999999999ap-4},
        // The edges of each type's range.
        {"3.4028234663852886e38", maxFloat, 3.4028234663852886e38},
        {"3.4028236e38", kNoFloat, 0x1.ffffff514a7bcp+127},
        {"1.7976931348623158e308", kNoFloat, maxDouble},
        {"1.7976931348623159e308", kNoFloat, kNoDouble},
        {"1e-40", 0x1.16c2p-133f, 1e-40},
        {"1.4e-45", std::numeric_limits<float>::denorm_min(), 1.4e-45},
        {"4.9406564584124654e-324", kNoFloat, std::numeric_limits<double>::denorm_min()},
        {"1e-400", kNoFloat, kNoDouble},
        {"1e999999999", kNoFloat, kNoDouble},
        // Not numbers here, whatever a locale or another reader would make of them.
        {"", kNoFloat, kNoDouble},
        {"-", kNoFloat, kNoDouble},
        {".", kNoFloat, kNoDouble},
        {"+1", kNoFloat, kNoDouble},
        {"--1", kNoFloat, kNoDouble},
        {" 1", kNoFloat, kNoDouble},
        {"1 ", kNoFloat, kNoDouble},
        {"1,5", kNoFloat, kNoDouble},
        {"1.2.3", kNoFloat, kNoDouble},
        {"1e", kNoFloat, kNoDouble},
        {"1e+", kNoFloat, kNoDouble},
        {"e5", kNoFloat, kNoDouble},
        {"0x1p3", kNoFloat, kNoDouble},
        {"inf", kNoFloat, kNoDouble},
        {"nan", kNoFloat, kNoDouble},
    };
    // EXPECT lets the remaining rows run after a failure, and the quoted text in the message tells
    // which row and which width went wrong.
    for (const Case& c : cases) {
        EXPECT_TRUE(sameNumber(parseFloat(c.text), c.asFloat)) << "float from \"" << c.text << "\"";
        EXPECT_TRUE(sameNumber(parseDouble(c.text), c.asDouble)) << "double from \"" << c.text << "\"";
    }
}

} // namespace
