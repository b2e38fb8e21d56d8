#pragma once

#include <string>

namespace game {

// A text resource attached to a scene object, such as a song's beat map: where it came from (for
// diagnostics) and what it says.
struct TextAsset {
    std::string name;
    std::string text;
};

} // namespace game
