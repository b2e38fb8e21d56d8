/*
 * Plays whole campaigns with a bot on a windowless engine and collects how each went. A run steps
 * its engine at 60 frames per game second until the bot clears the campaign, loses too often in a
 * row, stops pressing or runs out of time. Batches share nothing but a counter that deals out run
 * indices, so each thread writes to its own result slots.
 */
#include "scenes/CampaignRun.h"

#include "engine/Engine.h"
#include "scenes/BotPlatform.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace game {

namespace {

// The run's own data folder: its saves are nobody's progress.
std::filesystem::path scratchFolder(uint64_t seed) {
    // Process id and seed together name the folder, so two runs with the same seed in one process
    // must not overlap.
    return std::filesystem::temp_directory_path() /
           ("downbeat-campaign-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
}

// The losses in a row at the node of the last battle.
int lossesInARow(const std::vector<AutoPlayer::BattleResult>& battles) {
    int losses = 0;
    // Counts back from the newest battle and stops at a win or another node; an empty list gives
    // 0, since back() is then never reached.
    for (auto it = battles.rbegin(); it != battles.rend() && !it->won && it->node == battles.back().node;
         ++it)
        ++losses;
    return losses;
}

} // namespace

CampaignRun::Result CampaignRun::play(const std::filesystem::path& contentRoot, AutoPlayer::Skill skill,
                                      uint64_t seed, double timeLimit) {
    const std::filesystem::path data = scratchFolder(seed);
    Result result;
    {
        engine::EngineConfig config;
        config.contentRoot = contentRoot;
        config.dataDir = data;
        config.seed = seed;
        engine::Engine engine(std::make_unique<ProcessState>(), config);
        scenes::registerAll(engine);
        AutoPlayer bot(engine, skill, seed);
        BotPlatform platform(bot, nullptr);
        engine.setPlatform(&platform);
        engine.loadSceneNow(scenes::kLoaderScene);
        size_t seen = 0;
        uint64_t presses = 0;
        double lastPressAt = 0.0;
        while (!bot.campaignCleared() && engine.time().time() < timeLimit) {
            engine.step(1.0f / 60.0f);
            if (bot.results().size() != seen) {
                seen = bot.results().size();
                if (lossesInARow(bot.results()) >= kGiveUpAfter)
                    break;
            }
            if (platform.presses() != presses) {
                presses = platform.presses();
                lastPressAt = engine.time().time();
            }
            // lastPressAt starts at 0, so the loader too must bring a first press before the clock
            // passes 120 seconds.
            if (engine.time().time() - lastPressAt > kStallLimit) {
                result.stalled = true;
                break;
            }
        }
        engine.setPlatform(nullptr);
        result.battles = bot.results();
        result.cleared = bot.campaignCleared();
        result.gameSeconds = engine.time().time();
    }
    // The engine closed with the block above, so its folder can go; a failed removal does not
    // spoil the result.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return result;
}

std::vector<CampaignRun::Result> CampaignRun::playMany(const std::filesystem::path& contentRoot,
                                                       AutoPlayer::Skill skill, uint64_t seed, int runs,
                                                       int threads, double timeLimit) {
    std::vector<Result> results(static_cast<size_t>(std::max(runs, 0)));
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < results.size(); i = next++)
            results[i] = play(contentRoot, skill, seed + i, timeLimit);
    };
    std::vector<std::thread> pool;
    try {
        // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool. Threads
        // made before a failure are still joined below.
        for (int t = 1; t < std::max(threads, 1); ++t)
            pool.emplace_back(worker);
    } catch (const std::system_error&) {
        // A platform without threads (the browser build) plays every run on this one.
    }
    worker();
    for (std::thread& t : pool)
        t.join();
    return results;
}

} // namespace game
