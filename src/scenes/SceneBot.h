#pragma once

#include <memory>

namespace engine {
class HeadlessPlatform;
}

namespace game {

class AutoPlayer;

// The bot's play on one scene other than the battle: it looks at the screen through the AutoPlayer and
// taps what a player would.
class SceneBot {
public:
    virtual ~SceneBot() = default;
    // Called before each frame while the scene is on screen.
    virtual void act(AutoPlayer& player, engine::HeadlessPlatform& input) = 0;
};

// Each in its own file, named after its scene.
std::unique_ptr<SceneBot> makeTitleBot();
std::unique_ptr<SceneBot> makeMapBot();
std::unique_ptr<SceneBot> makeCutsceneBot();

} // namespace game
