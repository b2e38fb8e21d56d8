#pragma once

#include "scenes/AutoPlayer.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace game {

// One whole campaign played by the bot without a window: from the start-up loader, through the title,
// map, cutscenes and battles, until the last node of the last level is won or the player gives up.
struct CampaignRun {
    // Losses in a row at one node after which the player puts the game down.
    static constexpr int kGiveUpAfter = 8;
    // Game seconds; a cleared campaign takes the bot well under an hour.
    static constexpr double kTimeLimit = 4 * 3600.0;
    // Game seconds without a press from the bot: the run has stalled (every screen asks for one sooner).
    static constexpr double kStallLimit = 120.0;

    struct Result {
        std::vector<AutoPlayer::BattleResult> battles;
        bool cleared = false;
        bool stalled = false;
        double gameSeconds = 0.0;
    };

    // Plays in a process state, engine and data folder of its own (removed afterwards), so runs on
    // several threads never meet.
    // Stops at `timeLimit` game seconds at the latest.
    static Result play(const std::filesystem::path& contentRoot, AutoPlayer::Skill skill, uint64_t seed,
                       double timeLimit = kTimeLimit);
    // `runs` campaigns seeded seed, seed + 1, ..., spread over `threads` threads; in seed order.
    static std::vector<Result> playMany(const std::filesystem::path& contentRoot, AutoPlayer::Skill skill,
                                        uint64_t seed, int runs, int threads, double timeLimit = kTimeLimit);
};

} // namespace game
