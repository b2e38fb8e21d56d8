#include "scenes/CutsceneScene.h"

#include "engine/Engine.h"
#include "scenes/PlaceholderScreen.h"
#include "world/ProcessState.h"

namespace scenes {

void buildCutscene(engine::Engine& engine) {
    buildPlaceholderScreen(
        engine, {"The story goes on", "", "Continue", "Continue", [](engine::Engine& e) {
                     // Before a battle nothing is won yet; after one the map takes the win.
                     e.loadScene(game::processState(e).levelManager.levelWon ? "Overworld" : "CombatTest");
                 }});
}

} // namespace scenes
