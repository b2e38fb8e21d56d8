#pragma once

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace scenes {

// Hides other objects for as long as its own object is shown: the rhythm stage's notes appear where
// the player's panel and mana gauge sit, so those step aside while a move is played.
class HideWhileActive : public engine::Component {
public:
    std::vector<engine::GameObject*> hidden;

protected:
    void onEnable() override { show(false); }
    void onDisable() override { show(true); }

private:
    void show(bool visible);
};

} // namespace scenes
