// From nothing to the battle's first drawn frame, as the game starts it: the engine, the scenes, the
// battle scene with its content, one frame, and its picture painted by the software renderer at
// 1080 x 1920. Counters: milliseconds to the first frame, and the process's peak memory after ten seconds
// of the battle drawn every frame, with where the memory is: resident before anything is drawn, and at
// the end the program and its libraries, the heap in use and the rest (freed heap still resident, stacks).

#include "Reference.h"
#include "engine/Engine.h"
#include "engine/ProcessHeap.h"
#include "engine/art/ArtLibrary.h"
#include "engine/sdl/SoftwareRenderTarget.h"
#include "scenes/SceneList.h"
#include "world/ProcessState.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

engine::EngineConfig config() {
    engine::EngineConfig c;
    c.dataDir =
        std::filesystem::temp_directory_path() / ("downbeat-bench-startup-" + std::to_string(::getpid()));
    return c;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// What is resident now: all of it, and the part in mappings of files (the program and its libraries,
// with the pages the loader wrote as it relocated them, which count as anonymous memory).
struct Resident {
    double totalMB = 0.0;
    double filesMB = 0.0;
};

Resident resident() {
    std::ifstream smaps("/proc/self/smaps");
    double totalKB = 0.0, filesKB = 0.0;
    bool fromFile = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.starts_with("Rss:")) {
            const double kb = std::stod(line.substr(4));
            totalKB += kb;
            filesKB += fromFile ? kb : 0.0;
        } else if (line.find(' ') < line.find(':')) {
            // A mapping's first line (the others are "Field: value"): range, permissions, offset,
            // device, inode, path.
            fromFile = line.find(" /") != std::string::npos;
        }
    }
    return {totalKB / 1024.0, filesKB / 1024.0};
}

double heapInUseMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// First, while nothing else has grown the process: its peak is the process's own.
void BM_PeakMemoryOverTenSecondsOfBattle(benchmark::State& state) {
    engine::shareOneHeap(); // as the game does first
    for (auto _ : state) {
        engine::Engine e(std::make_unique<game::ProcessState>(), config());
        scenes::registerAll(e);
        e.loadSceneNow("CombatTest");
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        target.setPainting(engine::SoftCompositor::Painting::Spread); // as the window paints
        state.counters["before_drawing_MB"] = resident().totalMB;
        state.counters["before_drawing_heap_MB"] = heapInUseMegabytes();
        for (int frame = 0; frame < 60 * 10; ++frame) {
            e.step(1.0f / 60.0f);
            target.render(e);
        }
        const Resident end = resident();
        const double heap = heapInUseMegabytes();
        state.counters["end_files_MB"] = end.filesMB;
        state.counters["end_heap_MB"] = heap;
        state.counters["end_heap_freed_MB"] = end.totalMB - end.filesMB - heap;
    }
    state.counters["peak_MB"] = peakMegabytes();
    bench::addDrawingReference(state);
}
BENCHMARK(BM_PeakMemoryOverTenSecondsOfBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine e(std::make_unique<game::ProcessState>(), config());
        scenes::registerAll(e);
        e.loadSceneNow("CombatTest");
        e.step(1.0f / 60.0f);
        engine::ArtLibrary art(e.resources(), e.log());
        engine::SoftwareRenderTarget target(art, e.log());
        target.render(e);
        benchmark::DoNotOptimize(target.pixels().rgba.data());
    }
    bench::addDrawingReference(state);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
