#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace BenchSupport {

/// The whole of a benchmark program's main: everything its benchmarks run belongs to one world,
/// current on the main thread from before the first benchmark to after the last.
inline int RunBenchmarksInAWorld(int argc, char** argv) {
    Engine::World world;
    Engine::WorldScope scope(world);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
