#pragma once

#include "engine/Component.h"

namespace engine {
class Slider;
}

namespace game {

class ContentWarmup;

// The start-up loader: shows the loading screen for waitTime seconds while the content warms up, then
// loads the game's first screen (build index 1) in the background.
class LevelLoader : public engine::Component {
public:
    // Seconds the loading screen stays at least, from the scene.
    float waitTime = 1.5f;
    // Warms the content caches while the screen shows; the load waits for it too. May be null.
    ContentWarmup* warmup = nullptr;
    // Fills as the wait and the warm-up go on. May be null.
    engine::Slider* progressBar = nullptr;

    // Waits waitTime, then loads the scene of that build index asynchronously.
    void loadScence(int scenceIndex);

    // How far the loading screen has come, 0 to 1.
    float progress() const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine load(int scenceIndex);

    double startedAt_ = 0.0;
    bool loading_ = false;
};

} // namespace game
