#include "rhythm/TapFeedback.h"

#include "engine/Engine.h"
#include "rhythm/SoundManagerScript.h"

namespace game {

void TapFeedback::sound(engine::Engine& engine, bool perfect) {
    SoundManagerScript::PlaySound(engine, perfect ? kPerfectTapSound : kTapSound);
}

void TapFeedback::ring(engine::Engine& engine, bool perfect, engine::Vec2 notePosition) {
    // A stage built without the rings (a bare test stage) shows none.
    const char* ring = perfect ? kPerfectRing : kGreatRing;
    if (engine.hasTemplate(ring))
        if (engine::GameObject* o = engine.instantiate(ring))
            o->setWorldPosition(notePosition);
}

} // namespace game
