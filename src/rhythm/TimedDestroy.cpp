#include "rhythm/TimedDestroy.h"

#include "engine/GameObject.h"

namespace game {

void TimedDestroy::onStart() {
    if (!toggleInactivate)
        invoke([this] { gameObject().destroy(); }, destroyTime);
}

void TimedDestroy::onEnable() {
    // Hiding the object ends this sequence, so each showing gets a fresh full delay.
    if (toggleInactivate)
        startRoutine(hideLater());
}

engine::Routine TimedDestroy::hideLater() {
    co_await engine::wait(destroyTime);
    gameObject().setActive(false);
}

} // namespace game
