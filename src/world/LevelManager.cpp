/*
 * Keeps the world map's progress in the process state, where it outlasts the scene, and applies it
 * to the scene's objects each time the manager is created. A won battle arrives as a flag with the
 * level and node it was fought at; the unlock is worked out from these and saved before anything
 * is shown. Then the records get their new objects, the node handlers get their flags, and the
 * markers are switched on.
 */
#include "world/LevelManager.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/DataSaveManager.h"
#include "world/ProcessState.h"
#include "world/WorldNodeHandler.h"

namespace game {

namespace {

// The node record at an address of the run's level list, or nullptr outside it.
LevelNodeData* nodeAt(std::vector<GameLevel>& levels, DestinationLevelIndex at) {
    if (at.levelId < 0 || at.levelId >= static_cast<int>(levels.size()))
        return nullptr;
    auto& nodes = levels[static_cast<size_t>(at.levelId)].levelNodes;
    if (at.nodeId < 0 || at.nodeId >= static_cast<int>(nodes.size()))
        return nullptr;
    return nodes[static_cast<size_t>(at.nodeId)].get();
}

} // namespace

void LevelManager::onCreate() {
    ProcessState& state = processState(engine());
    LevelManagerValues& map = state.levelManager;
    if (!map.SavedGameLevelData) {
        // The run's list shares the scene's node records, so they start with the authored flags.
        map.SavedGameLevelData.emplace();
        for (const GameLevel& level : GameLevels)
            map.SavedGameLevelData->push_back({level.levelName, level.levelNodes});
    }
    // Comes before the win is handled, because the unlock compares the destination with the node
    // that was won.
    if (map.destinationLevelIndex == DestinationLevelIndex{})
        map.destinationLevelIndex = startingDestinationLevelIndex;
    if (map.levelWon) {
        // Cleared at once so that a win counts a single time, however often the map is shown
        // again.
        map.levelWon = false;
        UnlockNextLevel(map);
        DataSaveManager::SaveData(engine());
    }

    // The scene's objects are new: the run's records are pointed at them, and they show the run's flags.
    std::vector<GameLevel>& saved = *map.SavedGameLevelData;
    // Runs after the unlock, so a node opened just now is already shown as open. Both loops stop
    // at the shorter of the two lists, which lets the run's list and the scene differ in length.
    for (size_t i = 0; i < saved.size() && i < GameLevels.size(); ++i) {
        const auto& sceneNodes = GameLevels[i].levelNodes;
        auto& savedNodes = saved[i].levelNodes;
        for (size_t j = 0; j < savedNodes.size() && j < sceneNodes.size(); ++j) {
            if (!savedNodes[j] || !sceneNodes[j])
                continue;
            savedNodes[j]->node = sceneNodes[j]->node;
            if (auto* handler =
                    savedNodes[j]->node ? savedNodes[j]->node->getComponent<WorldNodeHandler>() : nullptr)
                handler->unlocked = savedNodes[j]->isUnlocked;
        }
    }

    const DestinationLevelIndex destination = map.destinationLevelIndex;
    // A destination outside the list of markers lights none.
    if (destination.levelId >= 0 && destination.levelId < static_cast<int>(LevelDestinationIndicator.size()))
        if (engine::GameObject* indicator =
                LevelDestinationIndicator[static_cast<size_t>(destination.levelId)])
            indicator->setActive(true);
    if (const LevelNodeData* node = nodeAt(saved, destination); node && node->node && node->node->child(0))
        node->node->child(0)->setActive(true);
}

void LevelManager::UnlockNextLevel(LevelManagerValues& map) {
    if (!map.SavedGameLevelData)
        return;
    std::vector<GameLevel>& levels = *map.SavedGameLevelData;
    const int levelId = map.currentLevelId;
    const int n = map.currentNodeId;
    if (levelId < 0 || levelId >= static_cast<int>(levels.size()))
        return;
    // With 5 nodes, a win at node 2 opens node 3, and a win at node 4 (4 + 1 == 5) opens the first
    // node of the next level. An index past the end matches neither case and changes nothing.
    const int count = static_cast<int>(levels[static_cast<size_t>(levelId)].levelNodes.size());
    if (n < count - 1) {
        if (LevelNodeData* next = nodeAt(levels, {levelId, n + 1}))
            next->isUnlocked = true;
        // Replaying an earlier node leaves the destination where it is; a win at the destination
        // itself moves it one node on.
        if (map.destinationLevelIndex == DestinationLevelIndex{levelId, n})
            map.destinationLevelIndex = {levelId, n + 1};
        return;
    }
    if (n + 1 == count) {
        LevelNodeData* first = nodeAt(levels, {levelId + 1, 0});
        // Either there is no next level or it was opened by an earlier win; in both cases the
        // destination must not be moved, least of all back to that level's start.
        if (!first || first->isUnlocked)
            return;
        first->isUnlocked = true;
        map.destinationLevelIndex = {levelId + 1, 0};
    }
}

void LevelManager::SelectLevelNode() {
    if (auto* handler = currentSelectedNode ? currentSelectedNode->getComponent<WorldNodeHandler>() : nullptr)
        handler->HandleNodeClick();
}

void LevelManager::CloseNodeConfirmation() {
    if (nodePanel.panel)
        nodePanel.panel->setActive(false);
}

} // namespace game
