#pragma once

#include <string>

namespace game {

// A number as the battle screen writes it: at most seven significant digits, no trailing zeros and no
// decimal point for a whole number (1.5 is "1.5", 1 is "1", 2/3 is "0.6666667").
std::string defaultFormat(float value);

} // namespace game
