#pragma once

#include "engine/Component.h"

#include <string>

namespace game {

// Lets scene objects and their animations ask for an effect by name ("PlayFX" as an animation event).
class Playsound : public engine::Component {
public:
    void PlayFX(const std::string& soundFX);

protected:
    void onCreate() override;
};

} // namespace game
