// Times our implementation and JUCE's nearest equivalent on the same work,
// alternating inside every iteration so that both see the same machine
// state, and reports:
//   rtf_ours, rtf_juce: real-time factors (seconds of stereo 44.1 kHz audio
//                       processed per second of one core);
//   ratio:              rtf_ours / rtf_juce (above 1: ours is faster).
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench_dsp
{

constexpr double kSampleRate = 44100.0;
constexpr int kSubBlock = 64;                  // the engine's sub-block
constexpr int kFramesPerRun = kSubBlock * 69;  // 0.1 s, one host call of 4416 frames

template <typename FO, typename FJ>
void run_side_by_side(benchmark::State& state, FO&& ours, FJ&& theirs)
{
    const juce::ScopedNoDenormals no_denormals;
    using Clock = std::chrono::steady_clock;
    double t_ours = 0;
    double t_juce = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        theirs();
        const auto t2 = Clock::now();
        t_ours += std::chrono::duration<double>(t1 - t0).count();
        t_juce += std::chrono::duration<double>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    const double audio = double(state.iterations()) * kFramesPerRun / kSampleRate;
    state.counters["rtf_ours"] = audio / t_ours;
    state.counters["rtf_juce"] = audio / t_juce;
    state.counters["ratio"] = t_juce / t_ours;
}

} // namespace bench_dsp
