/*
 * Copies the carried state into a PlayerData record for the save file, and back. SaveData turns
 * templates into names and unlock states into words, keeping each list's order, because loading
 * matches by position. LoadData reads, checks and resolves everything into local lists before it
 * writes to the carried state, so a rejected file leaves that state as it was. A name that cannot
 * be resolved does not stop the load but becomes an empty slot. Both need the carried state to be
 * set up beforehand.
 */
#include "world/DataSaveManager.h"

#include "combat/MoveTemplates.h"
#include "engine/Engine.h"
#include "engine/Printable.h"
#include "world/CampaignContent.h"
#include "world/ProcessState.h"
#include "world/SaveFile.h"

#include <algorithm>

namespace game {

namespace {

std::optional<std::string> nameOf(const MoveTemplate* t) {
    return t ? std::optional<std::string>(t->name) : std::nullopt;
}

// Empty slots are kept as nullopt; dropping them would shift later names into the wrong slots on
// loading.
std::vector<std::optional<std::string>> names(const std::vector<const MoveTemplate*>& list) {
    std::vector<std::optional<std::string>> out;
    out.reserve(list.size());
    for (const MoveTemplate* t : list)
        out.push_back(nameOf(t));
    return out;
}

// A missing node is written as "False" so that the flags after it keep their positions.
std::vector<SavedLevelNodeData> unlockFlags(const std::vector<GameLevel>& levels) {
    std::vector<SavedLevelNodeData> out;
    for (const GameLevel& level : levels) {
        SavedLevelNodeData& saved = out.emplace_back();
        saved.levelName = level.levelName;
        for (const auto& node : level.levelNodes)
            saved.nodeUnlockList.push_back(node && node->isUnlocked ? "True" : "False");
    }
    return out;
}

// Ignores the case of ASCII letters, so the "True" that unlockFlags writes matches. A missing flag
// or any other text, such as "1", counts as false. The sizes are compared first because std::equal
// is given no end for the word.
bool isTrue(const std::optional<std::string>& flag) {
    constexpr std::string_view word = "true";
    return flag && flag->size() == word.size() &&
           std::equal(flag->begin(), flag->end(), word.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// Flags are matched to levels and nodes by position; the saved level names are not compared.
void applyUnlocks(const std::vector<SavedLevelNodeData>& saved, std::vector<GameLevel>& levels) {
    // Only positions present on both sides are touched: 3 flags for 5 nodes set the first three
    // and leave the last two as they are. A false flag also locks a node that was unlocked.
    for (size_t i = 0; i < std::min(saved.size(), levels.size()); ++i) {
        const auto& flags = saved[i].nodeUnlockList;
        auto& nodes = levels[i].levelNodes;
        for (size_t j = 0; j < std::min(flags.size(), nodes.size()); ++j)
            if (nodes[j])
                nodes[j]->isUnlocked = isTrue(flags[j]);
    }
}

// The map's levels as a new game has them, for flags loaded before the map was first shown; the map
// points their records at its nodes when it is. Nothing, after a diagnostic, without a campaign.
std::optional<std::vector<GameLevel>> campaignLevels(engine::Engine& engine) {
    const auto campaign = CampaignContent::load(engine);
    if (!campaign) {
        engine.log().error("the saved unlock flags have no map to go to: the campaign cannot be read");
        return std::nullopt;
    }
    std::vector<GameLevel> levels;
    for (const CampaignLevel& level : campaign->levels) {
        GameLevel& out = levels.emplace_back(GameLevel{level.levelName, {}});
        for (const CampaignNode& node : level.nodes)
            out.levelNodes.push_back(std::make_shared<LevelNodeData>(LevelNodeData{nullptr, node.unlocked}));
    }
    return levels;
}

// A saved name comes from outside: it may only name a template directly inside its list's folder.
bool isPlainName(const std::string& name) {
    // "." and ".." hold no separator, so the character test below would let them through.
    if (name.empty() || name.size() > 200 || name == "." || name == "..")
        return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from being negative where char is
    // signed and so counting as below 0x20.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// Turns saved names into templates, before anything is applied.
class Resolver {
public:
    explicit Resolver(engine::Engine& engine) : engine_(engine), templates_(moveTemplates(engine)) {}

    // holder points to the member that a template of the wanted kind has filled, such as
    // &MoveTemplate::attack for the attack list. An empty slot, a refused name, an unknown
    // template and one of another kind all give nullptr.
    template <class Holder>
    const MoveTemplate* find(std::string_view folder, const std::optional<std::string>& name,
                             std::optional<Holder> MoveTemplate::*holder) {
        if (!name)
            return nullptr;
        if (!isPlainName(*name)) {
            engine_.log().warning("save file: ignored the unsafe " + std::string(folder) + " name \"" +
                                  engine::printable(*name) + "\"");
            return nullptr;
        }
        const MoveTemplate* t = templates_.find(folder, *name);
        if (t && !(t->*holder)) {
            engine_.log().warning("save file: \"" + std::string(folder) + engine::printable(*name) +
                                  "\" is not of its list's kind");
            return nullptr;
        }
        return t;
    }

    // The first `count` names at most: a carried list keeps its length, so later ones are never applied.
    template <class Holder>
    std::vector<const MoveTemplate*> first(size_t count, std::string_view folder,
                                           const std::vector<std::optional<std::string>>& names,
                                           std::optional<Holder> MoveTemplate::*holder) {
        // Unresolved names stay in the result as nullptr, so those after them keep their slots.
        // With a count of 4, 6 names give 4 entries and 2 names give 2.
        std::vector<const MoveTemplate*> out;
        for (size_t i = 0; i < std::min(count, names.size()); ++i)
            out.push_back(find(folder, names[i], holder));
        return out;
    }

private:
    engine::Engine& engine_;
    MoveTemplates& templates_;
};

// Writes saved entries by position into a carried list; carried entries beyond the saved ones keep
// their values.
template <class T> void overwrite(std::vector<T>& carried, const std::vector<T>& saved) {
    // saved must not be longer than carried, since std::copy does not grow its target; the callers
    // cap their lists at the carried size. With 4 carried and 2 saved entries, the first two are
    // replaced.
    std::copy(saved.begin(), saved.end(), carried.begin());
}

} // namespace

void DataSaveManager::SaveData(engine::Engine& engine) {
    ProcessState& state = processState(engine);
    const TempData& t = state.tempData;
    // Has to come first, as the player data and lists below are dereferenced without further
    // tests.
    if (!t.isSetUp()) {
        engine.log().error("save skipped: the carried state is not set up; the old save file is kept");
        ++state.dataSaveManager.failedSaves;
        return;
    }
    const PlayerStats& stats = *t.tempPlayerData;
    PlayerData d;
    d.currHP = stats.currHP;
    d.maxHP = stats.maxHP;
    d.currMP = stats.currMP;
    d.maxMP = stats.maxMP;
    d.level = stats.level;
    d.currStr = stats.currStr;
    d.currRes = stats.currRes;
    d.currDef = stats.currDef;
    d.currMag = stats.currMag;
    d.currExp = stats.currentExp;
    d.battleAttackList = names(*t.tempBattleAttackList);
    d.battleShieldList = names(*t.tempBattleShieldList);
    d.battleSpellList = names(*t.tempBattleSpellList);
    // Name and quantity are added in pairs, empty slots included, because LoadData rejects a file
    // whose two lists differ in length.
    for (const BattleItemInv& slot : *t.tempBattleItemList) {
        d.battleItemInv.push_back(nameOf(slot.item));
        d.itemQuantities.push_back(slot.quantity);
    }
    const LevelManagerValues& map = state.levelManager;
    d.levelDestination = map.destinationLevelIndex;
    // Without a level list levelData stays empty, and loading such a file changes no unlock flags.
    if (map.SavedGameLevelData)
        d.levelData = unlockFlags(*map.SavedGameLevelData);
    if (engine.storage().writeAtomic(saveFile, SaveFile::write(d)))
        engine.log().info("saved the game to \"" + engine.storage().pathOf(saveFile).string() + "\"");
    else
        ++state.dataSaveManager.failedSaves;
}

void DataSaveManager::LoadData(engine::Engine& engine) {
    engine::Storage& storage = engine.storage();
    // Having no save file is no fault, so this returns without a message.
    if (!storage.exists(saveFile))
        return;
    const std::string where = "save file \"" + storage.pathOf(saveFile).string() + "\"";
    // This text alone decides below whether loading goes on, so every failed read has to leave a
    // message in it.
    std::string error;
    std::optional<PlayerData> saved;
    if (const auto file = storage.read(saveFile))
        saved = SaveFile::read(*file.bytes, error);
    else
        error = file.error;
    // Checked here because the item loop uses one index for both lists.
    if (saved && saved->battleItemInv.size() != saved->itemQuantities.size())
        error = "its item names and quantities differ in number";
    if (!error.empty()) {
        engine.log().warning(where + " ignored, nothing loaded: " + error);
        return;
    }
    ProcessState& state = processState(engine);
    TempData& t = state.tempData;
    if (!t.isSetUp()) {
        engine.log().error(where + " not loaded: the carried state is not set up");
        return;
    }

    Resolver resolve(engine);
    const auto attacks = resolve.first(t.tempBattleAttackList->size(), MoveTemplates::attackFolder,
                                       saved->battleAttackList, &MoveTemplate::attack);
    const auto shields = resolve.first(t.tempBattleShieldList->size(), MoveTemplates::shieldFolder,
                                       saved->battleShieldList, &MoveTemplate::shield);
    const auto spells = resolve.first(t.tempBattleSpellList->size(), MoveTemplates::spellFolder,
                                      saved->battleSpellList, &MoveTemplate::spell);
    // An item whose name does not resolve still carries its saved quantity, beside a null item.
    std::vector<BattleItemInv> items;
    for (size_t i = 0; i < std::min(t.tempBattleItemList->size(), saved->itemQuantities.size()); ++i)
        items.push_back(
            {resolve.find(MoveTemplates::itemFolder, saved->battleItemInv[i], &MoveTemplate::item),
             saved->itemQuantities[i]});

    // The carried state changes from here on, and nothing below returns early, so the stats and
    // lists are replaced together.
    PlayerStats& stats = *t.tempPlayerData;
    stats.currHP = saved->currHP;
    stats.maxHP = saved->maxHP;
    stats.currMP = saved->currMP;
    stats.maxMP = saved->maxMP;
    stats.level = saved->level;
    stats.currStr = saved->currStr;
    stats.currDef = saved->currDef;
    stats.currMag = saved->currMag;
    stats.currRes = saved->currRes;
    stats.currentExp = saved->currExp;
    overwrite(*t.tempBattleAttackList, attacks);
    overwrite(*t.tempBattleShieldList, shields);
    overwrite(*t.tempBattleSpellList, spells);
    overwrite(*t.tempBattleItemList, items);

    state.levelManager.destinationLevelIndex = saved->levelDestination;
    // A reference into the state, so levels built here from the campaign stay there for the map.
    // If the campaign cannot be read, only the unlock flags are skipped and the rest of the load
    // stands.
    auto& levels = state.levelManager.SavedGameLevelData;
    if (!levels)
        levels = campaignLevels(engine);
    if (levels)
        applyUnlocks(saved->levelData, *levels);
    engine.log().info("loaded the game from " + where);
}

} // namespace game
