/*
 * Scales the alpha of each text by its height between two bands. The alphas recorded in onStart
 * count as full and are matched by index, so the list must not change afterwards.
 */
#include "scenes/EdgeFade.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace scenes {

// With the defaults, y = -680 gives 60 / 120 = 0.5 rising and 1 leaving, so half shows.
float EdgeFade::visibility(float y) const {
    const float rising = std::clamp((y - bottom) / span, 0.0f, 1.0f);
    const float leaving = std::clamp((top - y) / span, 0.0f, 1.0f);
    return std::min(rising, leaving);
}

void EdgeFade::onStart() {
    fullAlpha_.clear();
    for (const engine::Text* text : texts)
        fullAlpha_.push_back(text->color.a);
    onUpdate();
}

void EdgeFade::onUpdate() {
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i]->color.a = fullAlpha_[i] * visibility(texts[i]->gameObject().worldPosition().y);
}

} // namespace scenes
