#include "scenes/SceneList.h"

#include "engine/Engine.h"
#include "scenes/CombatTestScene.h"
#include "scenes/UnitTemplates.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    UnitTemplates::registerAll(engine);
    engine.registerScene("CombatTest", buildCombatTest);
}

} // namespace scenes
