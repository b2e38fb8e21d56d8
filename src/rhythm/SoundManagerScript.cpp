/*
 * Keeps the effect clips and one player in the process state, where the static play calls find
 * them without needing a manager object. Starting a manager fills every clip through the name
 * table and registers its player; until then, requests are silent.
 */
#include "rhythm/SoundManagerScript.h"

#include "engine/Engine.h"
#include "world/ProcessState.h"

#include <string>

namespace game {

void SoundManagerScript::onStart() {
    auto& values = processState(engine()).soundManagerScript;
    for (const auto& [name, field] : kSounds)
        values.*field = engine().audio().clip("SoundFX/" + std::string(name));
    values.audioSrc = getComponent<engine::AudioSource>();
    if (!values.audioSrc)
        engine().log().error("SoundManagerScript: \"" + gameObject().name() +
                             "\" has no audio player; effects are silent");
}

// A newer manager may already have registered its own player, so only this object's player is
// cleared. The clips stay loaded.
void SoundManagerScript::onDestroy() {
    auto& values = processState(engine()).soundManagerScript;
    if (values.audioSrc && &values.audioSrc->gameObject() == &gameObject())
        values.audioSrc = nullptr;
}

void SoundManagerScript::PlaySound(engine::Engine& engine, std::string_view clip) {
    const auto& values = processState(engine).soundManagerScript;
    for (const auto& [name, field] : kSounds)
        if (name == clip) {
            // The volume is taken from the player at each request, so a later change affects the
            // next effect.
            if (values.audioSrc)
                engine.audio().playOneShot(values.*field, values.audioSrc->volume());
            return;
        }
}

void SoundManagerScript::PlayButtonSound(engine::Engine& engine, int buttonNumber) {
    PlaySound(engine, "button" + std::to_string(buttonNumber));
}

} // namespace game
