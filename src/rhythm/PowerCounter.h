#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// Shows how much crimson the player has gained this turn: "+0", "+5", "-3".
class PowerCounter : public engine::Component {
protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Text* powerCount = nullptr;
};

} // namespace game
