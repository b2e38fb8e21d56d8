#include "scenes/OverworldScene.h"

#include "engine/Engine.h"
#include "scenes/PlaceholderScreen.h"

namespace scenes {

void buildOverworld(engine::Engine& engine) {
    buildPlaceholderScreen(engine, {"The Lost Refrain", "The world map", "Battle", "To Battle",
                                    [](engine::Engine& e) { e.loadScene("CombatTest"); }});
}

} // namespace scenes
