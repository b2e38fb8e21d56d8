/*
 * Each showing schedules the object's own deactivation 0.1 to 0.3 seconds later.
 */
#include "rhythm/RageEnergyDestroy.h"

#include "engine/Engine.h"

namespace game {

void RageEnergyDestroy::onEnable() {
    invoke([this] { gameObject().setActive(false); }, engine().random().range(0.1f, 0.3f));
}

} // namespace game
