#include "rhythm/StartNoteHint.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "rhythm/NoteGenerator.h"

#include <cmath>
#include <numbers>

namespace game {

void StartNoteHint::onLateUpdate() {
    if (!hint || !spawner)
        return;
    engine::GameObject* note =
        spawner->songPlaying() ? nullptr : engine().findWithTag(NoteGenerator::kNoteTag);
    if (!note) {
        hint->setActive(false);
        return;
    }
    const engine::Vec2 at = engine::Camera::worldToCanvas(note->worldPosition());
    hint->setLocalPosition({at.x, at.y - below});
    pulse += engine().time().deltaTime();
    const float s = 1.0f + 0.06f * std::sin(pulse * 2.0f * std::numbers::pi_v<float> * 1.5f);
    hint->setLocalScale({s, s});
    hint->setActive(true);
}

void StartNoteHint::onDisable() {
    if (hint)
        hint->setActive(false);
}

} // namespace game
