#include "scenes/SceneList.h"

#include "engine/Engine.h"
#include "scenes/CombatTestScene.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    engine.registerScene("CombatTest", buildCombatTest);
}

} // namespace scenes
