// Library effects side by side with JUCE's nearest processors on the same
// stereo signal in 64-sample sub-blocks:
// - the Moog ladder low-pass (four-pole, run at 4x with its oversampling)
//   against juce::dsp::LadderFilter in LPF24 mode, run at the plain rate and
//   run at 4x inside juce::dsp::Oversampling (two polyphase IIR half-band
//   stages, as ours); the Squeezer, also at 4x, against the same
//   oversampled ladder with the same cutoff, resonance and drive;
// - CompEx against juce::dsp::Compressor with the same threshold, ratio
//   and times;
// - Phaser 2 with 3 stages (six first-order all-passes, as JUCE's) and the
//   Vevid Edov vibrato against juce::dsp::Phaser with the same rate,
//   depth, feedback and mix;
// - the stereo delay against a feedback echo on juce::dsp::DelayLine
//   (Lagrange3rd) with first-order TPT high- and low-pass filters in the
//   loop, same times, feedback and band;
// - the distortion tone stage against one juce::dsp::IIR::Filter per
//   channel with the same coefficients;
// - Color Me (vowel "i", three formants) against three juce::dsp::IIR peak
//   filters per channel at the same formants, gain and Q;
// - the diode clipper against juce::dsp::Oversampling (4x, polyphase IIR)
//   around a juce::dsp::WaveShaper (tanh) with the same drive;
// - Dist APF against a juce::dsp::FirstOrderTPTFilter all-pass retuned at
//   every sample from the same control signal (drive, clip, slew limit);
// - Disto 2X against a juce::dsp::LinkwitzRileyFilter crossover whose high
//   band goes through two stages of juce::dsp::Oversampling (4x, polyphase
//   IIR) around a juce::dsp::WaveShaper (tanh), the low band added back;
// - Dist 3 against one such stage between juce::dsp::IIR filters (a
//   first-order high-pass before, a first-order low-pass after);
// - Viviz Odadud with every band active against a multiband gate of seven
//   juce::dsp::LinkwitzRileyFilter crossovers at the same frequencies and
//   eight juce::dsp::NoiseGate, ratio 20 and the same times;
// - the Wah against juce::dsp::StateVariableTPTFilter in band-pass at the
//   same centre frequency and with the Wah's selectivity as its resonance;
// - Dorazo VO (networks of 4 and 32 coefficients) against juce::dsp::Phaser
//   with the same rate, feedback and mix;
// - the speaker emulator's biquad pack with model "0" (8 stages a channel)
//   against 8 juce::dsp::IIR::Filter per channel with the same coefficients.

#include "dsp/effects/EffectRunner.h"

#include "dsp/effects/colorme/ColorMe.h"
#include "dsp/effects/cpx/Compex.h"
#include "dsp/effects/lpfs/Squeezer.h"
#include "dsp/effects/moog1/MoogLpf.h"
#include "dsp/effects/phase2/Phaser2.h"
#include "dsp/effects/rirev/VevidEdov.h"
#include "dsp/effects/dclip/DiodeClipper.h"
#include "dsp/effects/dist2/Disto2x.h"
#include "dsp/effects/dist3/Dist3.h"
#include "dsp/effects/distapf/DistApf.h"
#include "dsp/effects/dly1/Delay.h"
#include "dsp/effects/dtone1/DistTone.h"
#include "dsp/effects/common/FilterDesign.h"
#include "dsp/effects/phase1/Phaser.h"
#include "dsp/effects/spkem/BiquadPackSimd.h"
#include "dsp/effects/spkem/SpeakerEmu.h"
#include "dsp/effects/nzbl/VivizOdadud.h"
#include "dsp/effects/flancho/Flancho.h"
#include "dsp/effects/fv/Freeverb.h"
#include "dsp/effects/wah1/Wah.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

using namespace bench_dsp;

constexpr double kCutoff = 1000;     // Hz
// The threshold is a base-2 log of amplitude. CompEx takes it as it is, and the JUCE compressor
// gets it converted to dB below.
constexpr double kThreshLog2 = -2;   // About -12 dB
constexpr double kRatio = 4;
constexpr double kAttack = 0.001;    // s
constexpr double kRelease = 0.1;     // s
constexpr double kPhaserRate = 0.5;  // Hz
constexpr double kPhaserDepth = 0.5;
constexpr double kPhaserFdbk = 0.5;
constexpr double kPhaserMix = 0.5;

// Builds the one JUCE phaser setup used by every phaser comparison, prepared for stereo
// sub-blocks. The library phasers get the same rate, feedback and mix through their own
// parameters.
juce::dsp::Phaser<float> make_juce_phaser()
{
    juce::dsp::Phaser<float> phaser;
    phaser.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    phaser.setRate(float(kPhaserRate));
    phaser.setDepth(float(kPhaserDepth));
    phaser.setCentreFrequency(1000.0f);
    phaser.setFeedback(float(kPhaserFdbk));
    phaser.setMix(float(kPhaserMix));
    return phaser;
}

// Drive is shared by several comparisons: the clipper gains, drive_tanh, and the control scaling
// in TptAllPassDistortion.
constexpr float kDrive = 30;
// Divided by the sample rate, this gives the largest step the all-pass control may take in one
// sample.
constexpr float kSlewRate = 5000;    // Hz

// Runs ours and theirs over the same stereo signal, each in kSubBlock steps up to kFramesPerRun,
// and hands the two loops to run_side_by_side. R needs process(out, in) taking arrays of two
// channel pointers. J needs process taking a ProcessContextReplacing.
template <class R, class J>
void run_vs_juce(benchmark::State& state, R& ours, J& theirs)
{
    const BenchSignal signal;
    // The library side reads the signal where it lies and writes to a separate aligned buffer, so
    // its input is never copied.
    alignas(16) float ours_out[2][kSubBlock];
    // JUCE processes in place, so each sub-block is first copied into this buffer. That copy sits
    // inside the JUCE loop, beside the processing.
    juce::AudioBuffer<float> juce_io(2, kSubBlock);
    run_side_by_side(state,
        [&] {
            for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
            {
                const float* in_ptr[2] = { signal.get(0, pos), signal.get(1, pos) };
                float* out_ptr[2] = { ours_out[0], ours_out[1] };
                ours.process(out_ptr, in_ptr);
                // Keeps the output live, so the processing that fills it cannot be dropped as
                // unused.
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
                // The block only views the buffer's two channels, and the processor overwrites
                // them.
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
    // initProcessing must run before processSamplesUp. It sizes the up-sampled buffers for
    // kSubBlock input samples, so process takes blocks no longer than that. The ladder is prepared
    // at four times both the rate and the block size because it only ever sees the up-sampled
    // block.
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
        // The returned block views Oversampling's own buffer, four times as long. The ladder
        // filters it in place, and processSamplesDown decimates it into the output block. With a
        // replacing context, the output block is the input block.
        juce::dsp::AudioBlock<float> up = oversampling.processSamplesUp(context.getInputBlock());
        ladder.process(juce::dsp::ProcessContextReplacing<float>(up));
        oversampling.processSamplesDown(context.getOutputBlock());
    }

private:
    // Two channels and a factor given as a power of two: 2 means two half-band stages, 4x in all.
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

void SqueezerVsOversampledLadderFilter(benchmark::State& state)
{
    using namespace mfx::pi::lpfs;
    // Param_FREQ plays the part Param_CUTOFF plays for the Moog effect. Drive 1 is the value given
    // to setDrive on the JUCE ladder.
    EffectRunner<Squeezer, SqueezerDesc> ours({ { Param_FREQ, kCutoff }, { Param_RESO, 0.5 }, { Param_DRIVE, 1 } });
    OversampledLadderFilter theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(SqueezerVsOversampledLadderFilter)->Unit(benchmark::kMicrosecond);

void CompexVsCompressor(benchmark::State& state)
{
    using namespace mfx::pi::cpx;
    // The ratio goes in inverted, 1/4 = 0.25, and the times are in seconds.
    EffectRunner<Compex, CompexDesc> ours({
        { Param_RATIO_HI, 1 / kRatio }, { Param_THRESH, kThreshLog2 },
        { Param_ATTACK, kAttack }, { Param_RELEASE, kRelease } });

    juce::dsp::Compressor<float> theirs;
    theirs.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    // Multiplying a log2 amplitude by 6.0206 (20·log10 2) gives dB, so -2 becomes -12.04 dB.
    theirs.setThreshold(float(kThreshLog2 * 6.0206));
    theirs.setRatio(float(kRatio));
    // JUCE takes its times in milliseconds: 0.001 s becomes 1 ms and 0.1 s becomes 100 ms.
    theirs.setAttack(float(kAttack * 1000));
    theirs.setRelease(float(kRelease * 1000));

    run_vs_juce(state, ours, theirs);
}
BENCHMARK(CompexVsCompressor)->Unit(benchmark::kMicrosecond);

void Phaser2VsPhaser(benchmark::State& state)
{
    using namespace mfx::pi::phase2;
    // The sweep runs from 500 Hz to 2000 Hz. Its geometric mean, sqrt(500·2000) = 1000 Hz, is the
    // centre frequency set on the JUCE phaser.
    EffectRunner<Phaser2, Phaser2Desc> ours({
        { Param_NBR_STAGES, 3 }, { Param_SPEED, kPhaserRate }, { Param_FDBK_LEVEL, kPhaserFdbk },
        { Param_MIX, kPhaserMix }, { Param_FREQ_MIN, 500 }, { Param_FREQ_MAX, 2000 } });
    juce::dsp::Phaser<float> theirs = make_juce_phaser();
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(Phaser2VsPhaser)->Unit(benchmark::kMicrosecond);

void VevidEdovVsPhaser(benchmark::State& state)
{
    using namespace mfx::pi::rirev;
    // Width takes the JUCE phaser's depth value. JUCE's centre stays at the 1 kHz set in
    // make_juce_phaser.
    EffectRunner<VevidEdov, VevidEdovDesc> ours({
        { Param_SPEED, kPhaserRate }, { Param_WIDTH, kPhaserDepth }, { Param_FDBK, kPhaserFdbk },
        { Param_MIX, kPhaserMix } });
    juce::dsp::Phaser<float> theirs = make_juce_phaser();
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(VevidEdovVsPhaser)->Unit(benchmark::kMicrosecond);
// Left and right times differ, so each channel reads its line at its own offset.
constexpr double kDelayTime[2] = { 0.375, 0.25 };  // s
constexpr double kFeedback = 0.5;
constexpr double kDelayMix = 0.5;
constexpr double kBandLo = 5;      // Hz
// The upper band edge sits just under Nyquist, which is 0.5 of the rate.
constexpr double kBandHi = 0.48 * kSampleRate;

// A stereo echo: each channel reads its line, filters the echo, feeds it
// back with the input and mixes it with the dry signal.
class JuceEcho
{
public:
    // The line holds four seconds of samples, more than the longer 0.375 s delay it is read at.
    JuceEcho()
    : _line(int(4 * kSampleRate))
    {
        // The line and both filters are prepared for two channels and keep separate state for each
        // channel index.
        const juce::dsp::ProcessSpec setup { kSampleRate, juce::uint32(kSubBlock), 2 };
        _line.prepare(setup);
        _hpf.prepare(setup);
        _hpf.setType(juce::dsp::FirstOrderTPTFilterType::highpass);
        _hpf.setCutoffFrequency(float(kBandLo));
        _lpf.prepare(setup);
        _lpf.setType(juce::dsp::FirstOrderTPTFilterType::lowpass);
        _lpf.setCutoffFrequency(float(kBandHi));
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        auto& block = context.getOutputBlock();
        // Each channel runs through its whole block before the next one starts. The order does not
        // matter, because every stateful call is indexed by c.
        for (int c = 0; c < 2; ++c)
        {
            float* data = block.getChannelPointer(size_t(c));
            // The delay is converted from seconds to samples. Lagrange3rd interpolation lets it be
            // fractional.
            const float delay = float(kDelayTime[c] * kSampleRate);
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                const float x = data[i];
                // The line is read before this sample is pushed, so the echo is the full delay
                // old. It is low-passed, then high-passed, each time round the loop.
                const float echo = _hpf.processSample(c, _lpf.processSample(c, _line.popSample(c, delay)));
                // The input plus the scaled echo is written back. At feedback 0.5, each repeat is
                // half the level of the previous one, before filter loss.
                _line.pushSample(c, x + float(kFeedback) * echo);
                // The dry sample is kept at full level and the echo is added at kDelayMix. These
                // are the values given to Param_LVL_IN and Param_LVL_OUT on our side.
                data[i] = x + float(kDelayMix) * echo;
            }
        }
    }

private:
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Lagrange3rd> _line;
    juce::dsp::FirstOrderTPTFilter<float> _hpf;
    juce::dsp::FirstOrderTPTFilter<float> _lpf;
};

void DelayVsJuceEcho(benchmark::State& state)
{
    using namespace mfx::pi::dly1;
    // Link is off, so the left and right times are set apart. Feedback is the same on both sides.
    EffectRunner<Delay, DelayDesc> ours({
        { Param_LINK, 0 }, { Param_TIME_L, kDelayTime[0] }, { Param_TIME_R, kDelayTime[1] },
        { Param_FDBK_L, kFeedback }, { Param_FDBK_R, kFeedback }, { Param_FILT_R, 0 },
        { Param_LVL_IN, 1 }, { Param_LVL_OUT, kDelayMix } });
    JuceEcho theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(DelayVsJuceEcho)->Unit(benchmark::kMicrosecond);

// One juce::dsp::IIR::Filter per channel
class JuceTone
{
public:
    // Both filters hold the same reference-counted coefficient object. Each is prepared mono
    // because it only sees one channel.
    explicit JuceTone(const juce::dsp::IIR::Coefficients<float>::Ptr& coefs)
    {
        const juce::dsp::ProcessSpec setup { kSampleRate, juce::uint32(kSubBlock), 1 };
        for (auto& filter : _filter)
        {
            filter.coefficients = coefs;
            filter.prepare(setup);
        }
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        auto& block = context.getOutputBlock();
        // getSingleChannelBlock views one channel of the stereo block, so each mono filter runs in
        // place on its own channel.
        for (size_t c = 0; c < 2; ++c)
        {
            auto chn = block.getSingleChannelBlock(c);
            _filter[c].process(juce::dsp::ProcessContextReplacing<float>(chn));
        }
    }

private:
    juce::dsp::IIR::Filter<float> _filter[2];
};

// The tone stage's biquad at tone 0.3, no mid boost, 530 Hz: its analog
// prototype through the bilinear transform prewarped at 530 Hz.
juce::dsp::IIR::Coefficients<float>::Ptr make_tone_coefs()
{
    // At tone t = 0.3, e = 0.3·(1.48 - 0.144) = 0.4008, so 1 - e = 0.5992.
    const double t = 0.3;
    const double e = t * (1.48 - 0.48 * t);
    const double f = 0.4;
    // The analog numerator coefficients, constant term first. For example, n[0] = 40000·0.5992 +
    // 13600 = 37568.
    const double n[3] = { 40000 * (1 - e) + 13600, 1026.08 * (1 - e) + 4598.704 * (2 * f + 1), 1143.0157 * e };
    const double d[3] = { 33600, 12645.546 * (1 - 0.5 * f), 819.2734375 };
    // w = cot(pi·530/fs) is the bilinear factor prewarped at 530 Hz. Substituting s = w(1 -
    // z^-1)/(1 + z^-1) and multiplying by (1 + z^-1)^2 gives z^0 = n0 + n1·w + n2·w², z^-1 = 2(n0
    // - n2·w²) and z^-2 = n0 - n1·w + n2·w², and the same for d.
    const double w = 1 / std::tan(juce::MathConstants<double>::pi * 530 / kSampleRate);
    const double w2 = w * w;
    // The values are passed as b0, b1, b2, a0, a1, a2, and the new object is owned by the returned
    // Ptr.
    return new juce::dsp::IIR::Coefficients<float>(
        float(n[0] + n[1] * w + n[2] * w2), float(2 * (n[0] - n[2] * w2)), float(n[0] - n[1] * w + n[2] * w2),
        float(d[0] + d[1] * w + d[2] * w2), float(2 * (d[0] - d[2] * w2)), float(d[0] - d[1] * w + d[2] * w2));
}

void DistToneVsIirFilter(benchmark::State& state)
{
    using namespace mfx::pi::dtone1;
    // Tone 0.3 is the t that make_tone_coefs designs for.
    EffectRunner<DistTone, DistToneDesc> ours({ { Param_TONE, 0.3 } });
    JuceTone theirs(make_tone_coefs());
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(DistToneVsIirFilter)->Unit(benchmark::kMicrosecond);

// Three peak filters per channel, in series
class PeakBank
{
public:
    // The three frequencies differ, while Q and gain are shared by all six filters. freq must
    // point at three values.
    PeakBank(const float* freq, float q, float gain)
    {
        for (auto& chn : _flt)
        {
            for (int f = 0; f < 3; ++f)
            {
                // makePeakFilter takes its gain as a linear factor, so a gain of 10 boosts each
                // formant tenfold at its centre.
                chn[size_t(f)].coefficients =
                    juce::dsp::IIR::Coefficients<float>::makePeakFilter(kSampleRate, freq[f], q, gain);
                chn[size_t(f)].prepare({ kSampleRate, juce::uint32(kSubBlock), 1 });
            }
        }
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        // For each channel, its three peaks run in series, in place, before the next channel
        // starts.
        for (size_t c = 0; c < _flt.size(); ++c)
        {
            auto block = context.getOutputBlock().getSingleChannelBlock(c);
            for (auto& flt : _flt[c])
            {
                flt.process(juce::dsp::ProcessContextReplacing<float>(block));
            }
        }
    }

private:
    std::array<std::array<juce::dsp::IIR::Filter<float>, 3>, 2> _flt;
};

void ColorMeVsIirPeaks(benchmark::State& state)
{
    using namespace mfx::pi::colorme;
    // The same value is Param_RESO on our side and the JUCE peak gain. Q is shared in the same
    // way.
    const float reso = 10;
    const float q = 10;
    EffectRunner<ColorMe, ColorMeDesc> ours({ { Param_RESO, reso }, { Param_Q, q } });
    // The three formant frequencies are read from ColorMe's own table at _voice_tone_arr[0][0], so
    // both sides filter at the same frequencies.
    PeakBank theirs(ColorMe::_voice_tone_arr[0][0], q, reso);
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(ColorMeVsIirPeaks)->Unit(benchmark::kMicrosecond);

// This is a plain function because WaveShaper<float> holds a function pointer here. The drive
// cannot be captured, so it comes from the constant kDrive.
float drive_tanh(float x)
{
    return std::tanh(kDrive * x);
}

class OversampledTanh
{
public:
    // Two channels at 4x through two half-band polyphase IIR stages. initProcessing sizes it for
    // kSubBlock input samples, so process takes blocks no longer than that.
    OversampledTanh()
    : _os(2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR)
    {
        _os.initProcessing(kSubBlock);
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        // The tanh is applied at four times the rate. Harmonics above the base-rate Nyquist then
        // meet the down-sampling filters before decimation.
        auto up = _os.processSamplesUp(context.getInputBlock());
        _shaper.process(juce::dsp::ProcessContextReplacing<float>(up));
        _os.processSamplesDown(context.getOutputBlock());
    }

private:
    juce::dsp::Oversampling<float> _os;
    juce::dsp::WaveShaper<float> _shaper { drive_tanh };
};

void DiodeClipperVsOversampledTanh(benchmark::State& state)
{
    using namespace mfx::pi::dclip;
    // The gain is the kDrive used in drive_tanh.
    EffectRunner<DiodeClipper, DiodeClipperDesc> ours({ { Param_GAIN, kDrive }, { Param_SHAPE, Shape_SYM_SOFT } });
    OversampledTanh theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(DiodeClipperVsOversampledTanh)->Unit(benchmark::kMicrosecond);

// The all-pass distortion's control path in plain code, tuning JUCE's
// all-pass at every sample
class TptAllPassDistortion
{
public:
    // No cutoff is set here, because process sets one before every sample.
    TptAllPassDistortion()
    {
        _apf.setType(juce::dsp::FirstOrderTPTFilterType::allpass);
        _apf.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        auto& block = context.getOutputBlock();
        // The largest change of the slewed control per sample: kSlewRate divided by the rate.
        const float limit = kSlewRate / float(kSampleRate);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            // Channels are looped inside samples because the one filter has a single cutoff for
            // both channels. The cutoff is set again before each channel's sample, and only the
            // per-channel state stays apart.
            for (size_t c = 0; c < 2; ++c)
            {
                const float x = block.getSample(int(c), int(i));
                // The control is the driven input clamped to ±0.5. With kDrive at 30, any |x|
                // above 1/60 reaches the clamp.
                const float ctl = std::clamp(x * kDrive, -0.5f, 0.5f);
                // Each channel's follower moves toward ctl by at most limit per sample.
                _slew[c] += std::clamp(ctl - _slew[c], -limit, limit);
                // The cutoff runs from 11025 - 10525 = 500 Hz at -0.5 to 21550 Hz at +0.5. For
                // example, slew 0.3 gives 11025 + 6315 = 17340 Hz.
                _apf.setCutoffFrequency(11025 + 21050 * _slew[c]);
                block.setSample(int(c), int(i), _apf.processSample(int(c), x));
            }
        }
    }

private:
    juce::dsp::FirstOrderTPTFilter<float> _apf;
    // Both followers start at 0, which maps to 11025 Hz.
    std::array<float, 2> _slew {};
};

void DistApfVsTptAllPass(benchmark::State& state)
{
    using namespace mfx::pi::distapf;
    // The same gain and slew rate as the plain-code version.
    EffectRunner<DistApf, DistApfDesc> ours({ { Param_GAIN, kDrive }, { Param_SRL, kSlewRate } });
    TptAllPassDistortion theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(DistApfVsTptAllPass)->Unit(benchmark::kMicrosecond);

// Seven crossovers split each channel into eight bands, each band is gated
// and the bands are summed.
class JuceMultibandGate
{
public:
    // Eight bands need seven crossovers.
    static constexpr int kNbrBands = 8;

    JuceMultibandGate()
    {
        const juce::dsp::ProcessSpec setup { kSampleRate, juce::uint32(kSubBlock), 2 };
        // The splits fall at 125·2^split Hz: 125, 250, 500, 1000, 2000, 4000 and 8000.
        for (int split = 0; split < kNbrBands - 1; ++split)
        {
            _split[split].setType(juce::dsp::LinkwitzRileyFilterType::allpass);
            _split[split].setCutoffFrequency(125.0f * float(1 << split));
            _split[split].prepare(setup);
        }
        for (int band = 0; band < kNbrBands; ++band)
        {
            // f_lo is the band's lower edge: 30 Hz for band 0, which has no split below it,
            // otherwise the split just beneath the band.
            const float f_lo = (band == 0) ? 30.0f : 125.0f * float(1 << (band - 1));
            // For example, band 1 gives 2546.479/125 = 20.4 ms and band 0 gives 2546.479/30 = 84.9
            // ms.
            const float tau_ms = 2546.479f / f_lo;
            _gate[band].setThreshold(-60.0f);
            _gate[band].setRatio(20.0f);
            // Attack is at least 5 ms and release at least 50 ms. Band 7 gives 0.32 ms, so it
            // takes 5 and 50. Band 0 keeps 84.9 ms for both.
            _gate[band].setAttack(std::max(5.0f, tau_ms));
            _gate[band].setRelease(std::max(50.0f, tau_ms));
            _gate[band].prepare(setup);
        }
        // Two rows per band, at index band·2 + channel. The buffer is sized for kSubBlock, so
        // process takes blocks no longer than that.
        _bands.setSize(kNbrBands * 2, kSubBlock);
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        auto& block = context.getOutputBlock();
        const int len = int(block.getNumSamples());
        for (int c = 0; c < 2; ++c)
        {
            float* io = block.getChannelPointer(size_t(c));
            for (int pos = 0; pos < len; ++pos)
            {
                float x = io[pos];
                // Each split divides what is left: its low output is stored as a band and its high
                // output feeds the next split. The last high output becomes band 7.
                for (int split = 0; split < kNbrBands - 1; ++split)
                {
                    float low = 0;
                    float high = 0;
                    // One filter object keeps separate state per channel c, and this call returns
                    // both outputs.
                    _split[split].processSample(c, x, low, high);
                    _bands.setSample(split * 2 + c, pos, low);
                    x = high;
                }
                _bands.setSample((kNbrBands - 1) * 2 + c, pos, x);
            }
        }
        // Each gate runs in place on its band's two rows, wrapped as one stereo block.
        for (int band = 0; band < kNbrBands; ++band)
        {
            float* chn[2] = { _bands.getWritePointer(band * 2), _bands.getWritePointer(band * 2 + 1) };
            juce::dsp::AudioBlock<float> band_block(chn, 2, size_t(len));
            _gate[band].process(juce::dsp::ProcessContextReplacing<float>(band_block));
        }
        for (int c = 0; c < 2; ++c)
        {
            float* io = block.getChannelPointer(size_t(c));
            // The output is cleared and the eight gated bands are summed into it.
            std::fill(io, io + len, 0.0f);
            for (int band = 0; band < kNbrBands; ++band)
            {
                juce::FloatVectorOperations::add(io, _bands.getReadPointer(band * 2 + c), len);
            }
        }
    }

private:
    juce::dsp::LinkwitzRileyFilter<float> _split[kNbrBands - 1];
    juce::dsp::NoiseGate<float> _gate[kNbrBands];
    juce::AudioBuffer<float> _bands;
};

void VivizOdadudVsMultibandGate(benchmark::State& state)
{
    using namespace mfx::pi::nzbl;
    // Level 1e-3 is -60 dB as an amplitude, the same figure as the JUCE gates' threshold.
    std::vector<std::pair<int, double>> settings = { { Param_LVL, 1e-3 } };
    // Every band parameter is set to 1 so that all bands take part.
    for (int band = 0; band < VivizOdadudDesc::kNbrBands; ++band)
    {
        settings.push_back({ Param_BAND_BASE + band, 1 });
    }
    EffectRunner<VivizOdadud, VivizOdadudDesc> ours(settings);
    JuceMultibandGate theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(VivizOdadudVsMultibandGate)->Unit(benchmark::kMicrosecond);

// Both are Freeverb designs: same room size, damping, width and levels.
void FreeverbVsReverb(benchmark::State& state)
{
    using namespace mfx::pi::fv;
    // Wet 1/3, dry 0.5 and width 1 are the values set in params below.
    EffectRunner<Freeverb, FreeverbDesc> ours({
        { Param_REFLECT, 0.8 }, { Param_DAMP, 0.5 }, { Param_LVL_WET, 1 / 3.0 }, { Param_LVL_DRY, 0.5 },
        { Param_WIDTH, 1 } });

    juce::dsp::Reverb theirs;
    theirs.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    juce::dsp::Reverb::Parameters params;
    params.roomSize = 0.8f;
    params.damping = 0.5f;
    params.wetLevel = 1 / 3.0f;
    params.dryLevel = 0.5f;
    params.width = 1;
    theirs.setParameters(params);

    run_vs_juce(state, ours, theirs);
}
BENCHMARK(FreeverbVsReverb)->Unit(benchmark::kMicrosecond);

// One swept voice per channel, same rate, depth, centre delay, feedback
// and mix.
void FlanchoVsChorus(benchmark::State& state)
{
    using namespace mfx::pi::flancho;
    EffectRunner<Flancho, FlanchoDesc> ours({
        { Param_SPEED, 1 }, { Param_DEPTH, 0.25 }, { Param_DELAY, 0.007 }, { Param_FDBK, 0.3 }, { Param_MIX, 0.5 } });

    juce::dsp::Chorus<float> theirs;
    theirs.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    theirs.setRate(1);
    theirs.setDepth(0.25f);
    // JUCE takes the centre delay in milliseconds, so the library's 0.007 s becomes 7.
    theirs.setCentreDelay(7);
    theirs.setFeedback(0.3f);
    theirs.setMix(0.5f);

    run_vs_juce(state, ours, theirs);
}
BENCHMARK(FlanchoVsChorus)->Unit(benchmark::kMicrosecond);

void WahVsStateVariableBandPass(benchmark::State& state)
{
    constexpr float freq = 1000;
    constexpr float q = 5;
    using namespace mfx::pi::wah1;
    EffectRunner<Wah, WahDesc> ours({ { Param_FREQ, freq }, { Param_Q, q } });

    juce::dsp::StateVariableTPTFilter<float> theirs;
    theirs.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
    theirs.setType(juce::dsp::StateVariableTPTFilterType::bandpass);
    theirs.setCutoffFrequency(freq);
    // The Wah's q value goes in as the JUCE filter's resonance.
    theirs.setResonance(q);

    run_vs_juce(state, ours, theirs);
}
BENCHMARK(WahVsStateVariableBandPass)->Unit(benchmark::kMicrosecond);
constexpr float kXoverFreq = 150;   // Hz

// Crossover, two oversampled tanh stages on the high band, low band added back
class CrossoverTwoStages
{
public:
    // _low holds one sub-block of the low band per channel, so process takes blocks no longer than
    // kSubBlock.
    CrossoverTwoStages()
    : _low(2, kSubBlock)
    {
        _xover.prepare({ kSampleRate, juce::uint32(kSubBlock), 2 });
        _xover.setCutoffFrequency(kXoverFreq);
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        auto& block = context.getOutputBlock();
        const int nbr_spl = int(block.getNumSamples());
        for (int c = 0; c < 2; ++c)
        {
            float* io = block.getChannelPointer(size_t(c));
            float* low = _low.getWritePointer(c);
            for (int i = 0; i < nbr_spl; ++i)
            {
                // The low output goes to _low, and the high output overwrites io[i]. The input is
                // passed by value before the high output is written back to the same place.
                _xover.processSample(c, io[i], low[i], io[i]);
            }
        }
        // Both tanh stages run in place on the high band only. Each has its own oversampler state.
        _stage_1.process(context);
        _stage_2.process(context);
        for (int c = 0; c < 2; ++c)
        {
            // The low band is added back unchanged.
            juce::FloatVectorOperations::add(block.getChannelPointer(size_t(c)), _low.getReadPointer(c), nbr_spl);
        }
    }

private:
    juce::dsp::LinkwitzRileyFilter<float> _xover;
    juce::AudioBuffer<float> _low;
    OversampledTanh _stage_1;
    OversampledTanh _stage_2;
};

void Disto2xVsCrossoverTwoStages(benchmark::State& state)
{
    using namespace mfx::pi::dist2;
    EffectRunner<Disto2x, Disto2xDesc> ours({
        { Param_XOVER_FREQ, kXoverFreq }, { Param_S1_GAIN, kDrive }, { Param_S1_TYPE, 26 },
        { Param_S2_GAIN, 2 }, { Param_S2_TYPE, 26 } });
    CrossoverTwoStages theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(Disto2xVsCrossoverTwoStages)->Unit(benchmark::kMicrosecond);

// An oversampled tanh stage between a high-pass and a low-pass
class FilteredStage
{
public:
    using Filter = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

    // ProcessorDuplicator shares one coefficient state between the channels' filters. The
    // coefficients are copied into that state, and prepare then sets up the two channels.
    FilteredStage()
    {
        const juce::dsp::ProcessSpec setup { kSampleRate, juce::uint32(kSubBlock), 2 };
        *_hpf.state = *juce::dsp::IIR::Coefficients<float>::makeFirstOrderHighPass(kSampleRate, 30);
        *_lpf.state = *juce::dsp::IIR::Coefficients<float>::makeFirstOrderLowPass(kSampleRate, 8000);
        _hpf.prepare(setup);
        _lpf.prepare(setup);
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        // Runs in place, in this order: the 30 Hz high-pass, the oversampled tanh stage, then the
        // 8000 Hz low-pass. The low-pass frequency matches Param_LPF_FREQ on our side.
        _hpf.process(context);
        _stage.process(context);
        _lpf.process(context);
    }

private:
    Filter _hpf;
    OversampledTanh _stage;
    Filter _lpf;
};

void Dist3VsFilteredStage(benchmark::State& state)
{
    using namespace mfx::pi::dist3;
    EffectRunner<Dist3, Dist3Desc> ours({ { Param_GAIN, kDrive }, { Param_TYPE, 25 }, { Param_LPF_FREQ, 8000 } });
    FilteredStage theirs;
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(Dist3VsFilteredStage)->Unit(benchmark::kMicrosecond);

void DorazoVoVsPhaser(benchmark::State& state)
{
    using namespace mfx::pi::phase1;
    // The benchmark argument state.range(0) is passed as Param_DEPTH, so the runs with Arg(0) and
    // Arg(3) time two settings against the same JUCE phaser.
    EffectRunner<Phaser, PhaserDesc> ours({
        { Param_DEPTH, double(state.range(0)) }, { Param_SPEED, kPhaserRate }, { Param_FDBK_LEVEL, kPhaserFdbk },
        { Param_MIX, kPhaserMix } });
    juce::dsp::Phaser<float> theirs = make_juce_phaser();
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(DorazoVoVsPhaser)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// The z-domain coefficients of the speaker's model "0" at the defaults
std::vector<std::array<float, 6>> make_speaker_coefs()
{
    using mfx::pi::common::FilterDesign;
    // A default-built SpeakerEmu supplies the stage records of model 0.
    const mfx::pi::spkem::SpeakerEmu speaker;
    std::vector<std::array<float, 6>> coef_list;
    for (int stage = 0; stage < speaker.get_nbr_stages(0); ++stage)
    {
        const auto& rec = speaker.use_model(0)[size_t(stage)];
        const float num[3] = { rec._b0, rec._b1, rec._b2 };
        const float den[3] = { rec._a0, rec._a1, rec._a2 };
        std::array<float, 6> ba;
        // bilinear_2p writes the z-domain numerator into ba[0..2] and the denominator into
        // ba[3..5]. The last argument is FilterDesign::fastcot of the record's frequency over the
        // rate.
        FilterDesign::bilinear_2p(ba.data(), ba.data() + 3, num, den, FilterDesign::fastcot(rec._freq / float(kSampleRate)));
        coef_list.push_back(ba);
    }
    return coef_list;
}

class SpeakerPack
{
public:
    // reserve and set_config both take the stage count and two channels. Each stage then gets the
    // same coefficients on both channels.
    explicit SpeakerPack(const std::vector<std::array<float, 6>>& coef_list)
    {
        const int nbr_stages = int(coef_list.size());
        _pack.reserve(nbr_stages, 2);
        _pack.set_config(nbr_stages, 2);
        for (int stage = 0; stage < nbr_stages; ++stage)
        {
            for (int chn = 0; chn < 2; ++chn)
            {
                _pack.set_biquad(stage, chn, coef_list[size_t(stage)].data(), coef_list[size_t(stage)].data() + 3);
            }
        }
    }

    // Processes exactly kSubBlock samples, the step run_vs_juce uses.
    void process(float* const* dst, const float* const* src) { _pack.process_block(dst, src, kSubBlock); }

private:
    mfx::dsp::iir::BiquadPackSimd _pack;
};

class JuceCascade
{
public:
    // One vector per channel, with one filter per stage in list order.
    explicit JuceCascade(const std::vector<std::array<float, 6>>& coef_list)
    {
        for (auto& chn : _flt)
        {
            for (const auto& ba : coef_list)
            {
                chn.emplace_back();
                // JUCE gets b0, b1, b2, then 1 for a0, then ba[4] and ba[5]; ba[3] is not passed.
                chn.back().coefficients = new juce::dsp::IIR::Coefficients<float>(ba[0], ba[1], ba[2], 1, ba[4], ba[5]);
                chn.back().prepare({ kSampleRate, juce::uint32(kSubBlock), 1 });
            }
        }
    }

    void process(const juce::dsp::ProcessContextReplacing<float>& context)
    {
        // On each channel, the stages run in series, in place.
        for (size_t c = 0; c < _flt.size(); ++c)
        {
            auto block = context.getOutputBlock().getSingleChannelBlock(c);
            for (auto& flt : _flt[c])
            {
                flt.process(juce::dsp::ProcessContextReplacing<float>(block));
            }
        }
    }

private:
    std::array<std::vector<juce::dsp::IIR::Filter<float>>, 2> _flt;
};

void SpeakerPackVsIirFilters(benchmark::State& state)
{
    // Both sides get the same coefficient list, so only the filter implementations differ.
    const auto coef_list = make_speaker_coefs();
    SpeakerPack ours(coef_list);
    JuceCascade theirs(coef_list);
    run_vs_juce(state, ours, theirs);
}
BENCHMARK(SpeakerPackVsIirFilters)->Unit(benchmark::kMicrosecond);

} // namespace
