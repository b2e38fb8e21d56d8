#pragma once

#include "engine/Component.h"

namespace game {

// Diagnosis aid: when it starts, writes the first four lines of the current song's beat map to the
// diagnostic log and reads the map into the song's hit times again.
class ReadText : public engine::Component {
protected:
    void onStart() override;
};

} // namespace game
