#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "world/DestinationLevelIndex.h"
#include "world/GameLevel.h"

#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Text;
} // namespace engine

namespace game {

struct LevelManagerValues;

// The node panel on the map's front canvas, filled by the node the player taps.
struct NodePanel {
    // The panel itself, the first child of "FrontCanvas".
    engine::GameObject* panel = nullptr;
    // The shown enemy's face.
    engine::Sprite* portrait = nullptr;
    engine::Text* enemyName = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* confirmCaption = nullptr;
    // The confirm control's plate: bright for a node that can be entered, dull for a locked one.
    engine::Sprite* confirmPlate = nullptr;
    engine::Color openColour = engine::Color::white();
    engine::Color lockedColour = engine::Color::white();
};

// Holds the map's progress: which nodes are open and where the destination marker stands. When the map
// is shown it takes a won battle's unlock, saves, and lays the run's progress onto the scene's nodes.
class LevelManager : public engine::Component {
public:
    // One marker per level on the overview, shown for the level of the destination.
    std::vector<engine::GameObject*> LevelDestinationIndicator;
    // Where a new game begins.
    DestinationLevelIndex startingDestinationLevelIndex;
    // The levels as the scene lays them out, each node with its authored unlocked flag.
    std::vector<GameLevel> GameLevels;
    // The node whose panel was opened last.
    engine::GameObject* currentSelectedNode = nullptr;
    NodePanel nodePanel;

    // The panel's confirm control: enters the selected node.
    void SelectLevelNode();
    // The panel's close control.
    void CloseNodeConfirmation();

    // After a win at (currentLevelId, currentNodeId): opens the next node of the level, or the first of
    // the next level after a level's last node, and moves the destination along when the win was at it.
    static void UnlockNextLevel(LevelManagerValues& map);

protected:
    void onCreate() override;
};

} // namespace game
