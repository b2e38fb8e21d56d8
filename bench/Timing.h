#pragma once

// How every benchmark times its work: one call, the median of a few dozen calls, and a run of frames
// reported as its median and 99th percentile.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Milliseconds one call of work takes.
template <class Work> double timeMs(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of repeated calls, for a reference that one slow call must not move.
template <class Work> double medianMs(int repeats, Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i)
        times.push_back(timeMs(work));
    std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
    return times[static_cast<size_t>(repeats / 2)];
}

// The time of each frame of a run, in milliseconds.
class FrameTimes {
public:
    // Times one frame's work and keeps it.
    template <class Work> double time(Work&& work) {
        const double ms = timeMs(work);
        add(ms);
        return ms;
    }
    void add(double ms) { ms_.push_back(ms); }

    size_t count() const { return ms_.size(); }
    bool empty() const { return ms_.empty(); }
    double last() const { return ms_.back(); }
    double slowest() const { return *std::max_element(ms_.begin(), ms_.end()); }
    double median() const { return at(ms_.size() / 2); }
    double p99() const { return at(std::min(ms_.size() - 1, ms_.size() * 99 / 100)); }

    // The counters <prefix>median_ms and <prefix>p99_ms; none for a run without frames.
    void report(benchmark::State& state, const std::string& prefix = "") const {
        if (empty())
            return;
        state.counters[prefix + "median_ms"] = median();
        state.counters[prefix + "p99_ms"] = p99();
    }

private:
    // The frame that would stand at this place if the frames were sorted.
    double at(size_t place) const {
        std::vector<double> sorted = ms_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(place), sorted.end());
        return sorted[place];
    }

    std::vector<double> ms_;
};

} // namespace bench
