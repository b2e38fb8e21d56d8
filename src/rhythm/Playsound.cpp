/*
 * Forwards a sound name, given by direct call or through the registered operation, to
 * SoundManagerScript.
 */
#include "rhythm/Playsound.h"

#include "rhythm/SoundManagerScript.h"

namespace game {

void Playsound::onCreate() {
    registerOperation("PlayFX", [this](const std::string& name) { PlayFX(name); });
}

void Playsound::PlayFX(const std::string& soundFX) {
    SoundManagerScript::PlaySound(engine(), soundFX);
}

} // namespace game
