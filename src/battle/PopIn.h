#pragma once

#include "engine/Component.h"

namespace game {

// A window's opening: each time it is shown it grows from slightly small to full size.
class PopIn : public engine::Component {
public:
    float seconds = 0.2f;

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    float elapsed = 0.0f;
};

} // namespace game
