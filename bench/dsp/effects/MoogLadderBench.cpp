// The Moog ladder alone at four times 44.1 kHz, the two channels of a
// sub-block run one ladder after the other (single) and both in one loop
// (pair), alternating inside every iteration. Reports the real-time factors
// (seconds of stereo 44.1 kHz audio per second of one core) and their ratio.

#include "dsp/effects/moog1/MoogLadderDAngelo.h"
#include "dsp/effects/moog1/WsBypass.h"
#include "dsp/effects/moog1/WsSqLin.h"

#include <benchmark/benchmark.h>

#include <xmmintrin.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{

using Ladder = mfx::dsp::va::MoogLadderDAngelo<4, mfx::dsp::shape::WsSqLin, mfx::dsp::shape::WsBypass>;

constexpr double kRate = 44100.0;
constexpr int kRatio = 4;
// 256 samples at the 4x rate stand for 64 samples at 44.1 kHz.
constexpr int kSubBlockOvr = 64 * kRatio;
// 69·64 = 4416 base samples, which is 0.1001 s.
constexpr int kSubBlocksPerRun = 69;   // 0.1 s

void MoogLadderSingleVsPair(benchmark::State& state)
{
    // The MXCSR register is saved here with extra flag bits set for the run, and restored before
    // returning.
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(saved | 0x8040);
    std::vector<float> signal[2];
    for (int c = 0; c < 2; ++c)
    {
        signal[c].resize(kSubBlockOvr);
        // The input is deterministic: a sine whose step doubles on the right channel, plus a small
        // stepped term from (i·7919) mod 13.
        for (int i = 0; i < kSubBlockOvr; ++i)
            signal[c][size_t(i)] = 0.2f * std::sin(0.013f * float(i) * float(c + 1)) + 0.05f * float((i * 7919) % 13 - 6);
    }
    Ladder single[2];
    Ladder pair[2];
    // All four ladders get the same setup, so single and pair start from the same state.
    for (Ladder* flt : { &single[0], &single[1], &pair[0], &pair[1] })
    {
        flt->init(float(kRate * kRatio), float(kRate * 0.6), 0.125f);
        flt->set_param(1000, 0.5f, 0.5f);
    }
    alignas(16) float out[2][kSubBlockOvr];
    using Clock = std::chrono::steady_clock;
    double t_single = 0;
    double t_pair = 0;
    for (auto _ : state)
    {
        // Each iteration times single and then pair back to back, so slow changes in the machine
        // fall on both.
        const auto t0 = Clock::now();
        for (int b = 0; b < kSubBlocksPerRun; ++b)
        {
            for (int c = 0; c < 2; ++c)
                single[c].process_block(out[c], signal[c].data(), kSubBlockOvr);
            benchmark::DoNotOptimize(out);
        }
        const auto t1 = Clock::now();
        for (int b = 0; b < kSubBlocksPerRun; ++b)
        {
            float* const dst[2] = { out[0], out[1] };
            const float* const src[2] = { signal[0].data(), signal[1].data() };
            Ladder::process_block_pair(pair[0], pair[1], dst, src, kSubBlockOvr);
            benchmark::DoNotOptimize(out);
        }
        const auto t2 = Clock::now();
        t_single += std::chrono::duration<double>(t1 - t0).count();
        t_pair += std::chrono::duration<double>(t2 - t1).count();
        benchmark::ClobberMemory();
    }
    // Each sub-block stands for 64 base samples, so each iteration covers 69·64/44100 seconds of
    // audio.
    const double audio = double(state.iterations()) * kSubBlocksPerRun * 64 / kRate;
    state.counters["rtf_single"] = audio / t_single;
    state.counters["rtf_pair"] = audio / t_pair;
    // A ratio above 1 means the pair is faster than two single ladders.
    state.counters["ratio"] = t_single / t_pair;
    _mm_setcsr(saved);
}
BENCHMARK(MoogLadderSingleVsPair)->Unit(benchmark::kMicrosecond);

}
