/*
 * Eases a fill image toward the enemy's share of maximum rage, read from the shared process state
 * each update. When the fill is exactly 1, the update sets the shared full flag, shows the effect
 * and returns before the easing, so later drops in rage no longer move the meter.
 */
#include "rhythm/EnemyRageFill.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/ProcessState.h"

#include <algorithm>

namespace game {

void EnemyRageFill::onStart() {
    rageFill = getComponent<engine::Image>();
    processState(engine()).enemyRageFill.rageFull = false;
    if (fullRageParticle)
        fullRageParticle->setActive(false);
}

void EnemyRageFill::onUpdate() {
    ProcessState& state = processState(engine());
    currentRage = static_cast<float>(state.battleTurnHandler.enemyCurrRage);
    if (!rageFill)
        return;
    if (rageFill->fillAmount == 1.0f) {
        state.enemyRageFill.rageFull = true;
        if (fullRageParticle)
            fullRageParticle->setActive(true);
        return;
    }
    const int maxRage = state.battleTurnHandler.enemyMaxRage;
    // A maximum of 0 counts as an empty meter, which avoids a division by zero.
    const float target = maxRage > 0 ? currentRage / static_cast<float>(maxRage) : 0.0f;
    // At 1/60 s a frame covers about 0.42 of the gap: from empty toward 0.5 the fill goes to about
    // 0.21. Frames of 0.04 s or longer land on the target.
    const float t = std::clamp(25.0f * engine().time().deltaTime(), 0.0f, 1.0f);
    // A fill image holds its amount between empty and full.
    rageFill->fillAmount = std::clamp(rageFill->fillAmount + (target - rageFill->fillAmount) * t, 0.0f, 1.0f);
}

} // namespace game
