// A stereo Freeverb on 64-sample sub-blocks: our core (eight combs in
// parallel and four all-passes in series per channel, the classic tunings,
// input gain, wet/dry mix through the kernels) against juce::Reverb with
// the same room size, damping and mix.

#include "SideBySide.h"

#include "mfx/dsp/mix/Align.h"
#include "mfx/pi/cdsp/fv/FreeverbCore.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

using namespace bench_dsp;
using mfx::dsp::mix::Align;
using mfx::pi::cdsp::fv::FreeverbCore;

// Comb and all-pass lengths in samples, per stage; the right channel adds kStereoSpread to each,
// e.g. the first comb is 1116 samples left and 1139 right.
constexpr int kCombLen[FreeverbCore::NBR_COMBS] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int kApLen[FreeverbCore::NBR_APS] = { 556, 441, 341, 225 };
constexpr int kStereoSpread = 23;
// Passed straight to each comb as its feedback; JUCE's room size is set below to reach the same
// feedback.
constexpr float kRoomSize = 0.84f;   // comb feedback
constexpr float kDamping = 0.2f;
// Scales the two inputs as they are combined into the mono signal that feeds the combs.
constexpr float kInputGain = 0.015f;
constexpr float kWet = 1.0f / 3;
constexpr float kDry = 0.4f;

class OurReverb
{
public:
    // Align::setup runs before any Align kernel is used; every comb gets its length, feedback and
    // damping, every all-pass its length, and then all buffers are cleared.
    OurReverb()
    {
        Align::setup();
        for (int c = 0; c < FreeverbCore::NBR_CHN; ++c)
        {
            for (int i = 0; i < FreeverbCore::NBR_COMBS; ++i)
            {
                auto& comb = _core.use_comb(c, i);
                comb.set_delay(kCombLen[i] + c * kStereoSpread);
                comb.set_feedback(kRoomSize);
                comb.set_damp(kDamping);
            }
            for (int i = 0; i < FreeverbCore::NBR_APS; ++i)
            {
                _core.use_ap(c, i).set_delay(kApLen[i] + c * kStereoSpread);
            }
        }
        _core.clear_buffers();
    }

    void process(float* const* io, int nbr_spl)
    {
        // Both inputs are combined into one mono buffer with the input gain, so the two channels'
        // reverbs differ only in their stage lengths.
        Align::copy_2_1_v(_in, io[0], io[1], nbr_spl, kInputGain);
        for (int c = 0; c < FreeverbCore::NBR_CHN; ++c)
        {
            // Cleared per channel because each comb's output, written to _tmp, is added into it.
            Align::clear(_wet, nbr_spl);
            for (int i = 0; i < FreeverbCore::NBR_COMBS; ++i)
            {
                _core.use_comb(c, i).process_block(_tmp, _in, nbr_spl);
                Align::mix_1_1(_wet, _tmp, nbr_spl);
            }
            // The all-passes then run in series, in place on the summed comb output.
            for (int i = 0; i < FreeverbCore::NBR_APS; ++i)
            {
                _core.use_ap(c, i).process_block(_wet, _wet, nbr_spl);
            }
            // Output = dry × 0.4 + wet × (1/3 × 3 = 1.0); io is both input and output, so the dry
            // part is the untouched input sample.
            Align::scale_1_v(io[c], nbr_spl, kDry);
            Align::mix_1_1_v(io[c], _wet, nbr_spl, kWet * 3);
        }
    }

private:
    FreeverbCore _core;
    // Scratch buffers of one sub-block, so process must never be given more than kSubBlock
    // samples; alignas(16) meets the aligned kernels' needs.
    alignas(16) float _in[kSubBlock];
    alignas(16) float _tmp[kSubBlock];
    alignas(16) float _wet[kSubBlock];
};

void FreeverbStereo(benchmark::State& state)
{
    OurReverb ours;
    juce::Reverb theirs;
    juce::Reverb::Parameters prm;
    prm.roomSize = 0.5f;   // JUCE maps 0.5 to a feedback of 0.84
    // 0.2 / 0.4 = 0.5, so that after JUCE's own damping scale of 0.4 both reverbs damp by 0.2;
    // width 1.0 keeps its two channels fully apart.
    prm.damping = kDamping / 0.4f;
    prm.wetLevel = kWet;
    prm.dryLevel = kDry;
    prm.width = 1.0f;
    theirs.setSampleRate(kSampleRate);
    theirs.setParameters(prm);

    alignas(16) float ours_io[2][kSubBlock];
    alignas(16) float juce_io[2][kSubBlock];
    // Rebuilds the input from the absolute position before every sub-block, the right channel 1
    // radian ahead, so both sides start each block from identical input although they process in
    // place.
    const auto fill = [](float (&buf)[2][kSubBlock], int pos) {
        for (int c = 0; c < 2; ++c)
        {
            for (int i = 0; i < kSubBlock; ++i)
            {
                buf[c][i] = float(std::sin(0.02 * (pos + i) + c));
            }
        }
    };

    run_side_by_side(state,
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                fill(ours_io, pos);
                float* io[2] = { ours_io[0], ours_io[1] };
                ours.process(io, kSubBlock);
                benchmark::DoNotOptimize(ours_io);
            }
        },
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                fill(juce_io, pos);
                // Works in place on the two channel arrays, like ours.process.
                theirs.processStereo(juce_io[0], juce_io[1], kSubBlock);
                benchmark::DoNotOptimize(juce_io);
            }
        });
}
BENCHMARK(FreeverbStereo)->Unit(benchmark::kMicrosecond);

} // namespace
