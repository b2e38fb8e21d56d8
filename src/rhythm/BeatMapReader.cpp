/*
 * Parses beat map text into a list of floats whose length the caller has already set. The text is
 * cut into line views, each line is checked and rebuilt as a plain number, and the engine's number
 * reader converts it. The first line that fails ends the reading with a logged error.
 */
#include "rhythm/BeatMapReader.h"

#include "engine/DecimalNumber.h"
#include "engine/Log.h"

namespace game {

namespace {
bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

// The pieces are views into the text, which must outlive them. "1\n2\n" gives "1", "2" and an
// empty piece; an empty text gives one empty piece.
std::vector<std::string_view> BeatMapReader::cutLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(begin));
            return lines;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

// The sign is kept aside and applied at the end: " -1,024.5 " is trimmed, rebuilt as "1024.5" and
// returned as -1024.5.
std::optional<float> BeatMapReader::parseHitTime(std::string_view line) {
    while (!line.empty() && isWhiteSpace(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isWhiteSpace(line.back()))
        line.remove_suffix(1);

    // Rebuilt without sign and digit-group separators, in the form the number reader takes.
    std::string number;
    size_t i = 0;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    bool wholeDigits = false;
    for (; i < line.size(); ++i) {
        if (isDigit(line[i])) {
            number += line[i];
            // A comma is skipped only after a digit, so ",5" is refused. Group sizes are not
            // checked: "1,2" reads as 12.
            wholeDigits = true;
        } else if (line[i] != ',' || !wholeDigits) {
            break;
        }
    }
    bool fractionDigits = false;
    if (i < line.size() && line[i] == '.') {
        number += line[i++];
        for (; i < line.size() && isDigit(line[i]); ++i) {
            number += line[i];
            fractionDigits = true;
        }
    }
    // Digits on one side of the point are enough to go on; an empty line, a lone sign or a lone
    // point is not a number.
    if (!wholeDigits && !fractionDigits)
        return std::nullopt;
    if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
        number += line[i++];
        if (i < line.size() && (line[i] == '+' || line[i] == '-'))
            number += line[i++];
        // An exponent mark must be followed by at least one digit, so "2e" and "2e+" are refused.
        if (i == line.size() || !isDigit(line[i]))
            return std::nullopt;
        for (; i < line.size() && isDigit(line[i]); ++i)
            number += line[i];
    }
    // Whatever is left over, such as a second number or a unit, makes the whole line invalid.
    if (i != line.size())
        return std::nullopt;

    const auto value = engine::parseFloat(number);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

bool BeatMapReader::readInto(std::string_view text, std::vector<float>& list, engine::Log& log,
                             const std::string& source) {
    const auto lines = cutLines(text);
    // The list's length decides how many lines are read; further lines are ignored. With three
    // times expected, "1\n2\n" fails on its empty third line as not a hit time, not as a missing
    // line.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= lines.size()) {
            log.error(source + ": has " + std::to_string(lines.size()) + " lines but " +
                      std::to_string(list.size()) + " hit times are expected; line " + std::to_string(i + 1) +
                      " is missing");
            return false;
        }
        const auto value = parseHitTime(lines[i]);
        if (!value) {
            log.error(source + ": line " + std::to_string(i + 1) + " is not a hit time: \"" +
                      std::string(lines[i]) + "\"");
            return false;
        }
        list[i] = *value;
    }
    return true;
}

} // namespace game
