#include "app/Autoplay.h"

#include "engine/Engine.h"

#include <ostream>

namespace game {

Autoplay::Autoplay(engine::Engine& engine, AutoPlayer::Skill skill, uint64_t seed, std::ostream& out)
    : engine_(engine), bot_(engine, skill, seed) {
    bot_.onBattleEnd = [&out](const AutoPlayer::BattleResult& battle) { out << battle.line() << std::endl; };
}

void Autoplay::takeControls(engine::Platform* platform) {
    platform_.emplace(bot_, platform);
    engine_.setPlatform(&*platform_);
}

} // namespace game
