#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace game {

// Turns a beat map (one hit time in seconds per line) into numbers.
//
// Lines are cut at line feeds only; a carriage return left at a line's end is white space. Numbers
// are read the same on every device: '.' is the decimal separator, ',' groups digits ("1,024.5"),
// a leading sign and an exponent are allowed, white space around the number is ignored.
class BeatMapReader {
public:
    // Every piece between line feeds, empty pieces included.
    static std::vector<std::string_view> cutLines(std::string_view text);
    // The hit time on one line, or nothing when the line holds anything but one decimal number.
    static std::optional<float> parseHitTime(std::string_view line);
    // Stores the first list.size() lines into list. Stops at the first missing or bad line, keeping
    // what was stored before it, and reports it under `source` (the file and the field).
    static bool readInto(std::string_view text, std::vector<float>& list, engine::Log& log,
                         const std::string& source);
};

} // namespace game
