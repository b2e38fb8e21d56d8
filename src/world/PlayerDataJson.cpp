/*
 * Builds the JSON tree for one record, member by member. ordered_json keeps keys in the order they
 * are inserted, so the order of the assignments in of() is the order of the output. The two
 * helpers turn an absent string into null, which keeps every slot at its index.
 */
#include "world/PlayerDataJson.h"

namespace game {

namespace {

nlohmann::ordered_json nullable(const std::optional<std::string>& s) {
    return s ? nlohmann::ordered_json(*s) : nullptr;
}

nlohmann::ordered_json strings(const std::vector<std::optional<std::string>>& list) {
    // Made an array explicitly, so an empty list comes out as [] and not null.
    auto out = nlohmann::ordered_json::array();
    for (const auto& s : list)
        out.push_back(nullable(s));
    return out;
}

} // namespace

nlohmann::ordered_json PlayerDataJson::of(const PlayerData& d) {
    nlohmann::ordered_json j;
    j["currHP"] = d.currHP;
    j["maxHP"] = d.maxHP;
    j["currMP"] = d.currMP;
    j["maxMP"] = d.maxMP;
    j["level"] = d.level;
    j["currStr"] = d.currStr;
    j["currRes"] = d.currRes;
    j["currDef"] = d.currDef;
    j["currMag"] = d.currMag;
    j["currExp"] = d.currExp;
    j["battleAttackList"] = strings(d.battleAttackList);
    j["battleShieldList"] = strings(d.battleShieldList);
    j["battleSpellList"] = strings(d.battleSpellList);
    j["battleItemInv"] = strings(d.battleItemInv);
    j["itemQuantities"] = d.itemQuantities;
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    j["levelDestination"] = {{"levelId", d.levelDestination.levelId}, {"nodeId", d.levelDestination.nodeId}};
    auto levels = nlohmann::ordered_json::array();
    for (const SavedLevelNodeData& level : d.levelData)
        levels.push_back(
            {{"levelName", nullable(level.levelName)}, {"nodeUnlockList", strings(level.nodeUnlockList)}});
    j["levelData"] = std::move(levels);
    return j;
}

} // namespace game
