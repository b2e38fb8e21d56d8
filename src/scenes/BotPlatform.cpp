/*
 * Feeds a bot's taps to the engine alongside an optional inner platform's input, and steps an
 * engine with no inner platform until the bot has finished enough battles.
 */
#include "scenes/BotPlatform.h"

#include "engine/Engine.h"

namespace game {

BotPlatform::BotPlatform(AutoPlayer& bot, engine::Platform* inner) : bot_(bot), inner_(inner) {}

void BotPlatform::pollInput(engine::InputSnapshot& snapshot) {
    if (inner_)
        inner_->pollInput(snapshot);
    // The bot looks at the frame just shown and answers within this one.
    bot_.act(taps_);
    // Polled into a snapshot of its own, so presses_ counts the bot's presses without the inner
    // platform's.
    engine::InputSnapshot bot;
    taps_.pollInput(bot);
    snapshot.touches.insert(snapshot.touches.end(), bot.touches.begin(), bot.touches.end());
    snapshot.presses.insert(snapshot.presses.end(), bot.presses.begin(), bot.presses.end());
    presses_ += bot.presses.size();
}

void BotPlatform::render(engine::Engine& engine) {
    if (inner_)
        inner_->render(engine);
}

bool BotPlatform::quitRequested() const {
    return inner_ && inner_->quitRequested();
}

bool BotPlatform::suspended() const {
    return inner_ && inner_->suspended();
}

std::vector<AutoPlayer::BattleResult> playHeadless(engine::Engine& engine, AutoPlayer& bot, int battles,
                                                   double maxSeconds, float step) {
    BotPlatform platform(bot, nullptr);
    engine.setPlatform(&platform);
    const double end = engine.time().time() + maxSeconds;
    // Battles already in the bot's results count toward `battles`.
    while (static_cast<int>(bot.results().size()) < battles && engine.time().time() < end)
        engine.step(step);
    // The platform is a local of this function, so the engine must let go of it before returning.
    engine.setPlatform(nullptr);
    return bot.results();
}

} // namespace game
