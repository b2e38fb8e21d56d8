#pragma once

#include "scenes/AutoPlayer.h"
#include "scenes/BotPlatform.h"

#include <iosfwd>
#include <optional>

namespace engine {
class Engine;
class Platform;
} // namespace engine

namespace game {

// `--autoplay`: the bot at the controls of a run, headless or in a window. It prints one line per
// battle as the battle ends, "battle: won|lost turns=N level=L exp=E".
class Autoplay {
public:
    Autoplay(engine::Engine& engine, AutoPlayer::Skill skill, uint64_t seed, std::ostream& out);

    // Puts the bot's fingers in front of the run's platform (none when headless) and gives the engine
    // that.
    void takeControls(engine::Platform* platform);
    // The battle has been played to its end.
    bool finished() const { return !bot_.results().empty(); }
    // The presses the bot has made so far.
    uint64_t presses() const { return platform_ ? platform_->presses() : 0; }

private:
    engine::Engine& engine_;
    AutoPlayer bot_;
    std::optional<BotPlatform> platform_;
};

} // namespace game
