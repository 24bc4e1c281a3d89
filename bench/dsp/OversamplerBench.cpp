// 4x up- and down-sampling of a stereo stream around a pass-through, as the
// distortion effects do: our two half-band stages (8 coefficients at 1x-2x,
// 3 at 2x-4x) against juce::dsp::Oversampling with polyphase IIR half-band
// filters in its maximum-quality setting (its nearest order).

#include "SideBySide.h"

#include "hiir/PolyphaseIir2Designer.h"
#include "mfx/dsp/iir/Downsampler4xSimd.h"
#include "mfx/dsp/iir/Upsampler4xSimd.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

using namespace bench_dsp;

void Oversampler4x(benchmark::State& state)
{
    // Coefficients for the 2x-to-4x stage (3) and the 1x-to-2x stage (8), designed from order and
    // transition bandwidth; both channels' up- and downsamplers get the same pair.
    double coef_42[3];
    double coef_21[8];
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_42, 3, 0.225513);
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_21, 8, 0.0159287);
    mfx::dsp::iir::Upsampler4xSimd<3, 8> us[2];
    mfx::dsp::iir::Downsampler4xSimd<3, 8> ds[2];
    for (int c = 0; c < 2; ++c)
    {
        us[c].set_coefs(coef_42, coef_21);
        ds[c].set_coefs(coef_42, coef_21);
    }

    // Factor 2 means two 2x stages, so 4x; the last two flags select maximum quality and no
    // integer latency.
    juce::dsp::Oversampling<float> juce_os(2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    // Sizes JUCE's internal buffers for blocks of up to 64 samples, the size of every call below.
    juce_os.initProcessing(size_t(kSubBlock));

    juce::AudioBuffer<float> signal(2, kFramesPerRun);
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < kFramesPerRun; ++i)
        {
            signal.setSample(c, i, float(std::sin(0.03 * i + c)));
        }
    }
    // Each side works in place on its own copy, so neither reads the other's output.
    juce::AudioBuffer<float> ours_io(signal);
    juce::AudioBuffer<float> juce_io(signal);
    // Holds one sub-block at 4x: 64 × 4 = 256 samples, written by the upsampler and read by the
    // downsampler.
    std::vector<float> over(kSubBlock * 4);

    run_side_by_side(state,
        [&] {
            // Ours goes channel by channel over the whole run, since each channel has its own
            // filter pair; JUCE's takes both channels per sub-block.
            for (int c = 0; c < 2; ++c)
            {
                float* data = ours_io.getWritePointer(c);
                for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
                {
                    us[c].process_block(over.data(), data + pos, kSubBlock);
                    ds[c].process_block(data + pos, over.data(), kSubBlock);
                }
            }
        },
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                // A view of frames pos to pos + 63 of both channels; processSamplesUp keeps the 4x
                // data inside juce_os, and processSamplesDown writes the result back into this
                // view.
                juce::dsp::AudioBlock<float> block(juce_io.getArrayOfWritePointers(), 2, size_t(pos), size_t(kSubBlock));
                juce_os.processSamplesUp(block);
                juce_os.processSamplesDown(block);
            }
        });
}
BENCHMARK(Oversampler4x)->Unit(benchmark::kMicrosecond);

} // namespace
