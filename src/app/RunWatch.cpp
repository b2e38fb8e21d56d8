/*
 * Decides from the game clock and the bot's press count whether a run must end. It remembers when
 * the count last changed, so check() has to be called regularly as the run goes on.
 */
#include "app/RunWatch.h"

namespace game {

namespace {

std::string seconds(double s) {
    return std::to_string(static_cast<long long>(s)) + " s";
}

} // namespace

RunWatch::RunWatch(std::optional<double> seconds, bool botPlays)
    : timeLimited_(seconds.has_value()), botPlays_(botPlays) {}

std::string RunWatch::check(double now, uint64_t presses) {
    // A changed count restarts the stall clock: if the last change is seen at 50 s, the bot's run
    // is stopped at 170 s.
    if (presses != presses_) {
        presses_ = presses;
        lastPressAt_ = now;
    }
    if (botPlays_ && now - lastPressAt_ >= stallLimit)
        return "stopped: the game stalled (the bot found nothing to press for " + seconds(stallLimit) +
               " of game time, at " + seconds(now) + ")";
    if (!timeLimited_ && now >= defaultLimit)
        return "stopped: the run reached " + seconds(defaultLimit) +
               " of game time without ending (--seconds sets its length)";
    return "";
}

} // namespace game
