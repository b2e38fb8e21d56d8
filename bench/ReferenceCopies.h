#pragma once

namespace bench {

// What the plainest full-screen drawing costs on this machine, in milliseconds, at the given size: SDL's
// software renderer copying an opaque full-screen texture and an alpha-blended one. Benchmarks print
// their figures beside these, measured in the same run, so figures taken on a busy or a different
// machine can still be compared.
struct ReferenceCopies {
    double opaqueCopyMs = 0;
    double blendedCopyMs = 0;

    // Medians of a few dozen repetitions each.
    static ReferenceCopies measure(int width = 1080, int height = 1920);
};

} // namespace bench
