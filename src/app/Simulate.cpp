/*
 * Plays many campaigns with the bot and condenses them into a Markdown table. The campaign is
 * loaded once beforehand, which both proves the content readable and supplies the node names for
 * the rows. CampaignRun::playMany() then returns one result per run, whose battles are summed into
 * a map keyed by level and node index. The table is printed in the campaign's own order, so nodes
 * that no run reached still get a row.
 */
#include "app/Simulate.h"

#include "engine/Engine.h"
#include "scenes/CampaignRun.h"
#include "world/CampaignContent.h"
#include "world/ProcessState.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <thread>

namespace game {

namespace {

// What the runs did at one node.
struct NodeStats {
    int reached = 0; // runs that fought here at least once
    int battles = 0; // tries over all runs
    int wins = 0;
    int mostTries = 0; // the most tries one run needed (or spent, without winning)
    std::vector<int> turns;
};

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes a copy because nth_element reorders what it is given. With an even count the upper of the
// two middle values is returned: 3, 5, 8, 9 gives 8.
int median(std::vector<int> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

int simulate(const Options& options, std::ostream& out, std::ostream& err) {
    std::optional<Campaign> campaign;
    {
        // The reading engine lives only in this block, so it is gone before the runs are started
        // and timed.
        engine::EngineConfig config;
        config.contentRoot = options.contentDir;
        engine::Engine reader(std::make_unique<ProcessState>(), config);
        reader.log().setEcho(true);
        campaign = CampaignContent::load(reader);
        if (!campaign) {
            err << "downbeat: the campaign in " << options.contentDir.string() << " cannot be read\n";
            return 1;
        }
    }
    // The caller must have set `simulate`, since it is read here unchecked; parse() only stores 1
    // or more.
    const int runs = *options.simulate;
    // hardware_concurrency() may return 0 when the number of cores is unknown; that becomes one
    // thread.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A drawn seed is printed in the closing line like a given one, so it can be passed to --seed
    // later.
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    const auto started = std::chrono::steady_clock::now();
    const auto results =
        CampaignRun::playMany(options.contentDir, options.autoplaySkill, seed, runs, threads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::map<std::pair<int, int>, NodeStats> nodes;
    int cleared = 0;
    int stalled = 0;
    for (const CampaignRun::Result& run : results) {
        cleared += run.cleared ? 1 : 0;
        stalled += run.stalled ? 1 : 0;
        // Counted afresh for each run, so that `reached` rises once per run however often the node
        // was tried. Two runs with 1 and 3 tries give battles 4, reached 2 and mostTries 3,
        // printed as 2.00 tries.
        std::map<std::pair<int, int>, int> tries;
        for (const AutoPlayer::BattleResult& battle : run.battles) {
            if (!battle.node)
                continue;
            NodeStats& node = nodes[*battle.node];
            ++node.battles;
            node.wins += battle.won ? 1 : 0;
            node.turns.push_back(battle.turns);
            ++tries[*battle.node];
        }
        for (const auto& [at, count] : tries) {
            ++nodes[at].reached;
            nodes[at].mostTries = std::max(nodes[at].mostTries, count);
        }
    }

    out << "| node | place | runs | tries | most tries | win rate | median turns |\n";
    out << "|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < campaign->levels.size(); ++i)
        for (size_t j = 0; j < campaign->levels[i].nodes.size(); ++j) {
            const CampaignNode& place = campaign->levels[i].nodes[j];
            // A lookup with find() leaves the map alone. An unreached node falls back to empty
            // stats, and its dashes below also avoid dividing by zero.
            const auto found = nodes.find({static_cast<int>(i), static_cast<int>(j)});
            const NodeStats stats = found != nodes.end() ? found->second : NodeStats{};
            out << "| " << i << "-" << j << " | " << place.name << (place.bossBattle ? " (boss)" : "")
                << " | " << stats.reached << " | "
                << (stats.reached ? fixed(static_cast<double>(stats.battles) / stats.reached, 2) : "-")
                << " | " << (stats.reached ? std::to_string(stats.mostTries) : "-") << " | "
                << (stats.battles ? fixed(100.0 * stats.wins / stats.battles, 0) + "%" : "-") << " | "
                << (stats.battles ? std::to_string(median(stats.turns)) : "-") << " |\n";
        }
    out << "\ncampaigns: " << runs << " at skill " << AutoPlayer::skillName(options.autoplaySkill) << ", "
        << cleared << " cleared, " << stalled << " stalled in a battle; seed " << seed << "; "
        << fixed(seconds, 1) << " s on " << threads << " threads, "
        << fixed(seconds > 0.0 ? runs / seconds : 0.0, 2) << " campaigns per second\n";
    return 0;
}

} // namespace game
