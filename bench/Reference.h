#pragma once

// The physical reference each benchmark prints beside its own figures, measured in the same run:
// copying the bytes of one 1080 x 1920 frame, and (for drawing benchmarks) SDL's software renderer
// copying an opaque full-screen texture and an alpha-blended one.

#include "engine/sdl/ReferenceCopies.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace bench {

inline double frameMemcpyMs() {
    static const double ms = [] {
        const size_t bytes = size_t{1080} * 1920 * 4;
        std::vector<unsigned char> from(bytes, 0x5a), to(bytes);
        std::vector<double> times;
        for (int i = 0; i < 31; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }();
    return ms;
}

inline void addMemcpyReference(benchmark::State& state) {
    state.counters["ref_memcpy_ms"] = frameMemcpyMs();
}

// Drawing benchmarks: the full-screen copies too (they link the SDL backend).
inline void addDrawingReference(benchmark::State& state) {
    static const engine::ReferenceCopies copies = engine::ReferenceCopies::measure();
    addMemcpyReference(state);
    state.counters["ref_opaque_copy_ms"] = copies.opaqueCopyMs;
    state.counters["ref_blended_copy_ms"] = copies.blendedCopyMs;
}

} // namespace bench
