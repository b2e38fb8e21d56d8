#pragma once

#include "engine/Component.h"

namespace game {

// The credits screen: its own song while the credits roll, and the back control.
class CreditScreenInteractionManager : public engine::Component {
public:
    static constexpr int kCreditsSong = 11;

    // Straight back to the title screen, which opens quiet again.
    void backToTitle();

protected:
    void onStart() override;
};

} // namespace game
