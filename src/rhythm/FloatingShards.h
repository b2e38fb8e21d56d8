#pragma once

#include "engine/Component.h"

namespace game {

// A background shard drifting up and down around where it was placed, each at its own uneven pace.
class FloatingShards : public engine::Component {
protected:
    void onStart() override;
    void onUpdate() override;

private:
    float t = 0.0f;
    float maxPos = 0.0f;
    float minPos = 0.0f;
    float decision = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
};

} // namespace game
