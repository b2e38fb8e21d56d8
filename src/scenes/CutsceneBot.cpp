#include "engine/Engine.h"
#include "scenes/AutoPlayer.h"
#include "scenes/SceneBot.h"

#include <optional>

namespace game {

namespace {

// In a cutscene: like a player, waits for the continue sign, reads the line for a moment, and taps the
// screen.
class CutsceneBot : public SceneBot {
public:
    void act(AutoPlayer& player, engine::HeadlessPlatform& input) override {
        const double now = player.engine().time().time();
        if (!player.shown("Continue Indicator")) {
            signShownAt_.reset();
            return;
        }
        if (!signShownAt_)
            signShownAt_ = now;
        if (now - *signShownAt_ >= player.reaction() && player.readyToPress() &&
            player.press(input, "Tap Area"))
            signShownAt_.reset();
    }

private:
    // When the continue sign came up for the line on screen.
    std::optional<double> signShownAt_;
};

} // namespace

std::unique_ptr<SceneBot> makeCutsceneBot() {
    return std::make_unique<CutsceneBot>();
}

} // namespace game
