#pragma once

#include "engine/Math.h"

#include <vector>

namespace engine {

// How a layer of a sprite is coloured: one colour, or a linear or radial gradient over the layer.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    struct Stop {
        float at = 0.0f; // 0..1 along the gradient
        Color color;
    };

    Kind kind = Kind::Solid;
    // Linear: the direction from the first stop to the last, degrees counter-clockwise from +x
    // (90 runs from the bottom of the layer to its top).
    float angle = 90.0f;
    std::vector<Stop> stops =
        std::vector<Stop>(1, Stop{0.0f, Color::white()}); // a solid paint uses the first

    static Paint solid(Color c) { return Paint{Kind::Solid, 90.0f, {{0.0f, c}}}; }
    // One colour all over (a gradient of a single stop too): the first stop's.
    bool uniform() const { return kind == Kind::Solid || stops.size() < 2; }

    // Reads colours off a paint, with its direction worked out once.
    class Sampler {
    public:
        explicit Sampler(const Paint& paint);
        // The colour at a point of the layer, in layer coordinates (-0.5..0.5 across each side, y up).
        Color at(Vec2 local) const;

    private:
        const Paint& paint_;
        Vec2 direction_; // linear: scaled so that the box's corners are at -0.5 and 0.5
    };
};

} // namespace engine
