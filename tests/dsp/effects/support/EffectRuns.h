// Runs of a fresh effect over a signal, in the engine's sub-blocks, for the
// effect tests that need nothing more.
#pragma once

#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <vector>

namespace ondrix_test
{

// Stereo in and out, the events with the first block.
template <class Plugin>
Signal run_for(const Signal& in, const std::vector<mfx::piapi::EventTs>& events)
{
    Plugin plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    return harness.process(in, kBlk, events);
}

// Stereo in and out, the settings applied before a second reset, so that
// nothing glides into them in the first block; denormals flushed.
template <class Plugin>
Signal run_settled_for(const std::vector<mfx::piapi::EventTs>& settings, const Signal& in)
{
    const FlushDenormals flush;
    Plugin plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    harness.process(TestSignal::make_const(2, kBlk, 0), kBlk, settings);
    harness.reset(kFs, kBlk);
    return harness.process(in, kBlk);
}

} // namespace ondrix_test
