#pragma once

#include <cstdint>

namespace engine {

// The one random source of a game. Same seed, same run.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EEDu) { setSeed(seed); }

    void setSeed(uint64_t seed);
    // Whole number in [min, max], both ends included.
    int range(int min, int max);
    // Fraction in [min, max], both ends included.
    float range(float min, float max);
    // Fraction in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    uint64_t next();

    uint64_t s_[4]{};
};

} // namespace engine
