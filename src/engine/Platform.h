#pragma once

#include "engine/Input.h"

namespace engine {

class Engine;

// What a backend does for the engine each frame: hand over input, draw, and say when the player quits.
// The headless platform hands over scripted input and draws nothing; the SDL backend opens a window.
class Platform {
public:
    virtual ~Platform() = default;
    // Called at the start of every frame with the snapshot to fill.
    virtual void pollInput(InputSnapshot& snapshot) = 0;
    virtual void render(Engine& engine) = 0;
    virtual bool quitRequested() const = 0;
    // The player cannot see or hear the game (its window lost focus or was minimised): it holds still.
    virtual bool suspended() const { return false; }
};

} // namespace engine
