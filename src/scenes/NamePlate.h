#pragma once

#include "engine/Component.h"

namespace engine {
class Sprite;
class Text;
} // namespace engine

namespace scenes {

// The cutscene's name plate shows only while it holds a name: between speakers the name is cleared,
// and an empty gold plate would look like a missing label.
class NamePlate : public engine::Component {
public:
    engine::Sprite* plate = nullptr;
    engine::Text* name = nullptr;

protected:
    void onLateUpdate() override;
};

} // namespace scenes
