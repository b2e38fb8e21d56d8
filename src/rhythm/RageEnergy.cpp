/*
 * Lights randomly picked sparks in two modes, chosen each frame by whether the rage meter is full.
 * A requested burst runs only while it is not full, and keeps its count if the meter fills midway.
 */
#include "rhythm/RageEnergy.h"

#include "engine/Engine.h"
#include "world/ProcessState.h"

namespace game {

void RageEnergy::onUpdate() {
    ProcessState& state = processState(engine());
    bool& charge = state.rageEnergy.charge;
    const bool rageFull = state.enemyRageFill.rageFull;
    if (charge && !rageFull) {
        // The clock stands still within a frame, so at most one spark comes per frame.
        const double now = engine().time().time();
        for (int i = 0; i < kSparksPerBurst; ++i) {
            const float r = engine().random().range(0.05f, 0.1f);
            // A spark moves nextTime at least 0.05 s past now, so the remaining passes of this
            // frame fail the test.
            if (now >= nextTime) {
                showSpark();
                nextTime = now + r;
                chargeCount += 1.0f;
            }
        }
    }
    if (rageFull && !fullRageRunning)
        startRoutine(fullRage());
    // The count grows by exactly 1, so the float comparison is exact; the eighth spark ends the
    // request.
    if (chargeCount == static_cast<float>(kSparksPerBurst)) {
        chargeCount = 0.0f;
        charge = false;
    }
}

void RageEnergy::showSpark() {
    if (rageEnergySpties.empty())
        return;
    const int pick = engine().random().range(0, static_cast<int>(rageEnergySpties.size()) - 1);
    rageEnergySpties[static_cast<size_t>(pick)]->setActive(true);
}

engine::Routine RageEnergy::fullRage() {
    // The flag holds back a second routine until this wait ends, which spaces the sparks 0.2 to
    // 0.4 s apart.
    fullRageRunning = true;
    showSpark();
    co_await engine::wait(engine().random().range(0.2f, 0.4f));
    fullRageRunning = false;
}

} // namespace game
