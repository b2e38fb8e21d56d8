#include "combat/DefaultFormat.h"

#include <algorithm>
#include <cstdio>

namespace game {

std::string defaultFormat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text(buffer);
    // Very small and very large values keep the exponent, written with a capital E.
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text == "-0" ? "0" : text;
}

} // namespace game
