/*
 * Holds the loading screen until both the minimum time and the warm-up are over, then starts the
 * load of the next scene.
 */
#include "world/LevelLoader.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "world/ContentWarmup.h"

#include <algorithm>

namespace game {

void LevelLoader::onStart() {
    startedAt_ = engine().time().time();
    loadScence(1);
}

void LevelLoader::onUpdate() {
    if (progressBar)
        progressBar->setValue(progress());
}

void LevelLoader::loadScence(int scenceIndex) {
    if (loading_)
        return;
    // Not reset afterwards, so later requests are ignored.
    loading_ = true;
    startRoutine(load(scenceIndex));
}

float LevelLoader::progress() const {
    const double elapsed = engine().time().time() - startedAt_;
    // The slower of the two sets the bar: 0.75 s of 1.5 s gives 0.5, but a warm-up at 0.2 keeps it
    // at 0.2. A wait of zero counts as over, which avoids dividing by it.
    const float waited = waitTime > 0.0f ? static_cast<float>(std::min(1.0, elapsed / waitTime)) : 1.0f;
    return std::min(waited, warmup ? warmup->progress() : 1.0f);
}

engine::Routine LevelLoader::load(int scenceIndex) {
    co_await engine::wait(waitTime);
    if (warmup)
        co_await engine::waitUntil([this] { return warmup->done(); });
    // The loader's scene, and this routine with it, is replaced when the load completes.
    engine().loadSceneAsync(scenceIndex);
}

} // namespace game
