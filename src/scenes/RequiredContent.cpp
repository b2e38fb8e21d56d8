/*
 * Gives one fixed list of content files, pairing each path with a description of what needs it.
 * Paths come from the constants of the code that loads them where one is used here, so a renamed
 * file follows along.
 */
#include "scenes/RequiredContent.h"

#include "combat/UnitContent.h"
#include "rhythm/SongListReader.h"
#include "scenes/CombatTestTuning.h"
#include "scenes/RhythmStageTuning.h"
#include "scenes/TitleTuning.h"
#include "world/CampaignContent.h"

namespace game {

namespace {

// For path constants kept without an extension. kSongListPath and the literal paths go into the
// list unchanged.
std::string json(std::string_view path) {
    return std::string(path) + ".json";
}

} // namespace

const std::vector<RequiredFile>& requiredContent() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<RequiredFile> files{
        {"Animations/Fade.json", "the screen fade of every scene"},
        {SongListReader::kSongListPath, "the music manager"},
        {json(scenes::CombatTestTuning::kPath), "the battle scene \"CombatTest\""},
        {json(RhythmStageTuning::kPath), "the rhythm stage"},
        {json(UnitContent::playerPath), "the player unit"},
        {"Animations/Player.json", "the player unit"},
        {json(UnitContent::enemyIndex), "the enemy units"},
        {"Animations/Enemy.json", "every enemy unit"},
        {json(CampaignContent::overviewPath), "the world map \"Overworld\""},
        {"Animations/MapMarker.json", "the world map's destination markers"},
        {json(scenes::TitleTuning::kPath), "the title screen \"Title Screen\" and the credits"},
    };
    return files;
}

} // namespace game
