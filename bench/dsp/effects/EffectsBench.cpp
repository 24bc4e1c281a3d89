// Real-time factor of each library effect built so far, stereo at 44.1 kHz
// in 64-sample sub-blocks, and the allocations each sub-block makes
// (allocs_per_block, expected 0).

#include "dsp/effects/EffectRunner.h"
#include "bench/plugin/AllocationCounter.h"

#include "dsp/effects/colorme/ColorMe.h"
#include "dsp/effects/cpx/Compex.h"
#include "dsp/effects/dclip/DiodeClipper.h"
#include "dsp/effects/dist1/DistoSimple.h"
#include "dsp/effects/dist2/Disto2x.h"
#include "dsp/effects/dist3/Dist3.h"
#include "dsp/effects/moog1/MoogLpf.h"
#include "dsp/effects/phase1/Phaser.h"
#include "dsp/effects/phase2/Phaser2.h"
#include "dsp/effects/rirev/VevidEdov.h"
#include "dsp/effects/trem1/Tremolo.h"
#include "dsp/effects/tremh/HarmTrem.h"
#include "dsp/effects/distapf/DistApf.h"
#include "dsp/effects/distpwm/DistoPwm.h"
#include "dsp/effects/distpwm2/DistoPwm2.h"
#include "dsp/effects/dly1/Delay.h"
#include "dsp/effects/dtone1/DistTone.h"
#include "dsp/effects/nzbl/VivizOdadud.h"
#include "dsp/effects/nzcl/ZevozOzeduver.h"
#include "dsp/effects/flancho/Flancho.h"
#include "dsp/effects/freqsh/FrequencyShifter.h"
#include "dsp/effects/fv/Freeverb.h"
#include "dsp/effects/hcomb/HyperComb.h"
#include "dsp/effects/lpfs/Squeezer.h"
#include "dsp/effects/psh1/PitchShift1.h"
#include "dsp/effects/spkem/SpeakerEmu.h"
#include "dsp/effects/wah1/Wah.h"
#include "dsp/effects/wah2/Wah2.h"

#include "bench/plugin/AllocationCounter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

namespace
{

using namespace bench_dsp;

// Feeds the one-run test signal through the effect in sub-blocks, reading input at the running
// position and writing into a fixed stereo scratch output; settings reach the plugin only with the
// very first block, so every later run measures settled processing.
template <class P, class D>
void run_effect(benchmark::State& state, const std::vector<std::pair<int, double>>& settings)
{
    // Denormals are flushed for the whole benchmark, so decaying tails and filter states do not
    // slow down late in a run.
    const juce::ScopedNoDenormals no_denormals;
    const BenchSignal signal;
    EffectRunner<P, D> runner(settings);
    alignas(16) float out[2][kSubBlock];
    // Sub-blocks over all iterations: each run adds 4416 / 64 = 69.
    long nbr_blocks = 0;
    // Counting brackets the whole timing loop, so any allocation made between process calls,
    // including by the benchmark loop itself, also lands in allocs_per_block.
    AllocationCounter::start();
    for (auto _ : state)
    {
        for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
        {
            const float* in_ptr[2] = { signal.get(0, pos), signal.get(1, pos) };
            float* out_ptr[2] = { out[0], out[1] };
            runner.process(out_ptr, in_ptr);
            benchmark::DoNotOptimize(out);
            ++nbr_blocks;
        }
    }
    AllocationCounter::stop();
    // kIsRate divides by elapsed time, giving seconds of audio per second: e.g. 100 iterations are
    // 100 × 4416 / 44100 ≈ 10.01 s of audio, so 0.05 s of processing reports about 200.
    state.counters["rtf"] = benchmark::Counter(double(state.iterations()) * kFramesPerRun / kSampleRate,
                                               benchmark::Counter::kIsRate);
    // An average over every sub-block: one allocation in 6900 blocks shows as about 0.00014.
    state.counters["allocs_per_block"] = double(AllocationCounter::allocations()) / double(nbr_blocks);
}

void EffectCompex(benchmark::State& state)
{
    using namespace mfx::pi::cpx;
    // Values are natural units; EffectRunner converts each through the descriptor before sending
    // it as a normalised event.
    run_effect<Compex, CompexDesc>(state, {
        { Param_RATIO_HI, 0.25 }, { Param_THRESH, -3 }, { Param_KNEE_SHAPE, 1 },
        { Param_ATTACK, 0.001 }, { Param_RELEASE, 0.1 } });
}
// Times are per iteration, one iteration being a full run of 69 sub-blocks.
BENCHMARK(EffectCompex)->Unit(benchmark::kMicrosecond);

void EffectDistoSimple(benchmark::State& state)
{
    using namespace mfx::pi::dist1;
    // Only the gain is sent; every other parameter keeps the plugin's default.
    run_effect<DistoSimple, DistoSimpleDesc>(state, { { Param_GAIN, 30 } });
}
BENCHMARK(EffectDistoSimple)->Unit(benchmark::kMicrosecond);

// The common case: four-pole low-pass without self-modulation, where the
// ladder runs through its block functions.
void EffectMoogLpfLp4(benchmark::State& state)
{
    using namespace mfx::pi::moog1;
    run_effect<MoogLpf, MoogLpfDesc>(state, { { Param_CUTOFF, 1000 }, { Param_RESO, 0.5 } });
}
BENCHMARK(EffectMoogLpfLp4)->Unit(benchmark::kMicrosecond);

// Mixed stage outputs with self-modulation: the ladder runs sample by sample.
void EffectMoogLpfMixSelfFm(benchmark::State& state)
{
    using namespace mfx::pi::moog1;
    run_effect<MoogLpf, MoogLpfDesc>(state, {
        { Param_MODE, 8 }, { Param_CUTOFF, 1000 }, { Param_RESO, 0.5 },
        { Param_SELF_FM, 1 }, { Param_SELF_FM_AMP, 0.5 }, { Param_SELF_FM_LPF, 2000 } });
}
BENCHMARK(EffectMoogLpfMixSelfFm)->Unit(benchmark::kMicrosecond);

void EffectPhaser2(benchmark::State& state)
{
    using namespace mfx::pi::phase2;
    // The stage count comes from the benchmark argument, 5 or 20, registered below.
    run_effect<Phaser2, Phaser2Desc>(state, {
        { Param_NBR_STAGES, double(state.range(0)) }, { Param_FDBK_LEVEL, 0.5 }, { Param_SPEED, 0.5 } });
}
// The slot's default of 5 stages, and the longest chain
BENCHMARK(EffectPhaser2)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

void EffectVevidEdov(benchmark::State& state)
{
    using namespace mfx::pi::rirev;
    run_effect<VevidEdov, VevidEdovDesc>(state, {
        { Param_SPEED, 2 }, { Param_WIDTH, 0.7 }, { Param_DEPTH, 0.3 }, { Param_FDBK, 0.3 } });
}
BENCHMARK(EffectVevidEdov)->Unit(benchmark::kMicrosecond);

void EffectTremolo(benchmark::State& state)
{
    // An empty list sends no events at all, so this measures the plugin with its default settings.
    run_effect<mfx::pi::trem1::Tremolo, mfx::pi::trem1::TremoloDesc>(state, {});
}
BENCHMARK(EffectTremolo)->Unit(benchmark::kMicrosecond);

void EffectHarmTrem(benchmark::State& state)
{
    // Also no settings: default parameters throughout.
    run_effect<mfx::pi::tremh::HarmTrem, mfx::pi::tremh::HarmTremDesc>(state, {});
}
BENCHMARK(EffectHarmTrem)->Unit(benchmark::kMicrosecond);
// Both lines running with different times, ping-pong half way.
void EffectDelay(benchmark::State& state)
{
    using namespace mfx::pi::dly1;
    // The left and right lines get different times and opposite filter values, so neither channel
    // can take a cheaper path that the other leaves idle.
    run_effect<Delay, DelayDesc>(state, {
        { Param_LINK, 0 }, { Param_TIME_L, 0.375 }, { Param_TIME_R, 0.25 }, { Param_FILT_L, -0.3 },
        { Param_FILT_R, 0.3 }, { Param_XFDBK, 0.5 } });
}
BENCHMARK(EffectDelay)->Unit(benchmark::kMicrosecond);

void EffectDistTone(benchmark::State& state)
{
    using namespace mfx::pi::dtone1;
    // Tone and mid only; the remaining parameters stay at their defaults.
    run_effect<DistTone, DistToneDesc>(state, { { Param_TONE, 0.3 }, { Param_MID, 0.5 } });
}
BENCHMARK(EffectDistTone)->Unit(benchmark::kMicrosecond);

// Two oscillators and the output gain stage at work.
void EffectDistoPwm2(benchmark::State& state)
{
    using namespace mfx::pi::distpwm2;
    // PulseType_SINE is an enum value sent as a natural value and converted like any number.
    run_effect<DistoPwm2, DistoPwm2Desc>(state, {
        { Param_DENSITY, 0.5 }, { Param_OSC_SUB1_LVL, 0.5 }, { Param_OSC_SUB1_TYPE, PulseType_SINE } });
}
BENCHMARK(EffectDistoPwm2)->Unit(benchmark::kMicrosecond);

// The noise reducers with every band and notch active, also counting the
// allocations of their block calls (allocs_per_block, expected 0).
template <class P, class D>
void run_effect_counted(benchmark::State& state, const std::vector<std::pair<int, double>>& settings)
{
    // Unlike run_effect, the counter here brackets each process call alone, so loop and benchmark
    // bookkeeping are left out; the two counter calls per block still fall inside the timed region
    // and so weigh on rtf.
    const juce::ScopedNoDenormals no_denormals;
    const BenchSignal signal;
    EffectRunner<P, D> runner(settings);
    alignas(16) float out[2][kSubBlock];
    long allocations = 0;
    long blocks = 0;
    for (auto _ : state)
    {
        for (int pos = 0; pos < kFramesPerRun; pos += kSubBlock)
        {
            const float* in_ptr[2] = { signal.get(0, pos), signal.get(1, pos) };
            float* out_ptr[2] = { out[0], out[1] };
            AllocationCounter::start();
            runner.process(out_ptr, in_ptr);
            AllocationCounter::stop();
            // Read after each stop and summed over all blocks of all iterations.
            allocations += AllocationCounter::allocations();
            ++blocks;
            benchmark::DoNotOptimize(out);
        }
    }
    state.counters["rtf"] = benchmark::Counter(double(state.iterations()) * kFramesPerRun / kSampleRate,
                                               benchmark::Counter::kIsRate);
    // Total allocations divided by the number of blocks, e.g. 0 over 6900 blocks gives 0.
    state.counters["allocs_per_block"] = double(allocations) / double(blocks);
}

void EffectVivizOdadud(benchmark::State& state)
{
    using namespace mfx::pi::nzbl;
    // A level of 1e-3, then every band's parameter at 1; band parameters sit at consecutive
    // indices starting at Param_BAND_BASE.
    std::vector<std::pair<int, double>> settings = { { Param_LVL, 1e-3 } };
    for (int band = 0; band < VivizOdadudDesc::kNbrBands; ++band)
    {
        settings.push_back({ Param_BAND_BASE + band, 1 });
    }
    run_effect_counted<VivizOdadud, VivizOdadudDesc>(state, settings);
}
BENCHMARK(EffectVivizOdadud)->Unit(benchmark::kMicrosecond);

void EffectZevozOzeduver(benchmark::State& state)
{
    using namespace mfx::pi::nzcl;
    std::vector<std::pair<int, double>> settings = { { Param_LVL, 1e-3 } };
    for (int notch = 0; notch < kNbrNotches; ++notch)
    {
        // notch_param gives the global parameter index of that notch's level, so each notch gets
        // its level set to 1.
        settings.push_back({ notch_param(notch, Param_NOTCH_LVL), 1 });
    }
    run_effect_counted<ZevozOzeduver, ZevozOzeduverDesc>(state, settings);
}
BENCHMARK(EffectZevozOzeduver)->Unit(benchmark::kMicrosecond);
// Three vowels, morphing half-way: the stages are retuned only when a
// parameter moves, so this is the steady per-sample cost.
void EffectColorMe(benchmark::State& state)
{
    using namespace mfx::pi::colorme;
    // Vowel count, morph, resonance and Q are all fixed, so the stages keep their tuning once the
    // first block has applied them.
    run_effect<ColorMe, ColorMeDesc>(state, {
        { Param_MORPH, 0.5 }, { Param_RESO, 20 }, { Param_Q, 8 }, { Param_NBR_VOWELS, 3 } });
}
BENCHMARK(EffectColorMe)->Unit(benchmark::kMicrosecond);

void EffectDiodeClipper(benchmark::State& state)
{
    using namespace mfx::pi::dclip;
    // Shape_ASYM_SOFT is an enum value passed as a natural value, like the numeric settings.
    run_effect<DiodeClipper, DiodeClipperDesc>(state, {
        { Param_GAIN, 30 }, { Param_CUTOFF, 5000 }, { Param_SHAPE, Shape_ASYM_SOFT }, { Param_PRECLIP, 10 } });
}
BENCHMARK(EffectDiodeClipper)->Unit(benchmark::kMicrosecond);

void EffectDistApf(benchmark::State& state)
{
    using namespace mfx::pi::distapf;
    run_effect<DistApf, DistApfDesc>(state, { { Param_GAIN, 30 }, { Param_SRL, 5000 } });
}
BENCHMARK(EffectDistApf)->Unit(benchmark::kMicrosecond);

void EffectDistApfOversampled(benchmark::State& state)
{
    using namespace mfx::pi::distapf;
    // Same settings as EffectDistApf plus Param_OVRSPL at 1, so the gap between the two results is
    // the cost of that option.
    run_effect<DistApf, DistApfDesc>(state, { { Param_GAIN, 30 }, { Param_SRL, 5000 }, { Param_OVRSPL, 1 } });
}
BENCHMARK(EffectDistApfOversampled)->Unit(benchmark::kMicrosecond);

void EffectDistoPwm(benchmark::State& state)
{
    using namespace mfx::pi::distpwm;
    // Only the pulse width is sent; all else stays at the defaults.
    run_effect<DistoPwm, DistoPwmDesc>(state, { { Param_PULSE_WIDTH, 0.0005 } });
}
BENCHMARK(EffectDistoPwm)->Unit(benchmark::kMicrosecond);

// Four voices with feedback, at the plain rate (0) and at four times it (1).
void EffectFlancho(benchmark::State& state)
{
    using namespace mfx::pi::flancho;
    // The argument goes straight to Param_OVRSPL: 0 or 1, as registered below.
    run_effect<Flancho, FlanchoDesc>(state, {
        { Param_SPEED, 0.5 }, { Param_DEPTH, 0.5 }, { Param_FDBK, 0.5 }, { Param_NBR_VOICES, 4 },
        { Param_OVRSPL, double(state.range(0)) } });
}
BENCHMARK(EffectFlancho)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EffectFreqShift(benchmark::State& state)
{
    using namespace mfx::pi::freqsh;
    // A shift of 250 in natural units; other parameters keep their defaults.
    run_effect<FrequencyShifter, FreqShiftDesc>(state, { { Param_FREQ, 250 } });
}
BENCHMARK(EffectFreqShift)->Unit(benchmark::kMicrosecond);

void EffectFreeverb(benchmark::State& state)
{
    using namespace mfx::pi::fv;
    // Reflection and low cut are set; the rest of the reverb keeps its defaults.
    run_effect<Freeverb, FreeverbDesc>(state, { { Param_REFLECT, 0.8 }, { Param_LOW_CUT, 100 } });
}
BENCHMARK(EffectFreeverb)->Unit(benchmark::kMicrosecond);

void EffectSqueezer(benchmark::State& state)
{
    using namespace mfx::pi::lpfs;
    // Foldback_SOFT is an enum value sent as a natural value, like the numeric settings.
    run_effect<Squeezer, SqueezerDesc>(state, {
        { Param_FREQ, 1500 }, { Param_RESO, 0.7 }, { Param_COLOR, 0.5 }, { Param_DRIVE, 4 },
        { Param_FOLDBACK, Foldback_SOFT } });
}
BENCHMARK(EffectSqueezer)->Unit(benchmark::kMicrosecond);

// Zuriv Udav with as many voices ringing as the argument
void EffectHyperComb(benchmark::State& state)
{
    using namespace mfx::pi::hcomb;
    // Every one of the four voices gets a polarity: the first state.range(0) are POS and the rest
    // OFF, so argument 1 leaves only voice 0 ringing and 4 turns all on.
    std::vector<std::pair<int, double>> settings = { { Param_FLT_RESO, 0.4 } };
    for (int voice = 0; voice < 4; ++voice)
    {
        const bool on = voice < state.range(0);
        settings.push_back({ HyperCombDesc::get_voice_param(voice, ParamVoice_POLARITY), on ? Polarity_POS : Polarity_OFF });
    }
    run_effect<HyperComb, HyperCombDesc>(state, settings);
}
BENCHMARK(EffectHyperComb)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void EffectWah(benchmark::State& state)
{
    using namespace mfx::pi::wah1;
    // Fixed frequency and Q, so the filter settles once the first block has applied them.
    run_effect<Wah, WahDesc>(state, { { Param_FREQ, 1000 }, { Param_Q, 5 } });
}
BENCHMARK(EffectWah)->Unit(benchmark::kMicrosecond);

void EffectWah2(benchmark::State& state)
{
    using namespace mfx::pi::wah2;
    // Position 0.5 with type 0; nothing moves after the first block.
    run_effect<Wah2, Wah2Desc>(state, { { Param_POS, 0.5 }, { Param_TYPE, 0 } });
}
BENCHMARK(EffectWah2)->Unit(benchmark::kMicrosecond);

// Up a fifth, grains of the default 0.1 s
void EffectPitchShift(benchmark::State& state)
{
    using namespace mfx::pi::psh1;
    // The pitch is sent as 7/12 ≈ 0.583, seven semitones expressed as a fraction of an octave.
    run_effect<PitchShift1, PitchShift1Desc>(state, { { Param_PITCH, 7.0 / 12 }, { Param_WIN_DUR, 0.1 } });
}
BENCHMARK(EffectPitchShift)->Unit(benchmark::kMicrosecond);
// The double distortion with both stages on one type: a table (26, Tanh),
// the mean-square normaliser (14, Porridge) and a bit operation (24,
// Light 2)
void EffectDisto2x(benchmark::State& state)
{
    using namespace mfx::pi::dist2;
    // The argument picks the type, and the same value goes to both Param_S1_TYPE and
    // Param_S2_TYPE.
    const double type = double(state.range(0));
    run_effect<Disto2x, Disto2xDesc>(state, {
        { Param_XOVER_FREQ, 150 }, { Param_GAIN_ATK, 2 }, { Param_S1_GAIN, 20 }, { Param_S1_TYPE, type },
        { Param_S2_GAIN, 4 }, { Param_S2_TYPE, type }, { Param_S12_MIX, 0.7 }, { Param_DENSITY, 0.5 } });
}
BENCHMARK(EffectDisto2x)->Arg(26)->Arg(14)->Arg(24)->Unit(benchmark::kMicrosecond);

// Distortion 3 in class A with the direct bias (0), and in class B with the
// feedback bias (16-sample sub-blocks) and the supply model (1)
void EffectDist3(benchmark::State& state)
{
    using namespace mfx::pi::dist3;
    // Any non-zero argument switches class, bias source and supply model together; Param_PSU_LOAD
    // 2 is sent in both cases.
    const bool heavy = state.range(0) != 0;
    run_effect<Dist3, Dist3Desc>(state, {
        { Param_GAIN, 40 }, { Param_BIAS_STATIC, 0.2 }, { Param_BIAS_DYNAMIC, 0.5 }, { Param_TYPE, 25 },
        { Param_CLASS, heavy ? 1 : 0 }, { Param_BIAS_SOURCE, heavy ? 1 : 0 }, { Param_PSU_ON, heavy ? 1 : 0 },
        { Param_PSU_LOAD, 2 } });
}
BENCHMARK(EffectDist3)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Dorazo VO at network sizes 4 (depth 0) and 32 (depth 3), with feedback
// and the band-pass on
void EffectDorazoVo(benchmark::State& state)
{
    using namespace mfx::pi::phase1;
    // The argument goes straight to Param_DEPTH: 0 or 3, as registered below.
    run_effect<Phaser, PhaserDesc>(state, {
        { Param_DEPTH, double(state.range(0)) }, { Param_SPEED, 0.5 }, { Param_FDBK_LEVEL, 0.5 },
        { Param_BPF_Q, 1 } });
}
BENCHMARK(EffectDorazoVo)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// The speaker emulator's three models: 8, 16 and 12 stages per channel
void EffectSpeakerEmu(benchmark::State& state)
{
    using namespace mfx::pi::spkem;
    // Param_TYPE takes the argument 0, 1 or 2, one run per model.
    run_effect<SpeakerEmu, SpeakerEmuDesc>(state, { { Param_TYPE, double(state.range(0)) } });
}
BENCHMARK(EffectSpeakerEmu)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
