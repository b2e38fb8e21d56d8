#pragma once

#include <cstdint>

namespace engine {

// Stereo frames at the mixer's rate: a song streamed from disk or a sound held in memory.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Reads up to `frames` interleaved stereo frames; fewer only at the end.
    virtual int read(float* out, int frames) = 0;
    // Moves to a frame; false when the source cannot.
    virtual bool seek(int64_t frame) = 0;
    virtual int64_t lengthFrames() const = 0;
};

} // namespace engine
