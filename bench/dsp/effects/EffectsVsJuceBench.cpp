// Library effects side by side with JUCE's nearest processors on the same
// stereo signal in 64-sample sub-blocks:
// - the Moog ladder low-pass (four-pole, run at 4x with its oversampling)
//   against juce::dsp::LadderFilter in LPF24 mode, run at the plain rate and
//   run at 4x inside juce::dsp::Oversampling (two polyphase IIR half-band
//   stages, as ours);
// - CompEx against juce::dsp::Compressor with the same threshold, ratio
//   and times.

#include "dsp/effects/EffectRunner.h"

#include "dsp/effects/cpx/Compex.h"
#include "dsp/effects/moog1/MoogLpf.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

namespace
{

using namespace bench_dsp;

constexpr double kCutoff = 1000;     // Hz
constexpr double kThreshLog2 = -2;   // About -12 dB
constexpr double kRatio = 4;
constexpr double kAttack = 0.001;    // s
constexpr double kRelease = 0.1;     // s

template <class R, class J>
void run_vs_juce(benchmark::State& state, R& ours, J& theirs)
{
    const BenchSignal signal;
    alignas(16) float ours_out[2][kSubBlock];
    juce::AudioBuffer<float> juce_io(2, kSubBlock);
    run_side_by_side(state,
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                const float* in_ptr[2] = { signal.get(0, pos), signal.get(1, pos) };
                float* out_ptr[2] = { ours_out[0], ours_out[1] };
                ours.process(out_ptr, in_ptr);
                benchmark::DoNotOptimize(ours_out);
            }
        },
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                for (int c = 0; c < 2; ++c)
                {
                    juce_io.copyFrom(c, 0, signal.get(c, pos), kSubBlock);
                }
                juce::dsp::AudioBlock<float> block(juce_io);
                theirs.process(juce::dsp::ProcessContextReplacing<float>(block));
                benchmark::DoNotOptimize(juce_io.getReadPointer(0));
            }
        });
}

void MoogLpfVsLadderFilter(benchmark::State& state)
{
    using namespace mfx::pi::moog1;
    EffectRunner<MoogLpf, MoogLpfDesc> ours({ { Param_CUTOFF, kCutoff }, { Param_RESO, 0.5 } });

    juce::dsp::LadderFilter<float> theirs;
    theirs.setMode(juce::dsp::LadderFilterMode::LPF24);
    theirs.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    theirs.setCutoffFrequencyHz(float(kCutoff));
    theirs.setResonance(0.5f);
    theirs.setDrive(1.0f);

    run_vs_juce(state, ours, theirs);
}
BENCHMARK(MoogLpfVsLadderFilter)->Unit(benchmark::kMicrosecond);

// JUCE's ladder at four times the rate, between JUCE's own 4x oversampling
class OversampledLadderFilter
{
public:
    OversampledLadderFilter()
    {
        oversampling.initProcessing(size_t(kSubBlock));
        ladder.setMode(juce::dsp::LadderFilterMode::LPF24);
        ladder.prepare({ kSampleRate * 4, juce::uint32(kSubBlock * 4), 2 });
        ladder.setCutoffFrequencyHz(float(kCutoff));
        ladder.setResonance(0.5f);
        ladder.setDrive(1.0f);
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        juce::dsp::AudioBlock<float> up = oversampling.processSamplesUp(context.getInputBlock());
        ladder.process(juce::dsp::ProcessContextReplacing<float>(up));
        oversampling.processSamplesDown(context.getOutputBlock());
    }

private:
    juce::dsp::Oversampling<float> oversampling { 2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR };
    juce::dsp::LadderFilter<float> ladder;
};

void MoogLpfVsOversampledLadderFilter(benchmark::State& state)
{
    using namespace mfx::pi::moog1;
    EffectRunner<MoogLpf, MoogLpfDesc> ours({ { Param_CUTOFF, kCutoff }, { Param_RESO, 0.5 } });
    OversampledLadderFilter theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(MoogLpfVsOversampledLadderFilter)->Unit(benchmark::kMicrosecond);

void CompexVsCompressor(benchmark::State& state)
{
    using namespace mfx::pi::cpx;
    EffectRunner<Compex, CompexDesc> ours({
        { Param_RATIO_HI, 1 / kRatio }, { Param_THRESH, kThreshLog2 },
        { Param_ATTACK, kAttack }, { Param_RELEASE, kRelease } });

    juce::dsp::Compressor<float> theirs;
    theirs.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    theirs.setThreshold(float(kThreshLog2 * 6.0206));
    theirs.setRatio(float(kRatio));
    theirs.setAttack(float(kAttack * 1000));
    theirs.setRelease(float(kRelease * 1000));

    run_vs_juce(state, ours, theirs);
}
BENCHMARK(CompexVsCompressor)->Unit(benchmark::kMicrosecond);

} // namespace
