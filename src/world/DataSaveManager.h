#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// Writes the carried state and the world map's progress to the save file in the data directory, and
// reads them back for Continue. No instances.
class DataSaveManager {
public:
    static constexpr std::string_view saveFile = "playerdata.plk";

    // Replaces the save file atomically: a crash mid-save leaves the old file or the new one.
    static void SaveData(engine::Engine& engine);
    // Reads the save file into the carried state, which must be set up, and the world map's progress.
    // No file changes nothing; a damaged or foreign file is reported and changes nothing either.
    static void LoadData(engine::Engine& engine);
};

} // namespace game
