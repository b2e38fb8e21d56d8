#pragma once

// The physical reference every frame benchmark prints beside its own figures, measured in the same run:
// copying the bytes of one 1080 x 1920 frame, and (for drawing benchmarks) SDL's software renderer
// copying an opaque full-screen texture and an alpha-blended one.

#include "ReferenceCopies.h"
#include "Timing.h"

#include <cstring>
#include <vector>

namespace bench {

inline double frameMemcpyMs() {
    static const double ms = [] {
        const size_t bytes = size_t{1080} * 1920 * 4;
        std::vector<unsigned char> from(bytes, 0x5a), to(bytes);
        return medianMs(31, [&] {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
        });
    }();
    return ms;
}

// Benchmarks without drawing: the memcpy alone.
inline void addMemcpyReference(benchmark::State& state) {
    state.counters["ref_memcpy_ms"] = frameMemcpyMs();
}

// Drawing benchmarks: the full-screen copies too (they link bench_drawing_reference).
inline void addDrawingReference(benchmark::State& state) {
    static const ReferenceCopies copies = ReferenceCopies::measure();
    addMemcpyReference(state);
    state.counters["ref_opaque_copy_ms"] = copies.opaqueCopyMs;
    state.counters["ref_blended_copy_ms"] = copies.blendedCopyMs;
}

// A drawing benchmark's figures: its first frame (pictures painted), the frames after it and the
// reference.
inline void reportDrawnFrames(benchmark::State& state, double firstMs, const FrameTimes& frames) {
    state.counters["first_ms"] = firstMs;
    frames.report(state);
    addDrawingReference(state);
}

} // namespace bench
