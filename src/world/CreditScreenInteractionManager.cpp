/*
 * Asks for the credits song on start unless it is already the current one; without a music manager
 * the music is left alone.
 */
#include "world/CreditScreenInteractionManager.h"

#include "engine/Engine.h"
#include "rhythm/MusicManagerScript.h"

namespace game {

void CreditScreenInteractionManager::onStart() {
    if (MusicManagerScript* music = MusicManagerScript::find(engine(), "Credit Screen"))
        if (music->currentSong != kCreditsSong)
            music->SwitchSong(kCreditsSong);
}

void CreditScreenInteractionManager::backToTitle() {
    engine().loadScene("Title Screen");
}

} // namespace game
