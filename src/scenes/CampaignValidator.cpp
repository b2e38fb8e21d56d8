// The content validator's check of the campaign (content/Levels).
#include "engine/Engine.h"
#include "scenes/ContentValidator.h"
#include "world/CampaignContent.h"
#include "world/CutsceneContent.h"

#include <set>

namespace game {

void ContentValidator::checkLevels(const Files& files) {
    // Without a loaded campaign there is no list of played levels, so going on would report every
    // level file as unused.
    const auto campaign = CampaignContent::load(*engine_);
    if (!campaign)
        return;
    const std::string overview = std::string(CampaignContent::overviewPath) + ".json";
    // Song ids are passed as text, the form in which refer takes the names of sprites too.
    refer(overview, "overviewSong", Kind::Song, std::to_string(campaign->overviewSong));
    refer(overview, "overviewBackground", Kind::Sprite, campaign->overviewBackground);

    // Collects the files the campaign reaches, starting with the overview itself; the last loop
    // compares the folder's files with it.
    std::set<std::string, std::less<>> played{overview};
    for (const CampaignLevel& level : campaign->levels) {
        played.insert(level.file);
        refer(level.file, "mapSong", Kind::Song, std::to_string(level.mapSong));
        const std::pair<const char*, const std::string*> sprites[] = {
            {"mapBackground", &level.mapBackground},
            {"nodeSprite", &level.nodeSprite},
            {"lockedNodeSprite", &level.lockedNodeSprite},
            {"bossNodeSprite", &level.bossNodeSprite},
            {"lockedBossNodeSprite", &level.lockedBossNodeSprite},
            {"battleBackground", &level.battleBackground},
            {"overviewBadge", &level.overviewBadge}};
        for (const auto& [field, sprite] : sprites)
            refer(level.file, field, Kind::Sprite, *sprite);
        for (size_t j = 0; j < level.nodes.size(); ++j) {
            const CampaignNode& node = level.nodes[j];
            // Builds the field path from zero-based indices, so a wrong second enemy in a level's
            // first node is reported as nodes[0].enemies[1].enemyTemplate.
            const std::string at = "nodes[" + std::to_string(j) + "].";
            refer(level.file, at + "battleSongId", Kind::Song, std::to_string(node.battleSongId));
            refer(level.file, at + "cutsceneBackground", Kind::Sprite, node.cutsceneBackground);
            for (size_t e = 0; e < node.enemies.size(); ++e)
                if (!enemies().contains(node.enemies[e].enemyTemplate))
                    problem(level.file + ": field \"" + at + "enemies[" + std::to_string(e) +
                            "].enemyTemplate\" names \"" + node.enemies[e].enemyTemplate +
                            "\", which is not in the enemy list");
            // Both cutscene fields get the same test. An empty name means the node has no cutscene
            // there and is passed over; a name that is set must have its file among the engine's
            // resources.
            for (const auto& [field, name] : {std::pair{"cutsceneBefore", &node.cutsceneBefore},
                                              std::pair{"cutsceneAfter", &node.cutsceneAfter}}) {
                const std::string file = CutsceneContent::cutscenePath(*name) + ".json";
                if (!name->empty() && !engine_->resources().exists(file))
                    problem(level.file + ": field \"" + at + field + "\" names the cutscene \"" + *name +
                            "\", which has no file " + file);
            }
        }
    }
    // The reverse check: a file that exists but that neither is the overview nor belongs to a
    // loaded level would never be played, so it is reported as a problem.
    for (const std::string& path : files)
        if (!played.contains(path))
            problem(path + ": not part of the campaign; " + overview + " lists the levels that are played");
}

} // namespace game
