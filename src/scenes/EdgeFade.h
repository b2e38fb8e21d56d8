#pragma once

#include "engine/Component.h"

#include <vector>

namespace engine {
class Text;
}

namespace scenes {

// Fades rolling texts in above a bottom band and out below a top band, so the credits rise from
// behind the Back button and leave before the screen's edge instead of sliding under them.
class EdgeFade : public engine::Component {
public:
    std::vector<engine::Text*> texts;
    float bottom = -740.0f; // canvas y where a text is gone; it is whole `span` above
    float top = 940.0f;     // and gone again here, whole `span` below
    float span = 120.0f;

    // How much of a text at canvas height y shows, from 0 to 1.
    float visibility(float y) const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    std::vector<float> fullAlpha_;
};

} // namespace scenes
