#pragma once

namespace game {

struct RageEnergyValues {
    // A miss asks for a burst of rage sparks.
    bool charge = false;
};

} // namespace game
