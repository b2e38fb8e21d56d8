#pragma once

#include "engine/HeadlessRunner.h"
#include "engine/Platform.h"
#include "scenes/AutoPlayer.h"

#include <cstdint>
#include <vector>

namespace game {

// Stands in front of the real platform (a window, or none when headless) and adds a bot's taps to each
// frame's input, so the bot's fingers reach the game exactly as a player's do.
class BotPlatform : public engine::Platform {
public:
    // inner may be null: no window, no input but the bot's.
    BotPlatform(AutoPlayer& bot, engine::Platform* inner);

    void pollInput(engine::InputSnapshot& snapshot) override;
    void render(engine::Engine& engine) override;
    bool quitRequested() const override;
    // The game holds still while the window is away, and the bot waits with it.
    bool suspended() const override;
    // Every press the bot has made: a sign that the game still gives it something to do.
    uint64_t presses() const { return presses_; }

private:
    AutoPlayer& bot_;
    uint64_t presses_ = 0;
    engine::Platform* inner_;
    engine::HeadlessPlatform taps_;
};

// Lets the bot play the loaded scene without a window, frame after frame at a fixed step, until it has
// finished `battles` battles or `maxSeconds` of game time have passed. The battles it finished.
std::vector<AutoPlayer::BattleResult> playHeadless(engine::Engine& engine, AutoPlayer& bot, int battles,
                                                   double maxSeconds, float step = 1.0f / 60.0f);

} // namespace game
