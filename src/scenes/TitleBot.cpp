#include "engine/Engine.h"
#include "scenes/AutoPlayer.h"
#include "scenes/SceneBot.h"
#include "world/DataSaveManager.h"

namespace game {

namespace {

// On the title: taps the quiet screen awake, then picks up the saved game when there is one and
// starts a new one otherwise.
class TitleBot : public SceneBot {
public:
    void act(AutoPlayer& player, engine::HeadlessPlatform& input) override {
        engine::Engine& engine = player.engine();
        if (player.secondsInScene() < player.reaction() || !player.readyToPress())
            return;
        if (player.shown("Tap To Start")) {
            player.tap(input, engine.camera().canvasToScreen({0.0f, 0.0f}), engine.time().time());
            return;
        }
        const bool saved = engine.storage().exists(DataSaveManager::saveFile);
        player.press(input, saved ? "Continue" : "New Game");
    }
};

} // namespace

std::unique_ptr<SceneBot> makeTitleBot() {
    return std::make_unique<TitleBot>();
}

} // namespace game
