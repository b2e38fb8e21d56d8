/*
 * Builds the whole campaign from the overview file and the level files it names, or yields
 * nothing. load reads and checks the overview first, then passes each level name to loadLevel,
 * which has readNode fill in the nodes one by one. What no single file can show is checked last in
 * load: that node names are unique across levels and that the starting destination exists. Within
 * a file, reading goes on past a bad field and the reader's ok() is asked at the end, so one run
 * can report several faults.
 */
#include "world/CampaignContent.h"

#include "combat/Encounter.h"
#include "combat/RecordReader.h"
#include "engine/Engine.h"

#include <set>

namespace game {

namespace {

// Returns no result of its own: a fault is noted in the reader shared with loadLevel, whose final
// ok() check then rejects the whole level.
void readNode(engine::Engine& engine, RecordReader& r, const RecordReader::Object& o, CampaignNode& node) {
    r.read(o, "name", node.name);
    r.require(o, "name", !node.name.empty(), "must not be empty");
    r.read(o, "x", node.position.x);
    r.read(o, "y", node.position.y);
    Encounter::readEnemies(engine, r, o, "enemies", node.enemies);
    r.read(o, "battleSongId", node.battleSongId);
    r.require(o, "battleSongId", node.battleSongId >= 0, "must not be negative");
    r.read(o, "playSongInstantly", node.playSongInstantly);
    r.read(o, "unlocked", node.unlocked);
    r.read(o, "bossBattle", node.bossBattle);
    // These three may be left out of the file; the strings then stay empty, which stands for no
    // cutscene or no replacement picture.
    r.readIfPresent(o, "cutsceneBefore", node.cutsceneBefore);
    r.readIfPresent(o, "cutsceneAfter", node.cutsceneAfter);
    r.readIfPresent(o, "cutsceneBackground", node.cutsceneBackground);
    // Has to follow the last read of this object, or fields still to be read would count as
    // unread.
    r.warnUnread(o);
}

} // namespace

// The result has no extension, as the resources expect: "willowmere-vale" becomes
// "Levels/willowmere-vale". The ".json" is added separately for messages.
std::string CampaignContent::levelPath(std::string_view name) {
    return std::string(levelFolder) + std::string(name);
}

std::optional<CampaignLevel> CampaignContent::loadLevel(engine::Engine& engine, std::string_view name) {
    const std::string path = levelPath(name);
    const nlohmann::json* document = engine.resources().json(path);
    if (!document)
        return std::nullopt;
    RecordReader r(path + ".json", engine.log());
    const auto root = r.root(*document);
    if (!root)
        return std::nullopt;
    CampaignLevel level;
    level.file = path + ".json";
    r.read(*root, "levelName", level.levelName);
    r.read(*root, "mapSong", level.mapSong);
    r.require(*root, "mapSong", level.mapSong >= 0, "must not be negative");
    r.read(*root, "mapBackground", level.mapBackground);
    r.read(*root, "nodeSprite", level.nodeSprite);
    r.read(*root, "lockedNodeSprite", level.lockedNodeSprite);
    r.read(*root, "bossNodeSprite", level.bossNodeSprite);
    r.read(*root, "lockedBossNodeSprite", level.lockedBossNodeSprite);
    r.read(*root, "battleBackground", level.battleBackground);
    r.read(*root, "lighting1", level.lighting1);
    r.read(*root, "lighting2", level.lighting2);
    r.read(*root, "overviewX", level.overviewPosition.x);
    r.read(*root, "overviewY", level.overviewPosition.y);
    r.read(*root, "overviewBadge", level.overviewBadge);
    if (const auto nodes = r.objects(*root, "nodes")) {
        r.require(*root, "nodes", !nodes->empty(), "must hold at least one node");
        // Each node is added first and filled in place. The reference is used for that one call
        // only, so the vector may move its nodes when it grows.
        for (const RecordReader::Object& node : *nodes)
            readNode(engine, r, node, level.nodes.emplace_back());
    }
    r.warnUnread(*root);
    if (!r.ok())
        return std::nullopt;
    return level;
}

std::optional<Campaign> CampaignContent::load(engine::Engine& engine) {
    const nlohmann::json* document = engine.resources().json(overviewPath);
    if (!document)
        return std::nullopt;
    RecordReader r(std::string(overviewPath) + ".json", engine.log());
    const auto root = r.root(*document);
    if (!root)
        return std::nullopt;
    Campaign campaign;
    r.read(*root, "worldTitle", campaign.worldTitle);
    r.read(*root, "overviewSong", campaign.overviewSong);
    r.read(*root, "overviewBackground", campaign.overviewBackground);
    // Only read at this point; whether the node exists can't be told until all levels are loaded.
    if (const auto start = r.child(*root, "startingDestination")) {
        r.read(*start, "levelId", campaign.startingDestination.levelId);
        r.read(*start, "nodeId", campaign.startingDestination.nodeId);
        r.warnUnread(*start);
    }
    r.read(*root, "transitionTime", campaign.transitionTime);
    // Opening a level waits the fade less the music's own switch time.
    r.require(*root, "transitionTime", campaign.transitionTime >= 0.7f, "must be at least 0.7 seconds");
    if (const auto cycle = r.child(*root, "dayNight")) {
        DayNightLook& look = campaign.dayNight;
        r.read(*cycle, "dayColour", look.dayColour);
        r.read(*cycle, "duskColour", look.duskColour);
        r.read(*cycle, "nightColour", look.nightColour);
        r.read(*cycle, "dawnColour", look.dawnColour);
        r.read(*cycle, "dayNightCycleDuration", look.dayNightCycleDuration);
        r.require(*cycle, "dayNightCycleDuration", look.dayNightCycleDuration > 0.0f, "must be above 0");
        r.warnUnread(*cycle);
    }
    std::vector<std::string> levelNames;
    r.read(*root, "levels", levelNames);
    r.require(*root, "levels", !levelNames.empty(), "must name at least one level");
    r.warnUnread(*root);
    // A faulty overview stops the load here, before any level file is opened.
    if (!r.ok())
        return std::nullopt;

    // Declared outside the loop so that it spans all levels: a name used in the first level and
    // again in the third is caught too.
    std::set<std::string, std::less<>> nodeNames;
    for (size_t i = 0; i < levelNames.size(); ++i) {
        // The first level that fails ends the load, so faults in later levels show up only once
        // this one is mended.
        auto level = loadLevel(engine, levelNames[i]);
        if (!level)
            return std::nullopt;
        // insert gives false in second when the name is already in the set. The message counts
        // from 0, so a repeat in a level's second node is reported as nodes[1].
        for (size_t j = 0; j < level->nodes.size(); ++j)
            if (!nodeNames.insert(level->nodes[j].name).second) {
                // A node is found again by its name when its battle starts.
                engine.log().error(levelPath(levelNames[i]) + ".json: field \"nodes[" + std::to_string(j) +
                                   "].name\" repeats \"" + level->nodes[j].name +
                                   "\", already used on the map");
                return std::nullopt;
            }
        // Levels are added in the order of the list, so a level's place in "levels" is its
        // levelId.
        campaign.levels.push_back(std::move(*level));
    }
    const DestinationLevelIndex& start = campaign.startingDestination;
    // The order of the tests matters: levelId is checked against both ends before it is used as an
    // index. With three levels, a levelId of 3 fails at the second test and levels[3] is never
    // touched. The casts keep the comparisons signed.
    const bool startExists = start.levelId >= 0 && start.levelId < static_cast<int>(campaign.levels.size()) &&
                             start.nodeId >= 0 &&
                             start.nodeId < static_cast<int>(campaign.levels[start.levelId].nodes.size());
    if (!startExists) {
        engine.log().error(std::string(overviewPath) +
                           ".json: field \"startingDestination\" names no node of the campaign");
        return std::nullopt;
    }
    return campaign;
}

} // namespace game
