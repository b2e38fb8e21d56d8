#pragma once

#include "combat/EnemyStatModifier.h"
#include "engine/Math.h"
#include "world/DestinationLevelIndex.h"

#include <string>
#include <vector>

namespace game {

// One node of a level's map as authored: where it sits, its encounter and its story.
struct CampaignNode {
    std::string name;      // unique across the map
    engine::Vec2 position; // on the level's map, canvas pixels from the centre
    std::vector<EnemyStatModifier> enemies;
    int battleSongId = 1;
    bool playSongInstantly = false;
    bool unlocked = false; // a new game's flag
    bool bossBattle = false;
    // Cutscene names (files of Cutscenes/); empty for none.
    std::string cutsceneBefore;
    std::string cutsceneAfter;
    // The picture behind the cutscene before the battle; empty keeps the cutscene's own.
    std::string cutsceneBackground;
};

// One level: a region of the world with its own map, map song, battlefield and lights.
struct CampaignLevel {
    std::string file; // where it was read from, for diagnostics: "Levels/willowmere-vale.json"
    std::string levelName;
    int mapSong = 4;
    std::string mapBackground; // sprite behind the level's map
    std::string nodeSprite;    // an open node's picture
    std::string lockedNodeSprite;
    std::string bossNodeSprite;
    std::string lockedBossNodeSprite;
    std::string battleBackground;
    // The battle's two lights.
    engine::Color lighting1;
    engine::Color lighting2;
    engine::Vec2 overviewPosition; // the level's place on the world overview
    std::string overviewBadge;     // its emblem there
    std::vector<CampaignNode> nodes;
};

// The map's day and night colours, laid over the map.
struct DayNightLook {
    engine::Color dayColour{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color duskColour{1.0f, 0.6f, 0.35f, 0.25f};
    engine::Color nightColour{0.1f, 0.12f, 0.35f, 0.5f};
    engine::Color dawnColour{1.0f, 0.7f, 0.75f, 0.2f};
    float dayNightCycleDuration = 30.0f;
};

// The whole world: the overview and its levels in the order they are played.
struct Campaign {
    std::string worldTitle;
    int overviewSong = 12;
    std::string overviewBackground;
    DestinationLevelIndex startingDestination;
    float transitionTime = 1.0f; // the map's screen fade, seconds
    DayNightLook dayNight;
    std::vector<CampaignLevel> levels;
};

} // namespace game
