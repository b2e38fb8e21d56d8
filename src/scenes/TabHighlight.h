#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Widget;
} // namespace engine

namespace scenes {

// Lights the tab whose page is open: a tab strip reads which page the player is on at a glance. It
// follows the pages themselves, so it holds however a page was opened.
class TabHighlight : public engine::Component {
public:
    struct Tab {
        engine::Widget* plate = nullptr;
        engine::GameObject* page = nullptr;
    };
    std::vector<Tab> tabs;
    engine::Color open;
    engine::Color closed;

protected:
    void onUpdate() override;
};

} // namespace scenes
