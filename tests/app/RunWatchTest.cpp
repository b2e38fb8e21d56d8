/*
 * Drives a run watch with invented clock times and press counts, so stalls and overlong runs are
 * tested without waiting for them.
 */
#include "app/RunWatch.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using game::RunWatch;

TEST(RunWatch, StopsARunThatStallsOrNeverEnds) {
    struct Step {
        double now;
        uint64_t presses;
        const char* stop; // "" to go on
    };
    struct Case {
        const char* name;
        std::optional<double> seconds;
        bool botPlays;
        std::vector<Step> steps;
    };
    const double stall = RunWatch::stallLimit, limit = RunWatch::defaultLimit;
    // Both limits are inclusive, and a stall is measured from the last change in the press count:
    // with presses reaching 4 at second 10, a check stall - 1 seconds later passes and one stall
    // seconds later does not. An asked-for length replaces the default limit.
    const Case cases[] = {
        {"a bot that keeps pressing",
         std::nullopt,
         true,
         {{0, 0, ""}, {stall - 1, 1, ""}, {2 * stall - 2, 2, ""}, {2 * stall, 3, ""}}},
        {"a bot with nothing to press",
         std::nullopt,
         true,
         {{0, 0, ""}, {10, 4, ""}, {10 + stall - 1, 4, ""}, {10 + stall, 4, "stalled"}}},
        {"a bot that presses for ever",
         std::nullopt,
         true,
         {{limit - 1, 1, ""}, {limit, 2, "without ending"}}},
        {"a run of asked-for length", 5 * limit, true, {{limit, 1, ""}, {4 * limit, 2, ""}}},
        // Nobody plays, so nothing is expected to happen; only the time limit holds.
        {"no bot", std::nullopt, false, {{stall * 10, 0, ""}, {limit, 0, "without ending"}}},
        {"no bot, asked-for length", 2 * limit, false, {{limit * 1.5, 0, ""}}},
    };
    for (const Case& c : cases) {
        // The watch remembers earlier checks, so each case needs its own, and the steps within a
        // case build on one another.
        RunWatch watch(c.seconds, c.botPlays);
        for (const Step& s : c.steps) {
            const std::string stop = watch.check(s.now, s.presses);
            if (*s.stop)
                EXPECT_NE(stop.find(s.stop), std::string::npos) << c.name << " at " << s.now << ": " << stop;
            else
                EXPECT_EQ(stop, "") << c.name << " at " << s.now;
        }
    }
}

} // namespace
