#pragma once

#include "engine/Math.h"

namespace game {

// The two lights of the battle scene, chosen by the world map for each encounter.
struct battleLightingColours {
    engine::Color lighting1{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color lighting2{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace game
