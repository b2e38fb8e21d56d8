/*
 * Lets a bot play through a platform wrapped around the real one, prints a line as each battle
 * ends, and decides when the run is over: after one battle, or once the campaign is cleared.
 */
#include "app/Autoplay.h"

#include "engine/Engine.h"

#include <ostream>

namespace game {

Autoplay::Autoplay(engine::Engine& engine, AutoPlayer::Skill skill, uint64_t seed, std::ostream& out,
                   bool oneBattle)
    : engine_(engine), out_(out), oneBattle_(oneBattle), bot_(engine, skill, seed) {
    // The stream is captured by reference and must outlive the bot; endl flushes each line at
    // once.
    bot_.onBattleEnd = [&out](const AutoPlayer::BattleResult& battle) { out << battle.line() << std::endl; };
}

bool Autoplay::finished() const {
    return oneBattle_ ? !bot_.results().empty() : bot_.campaignCleared();
}

void Autoplay::report() const {
    if (oneBattle_)
        return;
    int won = 0;
    for (const AutoPlayer::BattleResult& battle : bot_.results())
        won += battle.won ? 1 : 0;
    out_ << "campaign: " << (bot_.campaignCleared() ? "cleared" : "stopped")
         << " battles=" << bot_.results().size() << " won=" << won << std::endl;
}

// The engine gets a pointer to this member, so this object must outlast its use. A headless start
// passes null here.
void Autoplay::takeControls(engine::Platform* platform) {
    platform_.emplace(bot_, platform);
    engine_.setPlatform(&*platform_);
}

} // namespace game
