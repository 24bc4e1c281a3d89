// Block mixing kernels through the aligned (SSE) table against the
// matching juce::FloatVectorOperations, on the 64-sample sub-blocks of a
// stereo stream (one call per sub-block and channel).

#include "SideBySide.h"

#include "mfx/dsp/mix/Align.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>


namespace
{

using namespace bench_dsp;
using mfx::dsp::mix::Align;

// alignas(16) on the class aligns _src; each array is 64 floats = 256 bytes, so _dst and _acc stay
// on 16-byte boundaries too.
class alignas(16) Buffers
{
public:
    Buffers()
    {
        for (int i = 0; i < kSubBlock; ++i)
        {
            // The source repeats every 17 samples, from -0.4 up to 16 × 0.05 − 0.4 = 0.4.
            _src[i] = float(i % 17) * 0.05f - 0.4f;
        }
    }
    float _src[kSubBlock];
    float _dst[kSubBlock];
    // Only _acc starts at zero; the mix kernels keep adding into it over every run, with no reset.
    float _acc[kSubBlock] = {};
};

// One kernel per run, chosen by the argument.
void MixKernels(benchmark::State& state)
{
    Align::setup();
    Buffers ours_buf;
    Buffers juce_buf;
    using FVO = juce::FloatVectorOperations;
    // Calls per run: 4416 / 64 = 69 sub-blocks × 2 channels = 138, all on the same buffers.
    const int nbr_sub = kFramesPerRun / kSubBlock * 2;
    const int kernel = int(state.range(0));
    // Indexed by the argument, which is registered below as 0 to 4; in the switches, 4 and any
    // other value select clear.
    static const char* const names[] = { "copy_1_1_v", "mix_1_1_v", "scale_1_v", "mix_1_1", "clear" };
    state.SetLabel(names[kernel]);

    run_side_by_side(state,
        [&] {
            Buffers& b = ours_buf;
            for (int s = 0; s < nbr_sub; ++s)
            {
                switch (kernel)
                {
                case 0: Align::copy_1_1_v(b._dst, b._src, kSubBlock, 0.7f); break;
                case 1: Align::mix_1_1_v(b._acc, b._src, kSubBlock, 0.3f); break;
                case 2: Align::scale_1_v(b._dst, kSubBlock, -1.0f); break;
                case 3: Align::mix_1_1(b._acc, b._src, kSubBlock); break;
                default: Align::clear(b._dst, kSubBlock); break;
                }
                // After each call, so the compiler can neither merge nor drop the repeated writes
                // to the same buffer.
                benchmark::ClobberMemory();
            }
        },
        [&] {
            Buffers& b = juce_buf;
            for (int s = 0; s < nbr_sub; ++s)
            {
                switch (kernel)
                {
                case 0: FVO::copyWithMultiply(b._dst, b._src, 0.7f, kSubBlock); break;
                case 1: FVO::addWithMultiply(b._acc, b._src, 0.3f, kSubBlock); break;
                case 2: FVO::multiply(b._dst, -1.0f, kSubBlock); break;
                case 3: FVO::add(b._acc, b._src, kSubBlock); break;
                default: FVO::clear(b._dst, kSubBlock); break;
                }
                benchmark::ClobberMemory();
            }
        });
}
// DenseRange(0, 4) registers one benchmark per kernel, each comparing that kernel with its JUCE
// counterpart.
BENCHMARK(MixKernels)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
