#pragma once

#include "world/Campaign.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// Reads the campaign from content/Levels.
//
// Levels/overview.json: "worldTitle", "overviewSong", "overviewBackground", "startingDestination"
//   ({"levelId", "nodeId"}), "transitionTime", "dayNight" ("dayColour", "duskColour", "nightColour",
//   "dawnColour" as "#rrggbbaa", "dayNightCycleDuration" seconds), and "levels": the level files in
//   playing order, by name (files of Levels/).
// Levels/<level>.json: "levelName", "mapSong", "mapBackground", "nodeSprite", "lockedNodeSprite",
//   "bossNodeSprite", "lockedBossNodeSprite", "battleBackground", "lighting1", "lighting2", "overviewX",
//   "overviewY", "overviewBadge", and "nodes" in unlocking order, each with "name", "x", "y", "enemies" (as
//   in an encounter), "battleSongId", "playSongInstantly", "unlocked", "bossBattle", and optionally
//   "cutsceneBefore", "cutsceneAfter", "cutsceneBackground".
//
// A missing or broken file yields nothing, after a diagnostic naming the file and the field.
class CampaignContent {
public:
    static constexpr std::string_view overviewPath = "Levels/overview";
    static constexpr std::string_view levelFolder = "Levels/";

    static std::string levelPath(std::string_view name);

    static std::optional<Campaign> load(engine::Engine& engine);
    static std::optional<CampaignLevel> loadLevel(engine::Engine& engine, std::string_view name);
};

} // namespace game
