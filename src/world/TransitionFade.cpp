/*
 * Drives the fade layer's animation from a flag in the process state, so a fade can be started
 * without a pointer to this component.
 */
#include "world/TransitionFade.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "world/ProcessState.h"

namespace game {

void TransitionFade::FadeOut(engine::Engine& engine) {
    processState(engine).transitionFade.fadeIn = false;
}

void TransitionFade::onStart() {
    TransitionFadeValues& fade = processState(engine()).transitionFade;
    fade.transitionWaitTime = customTransitionTime;
    if (fadeColour) {
        animation = fadeColour->getComponent<engine::Animator>();
        fadeColour->setActive(true);
    }
    if (!animation)
        engine().log().error("screen fade: the fade layer has no animation");
    fade.fadeIn = true;
}

void TransitionFade::onUpdate() {
    // Copied on each update, so a flag cleared elsewhere reaches the animator without a call here.
    if (animation)
        animation->setBool("fadein", processState(engine()).transitionFade.fadeIn);
}

} // namespace game
