#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "scenes/AutoPlayer.h"
#include "scenes/SceneBot.h"

namespace game {

namespace {

constexpr std::string_view kMarker = "Destination Marker";

// The front-most button that carries a shown destination marker: the frontier node on a level's map,
// or the frontier's region on the overview.
engine::GameObject* markedButton(engine::GameObject& object) {
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = *it;
        if (!child->activeInHierarchy())
            continue;
        if (child->getComponent<engine::Button>() && AutoPlayer::shownChild(child, kMarker))
            return child;
        if (engine::GameObject* found = markedButton(*child))
            return found;
    }
    return nullptr;
}

// On the world map: goes to the frontier and enters it, as a player following the marker does.
class MapBot : public SceneBot {
public:
    void act(AutoPlayer& player, engine::HeadlessPlatform& input) override {
        if (player.secondsInScene() < player.reaction() || !player.readyToPress())
            return;
        if (engine::GameObject* panel = player.shown("Node Panel")) {
            const bool open = AutoPlayer::textOf(AutoPlayer::shownChild(
                                  AutoPlayer::shownChild(panel, "Confirm Button"), "Caption")) == "Enter";
            player.press(input, open ? "Confirm Button" : "Close Button");
            return;
        }
        engine::GameObject* canvas = player.shown("Canvas");
        if (!canvas)
            return;
        engine::GameObject* target = markedButton(*canvas);
        if (target && player.press(input, target))
            return;
        // A level without the marker is open: back to the overview, where the marker shows the way.
        player.press(input, "Back Button");
    }
};

} // namespace

std::unique_ptr<SceneBot> makeMapBot() {
    return std::make_unique<MapBot>();
}

} // namespace game
