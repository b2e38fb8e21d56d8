/*
 * Each frame, after the regular updates, this looks for a waiting note and moves the hint beneath
 * it, or hides the hint when there is no note or the song is playing.
 */
#include "rhythm/StartNoteHint.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/NoteGenerator.h"

#include <algorithm>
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
    // Under the note, but never past the screen's side for a note near it.
    constexpr float kGrowth = 0.06f;
    const engine::Widget* words = hint->getComponent<engine::Widget>();
    // Half the width at the pulse's widest: a hint 300 wide needs 150 * 1.06 = 159.
    const float half = words ? words->size.x * 0.5f * (1.0f + kGrowth) : 0.0f;
    // A hint too wide for the canvas gets room 0 and stays centred; a negative room would give
    // clamp reversed bounds.
    const float room = std::max(0.0f, engine::Camera::kCanvasWidth * 0.5f - kMargin - half);
    hint->setLocalPosition({std::clamp(at.x, -room, room), at.y - below});
    pulse += engine().time().deltaTime();
    // Swings between 0.94 and 1.06, one and a half times a second.
    const float s = 1.0f + kGrowth * std::sin(pulse * 2.0f * std::numbers::pi_v<float> * 1.5f);
    hint->setLocalScale({s, s});
    // Shown only once placed, so it does not appear at its old position.
    hint->setActive(true);
}

void StartNoteHint::onDisable() {
    if (hint)
        hint->setActive(false);
}

} // namespace game
