#include "engine/Printable.h"

#include <gtest/gtest.h>

namespace {

TEST(Printable, KeepsTextAndMasksWhatCouldBreakALineOrATerminal) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Slash", "Slash"},
        {"caf\xc3\xa9", "caf\xc3\xa9"}, // well-formed UTF-8 stays
        {"a\nb\rc\td", "a?b?c?d"},      // C0 controls
        {"\x1b[2J\x7f", "?[2J?"},       // escape and DEL
        {"x\xc2\x9b"
         "31m",
         "x?31m"},                         // C1 control sequence introducer
        {"\xff\xc3", "??"},                // not UTF-8, and a sequence cut short
        {"\xc0\xaf\xed\xa0\x80", "?????"}, // overlong form, surrogate: each byte masked
        {std::string("nul\0byte", 8), "nul?byte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::printable(c.in), c.out) << c.in;
}

TEST(Printable, CutsLongTextBetweenCharacters) {
    EXPECT_EQ(engine::printable(std::string(60, 'a')), std::string(60, 'a'));
    EXPECT_EQ(engine::printable(std::string(61, 'a')), std::string(60, 'a') + "...");
    // Three two-byte characters cut after two: never half a character.
    EXPECT_EQ(engine::printable("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
}

} // namespace
