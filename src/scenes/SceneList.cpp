/*
 * Fills an engine with the unit templates and the scenes' build functions; the story checker calls
 * it as well, to learn the scene names.
 */
#include "scenes/SceneList.h"

#include "engine/Engine.h"
#include "scenes/CombatTestScene.h"
#include "scenes/CreditScene.h"
#include "scenes/CutsceneScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/OverworldScene.h"
#include "scenes/TitleScene.h"
#include "scenes/UnitTemplates.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
    UnitTemplates::registerAll(engine);
    // Build order: the loader opens index 1; a battle restarts by its own index.
    engine.registerScene(std::string(kLoaderScene), buildLoader);
    // Index 1, the scene the loader opens: a scene registered above this line would take its
    // place.
    engine.registerScene("Title Screen", buildTitleScreen);
    engine.registerScene("Overworld", buildOverworld);
    engine.registerScene("Cutscene", buildCutscene);
    engine.registerScene("CombatTest", buildCombatTest);
    engine.registerScene("Credit Screen", buildCreditScreen);
}

} // namespace scenes
