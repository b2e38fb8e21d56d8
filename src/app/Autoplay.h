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
// battle as the battle ends, "battle: won|lost node=L-N turns=N level=L exp=E". Started on the battle
// alone it plays that one battle; otherwise the campaign, node after node, until the last is won, and
// then says how far it came: "campaign: cleared|stopped battles=B won=W".
class Autoplay {
public:
    Autoplay(engine::Engine& engine, AutoPlayer::Skill skill, uint64_t seed, std::ostream& out,
             bool oneBattle);

    // Puts the bot's fingers in front of the run's platform (none when headless) and gives the engine
    // that.
    void takeControls(engine::Platform* platform);
    // The battle, or the campaign, has been played to its end.
    bool finished() const;
    // The campaign's closing line, when a campaign was played.
    void report() const;
    // The presses the bot has made so far.
    uint64_t presses() const { return platform_ ? platform_->presses() : 0; }

private:
    engine::Engine& engine_;
    std::ostream& out_;
    bool oneBattle_;
    AutoPlayer bot_;
    std::optional<BotPlatform> platform_;
};

} // namespace game
