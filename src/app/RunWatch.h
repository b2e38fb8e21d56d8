#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Ends a headless run that could otherwise go on for ever: one that reaches its time limit without
// being told when to stop, or one in which the bot at the controls has found nothing to press for a
// long stretch of game time (broken content: a battle waiting on an animation that never comes).
class RunWatch {
public:
    // Game seconds; the whole campaign takes the bot far less.
    static constexpr double defaultLimit = 4 * 3600.0;
    // Game seconds without a press from the bot; every screen of the game asks for one much sooner.
    static constexpr double stallLimit = 120.0;

    // `seconds` is the length the command line asked for, if any; `botPlays` whether a bot presses.
    RunWatch(std::optional<double> seconds, bool botPlays);

    // Why the run must stop now, at game time `now`, with `presses` made by the bot so far; "" while
    // it may go on.
    std::string check(double now, uint64_t presses);

private:
    bool timeLimited_;
    bool botPlays_;
    uint64_t presses_ = 0;
    double lastPressAt_ = 0.0;
};

} // namespace game
