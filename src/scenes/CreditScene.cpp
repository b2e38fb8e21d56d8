#include "scenes/CreditScene.h"

#include "engine/Engine.h"
#include "scenes/PlaceholderScreen.h"

namespace scenes {

void buildCreditScreen(engine::Engine& engine) {
    buildPlaceholderScreen(engine, {"Credits", "Made by the Downbeat team", "Back", "Back",
                                    [](engine::Engine& e) { e.loadScene("Title Screen"); }});
}

} // namespace scenes
