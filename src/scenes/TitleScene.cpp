#include "scenes/TitleScene.h"

#include "engine/Engine.h"
#include "scenes/PlaceholderScreen.h"

namespace scenes {

void buildTitleScreen(engine::Engine& engine) {
    buildPlaceholderScreen(engine, {"Downbeat", "The Lost Refrain", "New Game", "New Game",
                                    [](engine::Engine& e) { e.loadScene("Overworld"); }});
}

} // namespace scenes
