#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class WorldNodeHandler;

// The dotted road between a level's nodes: the stretch leading to an open node is lit, the rest dim.
class MapPath : public engine::Component {
public:
    struct Stretch {
        WorldNodeHandler* to = nullptr;
        std::vector<engine::Sprite*> dots;
    };
    std::vector<Stretch> stretches;
    engine::Color openColour{1.0f, 0.93f, 0.7f, 0.95f};
    engine::Color lockedColour{0.1f, 0.1f, 0.16f, 0.55f};

protected:
    // After the map has laid the run's progress onto the nodes.
    void onStart() override;
};

} // namespace game
