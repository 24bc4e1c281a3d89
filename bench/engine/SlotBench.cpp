// One effect slot per 64-sample sub-block, as the chain runs it, with its
// parameters steady and fully faded in: the Filter slot (two state-variable
// filters with the per-sample morph and mix) beside JUCE's TPT
// state-variable low-pass on the same stereo signal, and the Volume slot
// (gain, pan and the common dry/wet mix) alone.

#include "bench/engine/BenchSlot.h"

#include "engine/Cycler_FX_Filter.h"
#include "engine/Cycler_FX_Volume.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace bench_dsp;

using Slot = bench_engine::BenchSlot;

std::vector<float> signal()
{
    std::vector<float> s(kFramesPerRun);
    for (int i = 0; i < kFramesPerRun; ++i)
        s[size_t(i)] = 0.3f * float(std::sin(0.031 * i) + std::sin(0.47 * i));
    return s;
}

void FilterSlotBesideJuceSvf(benchmark::State& state)
{
    Slot slot(1);
    slot.set(Cycler_FX_Filter::kCutoff, 0.5f);   // 1454.5 Hz
    slot.set(Cycler_FX_Filter::kResonance, 0.5f);
    slot.set(Cycler_FX_Filter::kType, 0.0f);
    slot.set(Cycler_FX_Filter::kLeftRight, 0.5f);
    slot.set(Cycler_FX_Filter::kDryWet, 1.0f);
    slot.set(Cycler_FX_Filter::kOn, 1.0f);

    juce::dsp::StateVariableTPTFilter<float> svf;
    svf.prepare({kSampleRate, juce::uint32(kSubBlock), 2});
    svf.setType(juce::dsp::StateVariableTPTFilterType::lowpass);
    svf.setCutoffFrequency(1454.5f);
    svf.setResonance(1.0f);

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);   // past the fade-in
    juce::AudioBuffer<float> buffer(2, kSubBlock);

    run_side_by_side(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                buffer.copyFrom(0, 0, input.data() + pos, kSubBlock);
                buffer.copyFrom(1, 0, input.data() + pos, kSubBlock);
                juce::dsp::AudioBlock<float> block(buffer);
                svf.process(juce::dsp::ProcessContextReplacing<float>(block));
                benchmark::DoNotOptimize(buffer.getWritePointer(0));
            }
        });
}
BENCHMARK(FilterSlotBesideJuceSvf)->Unit(benchmark::kMicrosecond);

void VolumeSlot(benchmark::State& state)
{
    const juce::ScopedNoDenormals no_denormals;
    Slot slot(6);
    slot.set(Cycler_FX_Volume::kLevel, 0.8f);
    slot.set(Cycler_FX_Volume::kPan, 0.3f);
    slot.set(Cycler_FX_Volume::kMainDryWet, 0.0f);
    slot.set(Cycler_FX_Volume::kDryWet, 0.7f);
    slot.set(Cycler_FX_Volume::kOn, 1.0f);

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);
    for (auto _ : state)
    {
        left = input;
        right = input;
        slot.run(left, right);
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["rtf"] = benchmark::Counter(double(kFramesPerRun) / kSampleRate,
                                               benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(VolumeSlot)->Unit(benchmark::kMicrosecond);

} // namespace
