#pragma once

namespace game {

struct EnemyRageFillValues {
    // The rage meter has filled; stays set until a rage meter starts again.
    bool rageFull = false;
};

} // namespace game
