#include "scenes/AutoPlayer.h"
#include "scenes/SceneBot.h"

namespace game {

namespace {

// In a cutscene: reads on.
class CutsceneBot : public SceneBot {
public:
    void act(AutoPlayer& player, engine::HeadlessPlatform& input) override {
        if (player.secondsInScene() >= player.reaction() && player.readyToPress())
            player.press(input, "Continue");
    }
};

} // namespace

std::unique_ptr<SceneBot> makeCutsceneBot() {
    return std::make_unique<CutsceneBot>();
}

} // namespace game
