/*
 * Drives the title screen from the first tap to the scene change. The first tap starts one routine
 * that brings up the lights, the title and the menu in turn; New Game and Continue share a second
 * one that fades out, changes the song and loads the map. Two flags keep each path from being
 * taken twice: one for the tap, one for leaving.
 */
#include "world/InteractionManager.h"

#include "engine/Engine.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/SoundManagerScript.h"
#include "world/CarriedStateSetUp.h"
#include "world/DataSaveManager.h"
#include "world/ProcessState.h"
#include "world/TransitionFade.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
void show(engine::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}
} // namespace

void InteractionManager::onStart() {
    show(fakeLight, false);
    show(spotLight, false);
    show(options, false);
    show(settingWindow, false);
    music = MusicManagerScript::find(engine(), "Title Screen");
    // The title's song and the world map's, on their way while the title waits for a tap.
    if (music) {
        music->prefetch(kTitleSong);
        music->prefetch(kWorldOverviewSong);
    }
}

void InteractionManager::onUpdate() {
    if (taped || engine().input().presses().empty())
        return;
    taped = true;
    SoundManagerScript::PlaySound(engine(), "magic1");
    if (music)
        music->SwitchSong(kTitleSong);
    startRoutine(reveal());
}

// Spread over frames: the title's rise takes 0.4 s and the menu follows 1.5 s later, about 1.9 s
// after the tap.
engine::Routine InteractionManager::reveal() {
    show(tapToStartText, false);
    show(fakeLight, true);
    show(spotLight, true);
    // The title glides up under the lights and is at rest when the rise is over.
    if (title) {
        const engine::Vec2 from = title->localPosition();
        const double start = engine().time().time();
        for (;;) {
            const double t = std::min((engine().time().time() - start) / kTitleRiseSeconds, 1.0);
            if (t >= 1.0)
                break;
            // Cubic ease-out, fast at first and slow at the end: halfway through (t = 0.5) the
            // title has covered 1 - 0.125 = 0.875 of the way.
            const auto eased = static_cast<float>(1.0 - std::pow(1.0 - t, 3.0));
            title->setLocalPosition({from.x, from.y + (kTitleRestY - from.y) * eased});
            co_await engine::nextFrame();
        }
        title->setLocalPosition({from.x, kTitleRestY});
    } else {
        // Without a title the same time passes, so the menu's timing does not change.
        co_await engine::wait(kTitleRiseSeconds);
    }
    co_await engine::wait(kMenuDelaySeconds);
    show(options, true);
}

void InteractionManager::newGameTrasition() {
    if (leaving_)
        return;
    startRoutine(screenTransition());
}

void InteractionManager::continueTransition() {
    if (leaving_)
        return;
    // The carried state has to be set up before the load, which fills it from the save file.
    setUpCarriedState(engine(), playerTemplate);
    DataSaveManager::LoadData(engine());
    startRoutine(screenTransition());
}

void InteractionManager::openSettingWindow() {
    show(settingWindow, true);
    show(options, false);
}

void InteractionManager::closeSettingWindow() {
    show(settingWindow, false);
    show(options, true);
}

void InteractionManager::goToCreditScreen() {
    if (!leaving_)
        engine().loadScene("Credit Screen");
}

engine::Routine InteractionManager::screenTransition() {
    leaving_ = true;
    SoundManagerScript::PlaySound(engine(), "button2");
    TransitionFade::FadeOut(engine());
    co_await engine::wait(processState(engine()).transitionFade.transitionWaitTime);
    if (music)
        music->SwitchSong(kWorldOverviewSong);
    // Gives the song switch its time before the scene is replaced.
    co_await engine::wait(kSongSwitchSeconds);
    engine().loadScene("Overworld");
}

} // namespace game
