#include "scenes/AutoPlayer.h"
#include "scenes/SceneBot.h"

namespace game {

namespace {

// On the title: starts a new game.
class TitleBot : public SceneBot {
public:
    void act(AutoPlayer& player, engine::HeadlessPlatform& input) override {
        if (player.secondsInScene() >= player.reaction() && player.readyToPress())
            player.press(input, "New Game");
    }
};

} // namespace

std::unique_ptr<SceneBot> makeTitleBot() {
    return std::make_unique<TitleBot>();
}

} // namespace game
