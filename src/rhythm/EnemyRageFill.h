#pragma once

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace game {

// The enemy's rage meter: follows the blackboard's rage quickly, and once it has filled it stays full
// and shows the full-rage effect for the rest of the battle scene.
class EnemyRageFill : public engine::Component {
public:
    float currentRage = 0.0f;
    engine::GameObject* fullRageParticle = nullptr;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Image* rageFill = nullptr;
};

} // namespace game
