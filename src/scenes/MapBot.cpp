#include "scenes/AutoPlayer.h"
#include "scenes/SceneBot.h"

namespace game {

namespace {

// On the world map: goes to the next battle.
class MapBot : public SceneBot {
public:
    void act(AutoPlayer& player, engine::HeadlessPlatform& input) override {
        if (player.secondsInScene() >= player.reaction() && player.readyToPress())
            player.press(input, "Battle");
    }
};

} // namespace

std::unique_ptr<SceneBot> makeMapBot() {
    return std::make_unique<MapBot>();
}

} // namespace game
