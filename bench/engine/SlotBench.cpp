// One effect slot per 64-sample sub-block, as the chain runs it, fully
// faded in, beside JUCE's nearest class on the same stereo signal: the
// Filter slot (two state-variable filters with the per-sample morph and
// mix) beside JUCE's TPT state-variable low-pass; the Delay beside a
// feedback echo on juce::dsp::DelayLine (Lagrange3rd); the Flanger/Chorus,
// its Position swept per sample, beside juce::dsp::Chorus set as a flanger;
// the Phaser beside juce::dsp::Phaser; the Distortion beside a
// juce::dsp::WaveShaper clipper with the same sections, three passes each,
// as juce::dsp::IIR::Filter<double>. allocs counts the heap allocations of
// our block calls (none expected). The Volume slot (gain, pan and the
// common dry/wet mix) runs alone, and so do Bit/Samplerate, OldFilter and
// Vask at their defaults. Last, the Delay's two costliest
// sub-blocks at 192 kHz: switching on while a wipe is still running, which
// zeroes the rest of both 8-second lines at once, and Clear_Buffers. The
// Reverb and the MegaVerb run beside juce::Reverb (Freeverb, wet only, room
// size and damping matched), with each kind's memory; the MegaVerb's
// end-of-fade clear and Clear_Buffers are timed at 44.1 kHz. The Ring/Amp
// Mod rings the signal with "Saw 1" at a low and a high note, and during a
// wave crossfade, beside two juce::dsp::Oscillator (a 1024-point table of
// the same saw, not band-limited) multiplying the same signal; its VASK
// mode captures a loop on every 16th sub-block and plays it.

#include "bench/engine/BenchSlot.h"
#include "bench/plugin/AllocationCounter.h"

#include "engine/Cycler_FX_Delay.h"
#include "engine/Cycler_FX_Distortion.h"
#include "engine/Cycler_FX_Filter.h"
#include "engine/Cycler_FX_Flanger.h"
#include "engine/Cycler_FX_Freeverb.h"
#include "engine/Cycler_FX_Phaser.h"
#include "engine/Cycler_FX_Reverb.h"
#include "engine/Cycler_FX_RingMod.h"
#include "engine/Cycler_FX_Volume.h"
#include "engine/FX_Catalogue.h"
#include "shapes/fast_Bezier.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The Bit/Samplerate, OldFilter and Vask slots at their catalogue defaults,
// switched on (Vask without triggers plays nothing back)
void OwnSlotAtDefaults(benchmark::State& state)
{
    const juce::ScopedNoDenormals no_denormals;
    const int type = int(state.range(0));
    Slot slot(type);
    for (int index = 0; index < FX_Catalogue::get_param_count(type); ++index)
        slot.set(index, FX_Catalogue::get_param_default(type, index));
    slot.set(FX_Catalogue::get_on_index(type), 1.0f);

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
BENCHMARK(OwnSlotAtDefaults)->Arg(8)->Arg(9)->Arg(11)->Unit(benchmark::kMicrosecond);

// Runs ours side by side with JUCE's and counts our block calls' allocations.
template <typename FO, typename FJ>
void compare(benchmark::State& state, FO&& ours, FJ&& theirs)
{
    long allocations = 0;
    run_side_by_side(state,
        [&] {
            AllocationCounter::start();
            ours();
            AllocationCounter::stop();
            allocations += AllocationCounter::allocations();
        },
        theirs);
    state.counters["allocs"] = double(allocations);
}

// JUCE's side: the signal through process_sample in 64-sample buffers.
template <typename F>
void run_juce_blocks(const std::vector<float>& input, juce::AudioBuffer<float>& buffer, F&& process_block)
{
    for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
    {
        buffer.copyFrom(0, 0, input.data() + pos, kSubBlock);
        buffer.copyFrom(1, 0, input.data() + pos, kSubBlock);
        process_block(buffer);
        benchmark::DoNotOptimize(buffer.getWritePointer(0));
    }
}

void DelaySlotBesideJuceDelayLine(benchmark::State& state)
{
    constexpr float kTime = 0.3f;   // 0.3^4 x 8 s = 64.8 ms
    constexpr float kFeedback = 0.5f;
    Slot slot(0);
    slot.set(Cycler_FX_Delay::kTime, kTime);
    slot.set(Cycler_FX_Delay::kFeedback, kFeedback);
    slot.set(Cycler_FX_Delay::kDryWet, 0.5f);
    slot.set(Cycler_FX_Delay::kSend, 1.0f);
    slot.set(Cycler_FX_Delay::kLeftRight, 0.5f);
    slot.set(Cycler_FX_Delay::kOn, 1.0f);

    const float delay = std::pow(kTime, 4.0f) * float(8.0 * kSampleRate - 10.0);
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Lagrange3rd> line(int(8 * kSampleRate));
    line.prepare({kSampleRate, juce::uint32(kSubBlock), 2});
    line.setDelay(delay);

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);
    juce::AudioBuffer<float> buffer(2, kSubBlock);

    compare(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            run_juce_blocks(input, buffer, [&](juce::AudioBuffer<float>& b) {
                for (int ch = 0; ch < 2; ++ch)
                {
                    float* x = b.getWritePointer(ch);
                    for (int i = 0; i < kSubBlock; ++i)
                    {
                        const float y = line.popSample(ch);
                        line.pushSample(ch, x[i] + kFeedback * y);
                        x[i] += y;
                    }
                }
            });
        });
}
BENCHMARK(DelaySlotBesideJuceDelayLine)->Unit(benchmark::kMicrosecond);

void FlangerSlotSweptBesideJuceChorus(benchmark::State& state)
{
    Slot slot(3);
    slot.set(Cycler_FX_Flanger::kFeedback, 0.5f);
    slot.set(Cycler_FX_Flanger::kInvert, 0.0f);
    slot.set(Cycler_FX_Flanger::kLeftRight, 0.4f);
    slot.set(Cycler_FX_Flanger::kDryWet, 0.5f);
    slot.set(Cycler_FX_Flanger::kOn, 1.0f);
    // A 0.5 Hz triangle sweep of Position, one value per sample.
    std::vector<float> sweep(kFramesPerRun);
    for (int i = 0; i < kFramesPerRun; ++i)
        sweep[size_t(i)] = float(std::abs(std::fmod(i / kSampleRate, 2.0) - 1.0));
    const auto set_position = [&](size_t pos) { slot.set_per_sample(Cycler_FX_Flanger::kPosition, sweep.data() + pos); };

    juce::dsp::Chorus<float> chorus;
    chorus.prepare({kSampleRate, juce::uint32(kSubBlock), 2});
    chorus.setRate(0.5f);
    chorus.setDepth(1.0f);
    chorus.setCentreDelay(1.5f);
    chorus.setFeedback(0.5f);
    chorus.setMix(0.5f);

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right, set_position);
    juce::AudioBuffer<float> buffer(2, kSubBlock);

    compare(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right, set_position);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            run_juce_blocks(input, buffer, [&](juce::AudioBuffer<float>& b) {
                juce::dsp::AudioBlock<float> block(b);
                chorus.process(juce::dsp::ProcessContextReplacing<float>(block));
            });
        });
}
BENCHMARK(FlangerSlotSweptBesideJuceChorus)->Unit(benchmark::kMicrosecond);

void PhaserSlotBesideJucePhaser(benchmark::State& state)
{
    Slot slot(4);
    slot.set(Cycler_FX_Phaser::kPosition, 0.4f);
    slot.set(Cycler_FX_Phaser::kFeedback, 0.5f);
    slot.set(Cycler_FX_Phaser::kLeftRight, 0.4f);
    slot.set(Cycler_FX_Phaser::kDryWet, 0.5f);
    slot.set(Cycler_FX_Phaser::kOn, 1.0f);

    juce::dsp::Phaser<float> phaser;
    phaser.prepare({kSampleRate, juce::uint32(kSubBlock), 2});
    phaser.setRate(0.5f);
    phaser.setDepth(0.8f);
    phaser.setCentreFrequency(1300.0f);
    phaser.setFeedback(0.5f);
    phaser.setMix(0.5f);

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);
    juce::AudioBuffer<float> buffer(2, kSubBlock);

    compare(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            run_juce_blocks(input, buffer, [&](juce::AudioBuffer<float>& b) {
                juce::dsp::AudioBlock<float> block(b);
                phaser.process(juce::dsp::ProcessContextReplacing<float>(block));
            });
        });
}
BENCHMARK(PhaserSlotBesideJucePhaser)->Unit(benchmark::kMicrosecond);

void DistortionSlotBesideJuceWaveShaperAndIir(benchmark::State& state)
{
    constexpr float kGain = 0.3f;   // drive 60
    constexpr float kColor = 0.4f;
    Slot slot(2);
    slot.set(Cycler_FX_Distortion::kGain, kGain);
    slot.set(Cycler_FX_Distortion::kLevel, 0.8f);
    slot.set(Cycler_FX_Distortion::kColor, kColor);
    slot.set(Cycler_FX_Distortion::kDryWet, 1.0f);
    slot.set(Cycler_FX_Distortion::kOn, 1.0f);

    using Filter = juce::dsp::IIR::Filter<double>;
    const auto dark = juce::dsp::IIR::Coefficients<double>::makeLowPass(kSampleRate, 5000.0);
    const auto bright = juce::dsp::IIR::Coefficients<double>::makeHighPass(kSampleRate, kSampleRate / 2 - 5000.0);
    // Per channel: three dark passes, then three bright ones.
    std::vector<Filter> sections;
    for (int i = 0; i < 12; ++i)
        sections.emplace_back((i % 6) < 3 ? dark : bright);
    juce::dsp::WaveShaper<float> clipper{[](float x) { return juce::jlimit(-1.0f, 1.0f, x); }};

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);
    juce::AudioBuffer<float> buffer(2, kSubBlock);
    float clipped[kSubBlock];

    compare(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            run_juce_blocks(input, buffer, [&](juce::AudioBuffer<float>& b) {
                for (int ch = 0; ch < 2; ++ch)
                {
                    float* x = b.getWritePointer(ch);
                    for (int i = 0; i < kSubBlock; ++i)
                        clipped[i] = clipper.processSample(200.0f * kGain * x[i]);
                    Filter* f = sections.data() + 6 * ch;
                    for (int i = 0; i < kSubBlock; ++i)
                    {
                        double low = clipped[i];
                        double high = clipped[i];
                        for (int pass = 0; pass < 3; ++pass)
                        {
                            low = f[pass].processSample(low);
                            high = f[3 + pass].processSample(high);
                        }
                        x[i] = float(0.75 * ((1.0 - kColor) * low + kColor * high)) * 0.8f;
                    }
                }
            });
        });
}
BENCHMARK(DistortionSlotBesideJuceWaveShaperAndIir)->Unit(benchmark::kMicrosecond);

// The Delay at 192 kHz: one sub-block that switches it on while the wipe
// after a switch-off has only just started, so the rest of both lines
// (2 x 1.5 million samples) is zeroed at once; and one Clear_Buffers.
// budget_us is the time one sub-block lasts.
void DelayWorstSubBlocksAt192kHz(benchmark::State& state)
{
    constexpr double kRate = 192000.0;
    Slot slot(0, kRate);
    slot.set(Cycler_FX_Delay::kFeedback, 0.5f);
    std::vector<float> left(kSubBlock * 8, 0.1f);
    std::vector<float> right = left;
    std::vector<float> one_left(kSubBlock, 0.1f);
    std::vector<float> one_right = one_left;
    using Clock = std::chrono::steady_clock;
    double switch_on = 0.0;
    double clear = 0.0;
    for (auto _ : state)
    {
        slot.set(Cycler_FX_Delay::kOn, 1.0f);
        slot.run(left, right);
        slot.set(Cycler_FX_Delay::kOn, 0.0f);
        slot.run(left, right);   // faded out: the wipe has started
        slot.set(Cycler_FX_Delay::kOn, 1.0f);
        const auto t0 = Clock::now();
        slot.run(one_left, one_right);
        const auto t1 = Clock::now();
        slot.slot().Clear_Buffers();
        const auto t2 = Clock::now();
        switch_on += std::chrono::duration<double>(t1 - t0).count();
        clear += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["switch_on_us"] = 1e6 * switch_on / n;
    state.counters["clear_us"] = 1e6 * clear / n;
    state.counters["budget_us"] = 1e6 * kSubBlock / kRate;
}
BENCHMARK(DelayWorstSubBlocksAt192kHz)->Unit(benchmark::kMillisecond);

// juce::Reverb set as the Reverb kind's rooms: comb feedback 0.28 s + 0.7,
// comb damping 0.2 (JUCE scales damping by 0.4), wet only, width s.
void match_juce_reverb(juce::Reverb& reverb, float size)
{
    reverb.setSampleRate(kSampleRate);
    juce::Reverb::Parameters p;
    p.roomSize = size;
    p.damping = 0.5f;
    p.wetLevel = 1.0f;
    p.dryLevel = 0.0f;
    p.width = size;
    reverb.setParameters(p);
}

// Heap and object bytes of one kind's state, in KiB.
constexpr double kReverbKiB = (sizeof(Cycler_FX_Freeverb)
                               + 2.0 * sizeof(float) * (1116 + 1188 + 1277 + 1356 + 1422 + 1491 + 1557 + 1617
                                                        + 556 + 441 + 341 + 225)) / 1024.0;
constexpr double kMegaVerbKiB = (sizeof(Cycler_FX_Reverb)
                                 + 2.0 * sizeof(double) * (Cycler_FX_Reverb::kStages * Cycler_FX_Reverb::kStageSize
                                                           + Cycler_FX_Reverb::kTapLineSize)) / 1024.0;

template <typename SetUp>
void reverb_beside_juce(benchmark::State& state, int type, float size, SetUp&& set_up, double kib)
{
    const juce::ScopedNoDenormals no_denormals;
    Slot slot(type);
    set_up(slot);
    juce::Reverb reverb;
    match_juce_reverb(reverb, size);

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);   // past the fade-in
    juce::AudioBuffer<float> buffer(2, kSubBlock);

    compare(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            run_juce_blocks(input, buffer, [&](juce::AudioBuffer<float>& b) {
                reverb.processStereo(b.getWritePointer(0), b.getWritePointer(1), kSubBlock);
            });
        });
    state.counters["kind_KiB"] = kib;
}

void ReverbSlotBesideJuceReverb(benchmark::State& state)
{
    reverb_beside_juce(state, 5, 0.7f, [](Slot& slot) {
        slot.set(Cycler_FX_Freeverb::kSize, 0.7f);
        slot.set(Cycler_FX_Freeverb::kColor, 0.3f);
        slot.set(Cycler_FX_Freeverb::kDryWet, 1.0f);
        slot.set(Cycler_FX_Freeverb::kOn, 1.0f);
    }, kReverbKiB);
}
BENCHMARK(ReverbSlotBesideJuceReverb)->Unit(benchmark::kMicrosecond);

void MegaVerbSlotBesideJuceReverb(benchmark::State& state)
{
    reverb_beside_juce(state, 10, 0.7f, [](Slot& slot) {
        slot.set(Cycler_FX_Reverb::kSize, 0.5f);
        slot.set(Cycler_FX_Reverb::kSend, 1.0f);
        slot.set(Cycler_FX_Reverb::kColor, 0.3f);
        for (int p : { Cycler_FX_Reverb::kLRnd1, Cycler_FX_Reverb::kLRnd2, Cycler_FX_Reverb::kRRnd1,
                       Cycler_FX_Reverb::kRRnd2 })
            slot.set(p, 0.5f);
        slot.set(Cycler_FX_Reverb::kDryWet, 1.0f);
        slot.set(Cycler_FX_Reverb::kOn, 1.0f);
    }, kMegaVerbKiB);
}
BENCHMARK(MegaVerbSlotBesideJuceReverb)->Unit(benchmark::kMicrosecond);

// The MegaVerb at 44.1 kHz: the sub-block in which a fade-out ends and
// every line (about 2 MiB) is cleared, and one Clear_Buffers.
void MegaVerbClearsAt44kHz(benchmark::State& state)
{
    Slot slot(10);
    std::vector<float> three_left(kSubBlock * 3, 0.1f);
    std::vector<float> three_right = three_left;
    std::vector<float> one_left(kSubBlock, 0.1f);
    std::vector<float> one_right = one_left;
    using Clock = std::chrono::steady_clock;
    double fade_end = 0.0;
    double clear = 0.0;
    for (auto _ : state)
    {
        slot.set(Cycler_FX_Reverb::kOn, 1.0f);
        slot.run(three_left, three_right);
        slot.run(one_left, one_right);   // fully faded in
        slot.set(Cycler_FX_Reverb::kOn, 0.0f);
        slot.run(three_left, three_right);   // 192 of the fade's 200 samples
        const auto t0 = Clock::now();
        slot.run(one_left, one_right);
        const auto t1 = Clock::now();
        slot.slot().Clear_Buffers();
        const auto t2 = Clock::now();
        fade_end += std::chrono::duration<double>(t1 - t0).count();
        clear += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["fade_end_us"] = 1e6 * fade_end / n;
    state.counters["clear_us"] = 1e6 * clear / n;
    state.counters["budget_us"] = 1e6 * kSubBlock / kSampleRate;
}
BENCHMARK(MegaVerbClearsAt44kHz)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{

// Ring/Amp Mod: Note 0.1 is note 13 (17.3 Hz), 0.9 is note 114 (5.9 kHz).
constexpr float kRingLowNote = 0.1f;
constexpr float kRingHighNote = 0.9f;
constexpr float kSaw1 = 21.0f / 38.0f;
constexpr float kSquare1 = 28.0f / 38.0f;
// Sub-blocks between wave changes: each 20 ms crossfade (882 samples) has
// just ended when the next starts.
constexpr size_t kWaveChangeBlocks = 14;

double ring_mod_kib()
{
    const fast_Bezier table;
    return double(Cycler_FX_RingMod(kSampleRate, &table).get_memory_size()) / 1024.0;
}

void set_up_ring_mod(Slot& slot, float mode, float note)
{
    slot.set(Cycler_FX_RingMod::kNote, note);
    slot.set(Cycler_FX_RingMod::kOsc, kSaw1);
    slot.set(Cycler_FX_RingMod::kModulation, mode);
    slot.set(Cycler_FX_RingMod::kDryWet, 1.0f);
    slot.set(Cycler_FX_RingMod::kOn, 1.0f);
}

// Ours with before_block, beside the signal ringed by two table oscillators.
template <typename F>
void ring_mod_beside_juce(benchmark::State& state, Slot& slot, double frequency, F&& before_block)
{
    juce::dsp::Oscillator<float> oscillators[2];
    for (auto& osc : oscillators)
    {
        osc.initialise([](float x) { return x / juce::MathConstants<float>::pi; }, 1024);
        osc.prepare({kSampleRate, juce::uint32(kSubBlock), 1});
        osc.setFrequency(float(frequency), true);
    }

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right, before_block);   // past the fade-in
    juce::AudioBuffer<float> buffer(2, kSubBlock);

    compare(state,
        [&] {
            left = input;
            right = input;
            slot.run(left, right, before_block);
            benchmark::DoNotOptimize(left.data());
        },
        [&] {
            run_juce_blocks(input, buffer, [&](juce::AudioBuffer<float>& b) {
                for (int c = 0; c < 2; ++c)
                {
                    float* x = b.getWritePointer(c);
                    for (int i = 0; i < kSubBlock; ++i)
                        x[i] *= oscillators[c].processSample(0.0f);
                }
            });
        });
    state.counters["kind_KiB"] = ring_mod_kib();
}

void RingModSlotBesideJuceOscillator(benchmark::State& state)
{
    const float note = state.range(0) == 0 ? kRingLowNote : kRingHighNote;
    Slot slot(7);
    set_up_ring_mod(slot, 1.0f / 6.0f, note);
    const double frequency = 13.75 * std::exp2((std::floor((note + 1.0 / 254.0) * 127.0) - 9.0) / 12.0);
    ring_mod_beside_juce(state, slot, frequency, [](size_t) {});
}
BENCHMARK(RingModSlotBesideJuceOscillator)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RingModSlotWaveCrossfadeBesideJuceOscillator(benchmark::State& state)
{
    Slot slot(7);
    set_up_ring_mod(slot, 1.0f / 6.0f, kRingHighNote);
    const auto change_wave = [&](size_t pos) {
        const bool saw = (pos / kSubBlock / kWaveChangeBlocks) % 2 == 0;
        slot.set(Cycler_FX_RingMod::kOsc, saw ? kSaw1 : kSquare1);
    };
    ring_mod_beside_juce(state, slot, 5919.9, change_wave);
}
BENCHMARK(RingModSlotWaveCrossfadeBesideJuceOscillator)->Unit(benchmark::kMicrosecond);

void RingModSlotVask(benchmark::State& state)
{
    const juce::ScopedNoDenormals no_denormals;
    Slot slot(7);
    set_up_ring_mod(slot, 3.0f / 6.0f, 0.5f);
    slot.set(Cycler_FX_RingMod::kVask, 0.5f);
    const auto trigger = [&](size_t pos) { slot.set_trigger(0, (pos / kSubBlock) % 16 == 0 ? 1 : 0); };

    const std::vector<float> input = signal();
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right, trigger);
    long allocations = 0;
    for (auto _ : state)
    {
        left = input;
        right = input;
        AllocationCounter::start();
        slot.run(left, right, trigger);
        AllocationCounter::stop();
        allocations += AllocationCounter::allocations();
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["rtf"] = benchmark::Counter(double(kFramesPerRun) / kSampleRate,
                                               benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs"] = double(allocations);
    state.counters["kind_KiB"] = ring_mod_kib();
}
BENCHMARK(RingModSlotVask)->Unit(benchmark::kMicrosecond);

}   // namespace
