#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class NoteGenerator;

// "TAP TO START" under the start note of a battle: the first disc starts the song, and nothing else
// on screen says so. Shown, gently pulsing, while a note waits and the song has not begun.
class StartNoteHint : public engine::Component {
public:
    // Set in the scene.
    NoteGenerator* spawner = nullptr;
    engine::GameObject* hint = nullptr;
    // Canvas pixels between the note's centre and the hint's.
    float below = 170.0f;
    // Canvas pixels the hint keeps from the screen's sides.
    static constexpr float kMargin = 20.0f;

protected:
    void onLateUpdate() override;
    void onDisable() override;

private:
    float pulse = 0.0f;
};

} // namespace game
