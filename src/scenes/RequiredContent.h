#pragma once

#include <string>
#include <vector>

namespace game {

// A content file that a scene or a template cannot do without: without it the game starts but
// cannot be played (a unit without its figure's animations never finishes a turn).
struct RequiredFile {
    std::string path;     // "Animations/Enemy.json"
    std::string neededBy; // "every enemy unit", for the report
};

// Every such file. A scene's builder that loads a file of its own adds one line here.
const std::vector<RequiredFile>& requiredContent();

} // namespace game
