#pragma once

#include "engine/Component.h"

namespace game {

// A banner that opens across the screen, holds, folds away and is then removed (turn banners, made
// for one turn) or hidden (move banners, shown again for every move).
class Banner : public engine::Component {
public:
    enum class WhenDone { Remove, Hide };
    WhenDone whenDone = WhenDone::Remove;
    // From opening to gone.
    float showSeconds = 1.4f;

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    float elapsed = 0.0f;
};

} // namespace game
