#pragma once

#include "engine/Component.h"

namespace engine {
class Animator;
class Engine;
class GameObject;
} // namespace engine

namespace game {

// The screen fade of a scene. When the scene starts, the fade layer clears away; a scene change sets
// the class-wide fadeIn to false, the layer covers the screen, and the change waits transitionWaitTime
// before it loads the next scene, whose own fade then brings the screen back.
class TransitionFade : public engine::Component {
public:
    // The full-screen layer, carrying the fade animation (its bool parameter "fadein").
    engine::GameObject* fadeColour = nullptr;
    // Length of this scene's fade, in seconds.
    float customTransitionTime = 1.0f;

    // Starts covering the screen.
    static void FadeOut(engine::Engine& engine);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Animator* animation = nullptr;
};

} // namespace game
