// The whole plug-in with the built-in structure, driven as a host drives it
// (see ProcessorRig): transport playing, host blocks of 64 or 512 samples at
// 44.1 or 96 kHz, with no editor or with an editor whose exchange runs after
// every block. Reports, after two seconds of warm-up:
//   rtf:              seconds of audio at the bench's rate processed per
//                     second of one core (below 1: cannot run in real time);
//   allocs_per_block: heap allocations inside processBlock per host block;
//   frees_per_block:  heap releases inside processBlock per host block.
// The editor is created without a window; its components are not painted,
// so "with editor" measures what an open editor costs the audio thread (the
// records kept for it), not drawing.

#include "AllocationCounter.h"
#include "ProcessorRig.h"
#include "RigTiming.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kWarmUpSeconds = 2.0;
constexpr double kSecondsPerIteration = 0.1;

void WholePlugin(benchmark::State& state)
{
    const double rate = (double) state.range(0);
    const int block = (int) state.range(1);
    const bool with_editor = state.range(2) != 0;

    ProcessorRig rig(rate, block, with_editor);
    rig.play(kWarmUpSeconds);
    rig.reset_counts();

    const double busy = time_rig_iterations(state, rig, kSecondsPerIteration);

    const double audio = (double) rig.blocks() * rig.block_seconds();
    state.counters["rtf"] = audio / busy;
    state.counters["allocs_per_block"] = (double) rig.allocations() / (double) rig.blocks();
    state.counters["frees_per_block"] = (double) rig.releases() / (double) rig.blocks();
}
BENCHMARK(WholePlugin)
    ->ArgNames({ "rate", "block", "editor" })
    ->ArgsProduct({ { 44100, 96000 }, { 64, 512 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Ten seconds of steady playing at 44.1 kHz in 512-sample blocks, with the
// allocations counted per block, so that rare ones (meter posts every
// 100 ms, knob reports every 16 ms) show in the totals; the first two
// seconds after preparing (graph first evaluated, morph mixes first built)
// are counted apart as warm_up_allocs.
void WholePluginSteadyAllocations(benchmark::State& state)
{
    const bool with_editor = state.range(0) != 0;
    ProcessorRig rig(44100.0, 512, with_editor);
    rig.play(kWarmUpSeconds);
    state.counters["warm_up_allocs"] = (double) rig.allocations();
    for (auto _ : state)
    {
        rig.reset_counts();
        rig.play(10.0);
    }
    state.counters["blocks"] = (double) rig.blocks();
    state.counters["allocs"] = (double) rig.allocations();
    state.counters["frees"] = (double) rig.releases();
    state.counters["allocs_per_block"] = (double) rig.allocations() / (double) rig.blocks();
}
BENCHMARK(WholePluginSteadyAllocations)->ArgName("editor")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
}
