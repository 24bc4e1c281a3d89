#pragma once

// The timed loop the whole-plug-in benchmarks share: each iteration plays
// about `seconds_per_iteration` of host blocks and reports the time spent in
// processBlock as its manual time. Returns that time summed over all
// iterations.

#include "ProcessorRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>

inline double time_rig_iterations(benchmark::State& state, ProcessorRig& rig, double seconds_per_iteration)
{
    const int blocks_per_iteration = std::max(1, static_cast<int>(seconds_per_iteration / rig.block_seconds()));
    double busy = 0.0;
    for (auto _ : state)
    {
        double iteration = 0.0;
        for (int i = 0; i < blocks_per_iteration; ++i)
            iteration += rig.process_block();
        state.SetIterationTime(iteration);
        busy += iteration;
    }
    return busy;
}
