// A stereo fractional delay (10.37 ms) read and written in 64-sample
// sub-blocks: our delay line with the 4-point Hermite interpolator against
// juce::dsp::DelayLine with 3rd-order Lagrange interpolation, sample by
// sample as JUCE's interface works.

#include "SideBySide.h"

#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

using namespace bench_dsp;

void DelayLineHermite(benchmark::State& state)
{
    // A delay of 10.37 ms is 0.01037 × 44100 ≈ 457.3 samples at this rate, so both lines have to
    // interpolate between stored samples on every read.
    const double dly_time = 0.01037;
    mfx::dsp::rspl::InterpolatorHermite43 interp;
    // One line per channel, both given the same interpolator; each holds up to 0.1 s (4410
    // samples), far above the 457-sample delay.
    mfx::dsp::dly::DelayLine lines[2];
    for (auto& line : lines)
    {
        line.set_interpolator(interp);
        line.set_sample_freq(kSampleRate, 0);
        line.set_max_delay_time(0.1);
        line.clear_buffers();
    }

    // JUCE's line holds int(0.1 × 44100) = 4410 samples and takes its delay in samples rather than
    // seconds; prepare gives it 2 channels and blocks of at most 64.
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Lagrange3rd> juce_line(int(0.1 * kSampleRate));
    juce_line.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    juce_line.setDelay(float(dly_time * kSampleRate));

    // A slow sine over the whole run, fed unchanged to both channels and both implementations.
    std::vector<float> in(kFramesPerRun);
    for (int i = 0; i < kFramesPerRun; ++i)
    {
        in[size_t(i)] = float(std::sin(0.01 * i));
    }
    std::vector<float> out(kSubBlock);

    run_side_by_side(state,
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                for (auto& line : lines)
                {
                    // Read comes before push, with the same delay at block start and end, so no
                    // glide is computed; the second channel's output overwrites the first's in
                    // out.
                    line.read_block(out.data(), kSubBlock, dly_time, dly_time, 0);
                    line.push_block(in.data() + pos, kSubBlock);
                    benchmark::DoNotOptimize(out.data());
                }
            }
        },
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                for (int c = 0; c < 2; ++c)
                {
                    for (int i = 0; i < kSubBlock; ++i)
                    {
                        // JUCE's interface works one sample at a time: push then pop per channel,
                        // so its read follows its write, the reverse of our block order.
                        juce_line.pushSample(c, in[size_t(pos + i)]);
                        out[size_t(i)] = juce_line.popSample(c);
                    }
                    benchmark::DoNotOptimize(out.data());
                }
            }
        });
}
BENCHMARK(DelayLineHermite)->Unit(benchmark::kMicrosecond);

} // namespace
