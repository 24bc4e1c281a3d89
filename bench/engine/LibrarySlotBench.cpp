// The library-effect slots built so far, one 64-sample sub-block at a time
// as the chain runs them, fully faded in, over one host call of 4416
// frames: Disto Simple, Compex, the Moog LPF (its filter mode LP4, and
// its "ENV" gain mode, which runs no plug-in), Delay, Disto PWM 2, Dist
// Tone, Harmonic Tremolo, Phaser 2, Vevid Edov, Tremolo, Color Me, the Diode
// Clipper, Dist APF, Disto PWM, Dist 3, Disto 2X, Wah, Wah 2 and the Pitch
// Shifter (at +6 semitones: its default is no shift). Parameters are steady, so
// after the first sub-block no event is sent; rtf is the real-time factor.

#include "bench/engine/BenchSlot.h"

#include "engine/FX_Catalogue.h"

#include <juce_core/juce_core.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace bench_dsp;

constexpr int kDistoSimple = 69;
constexpr int kCompex = 61;
constexpr int kMoogLpf = 76;
constexpr int kHarmTrem = 74;
constexpr int kPhaser2 = 80;
constexpr int kVevidEdov = 82;
constexpr int kTremolo = 85;
constexpr int kDelay = 62;
constexpr int kDistoPwm2 = 68;
constexpr int kDistTone = 70;
constexpr int kVivizOdadud = 77;
constexpr int kZevozOzeduver = 78;
constexpr int kColorMe = 60;
constexpr int kDiodeClipper = 63;
constexpr int kDist3 = 64;
constexpr int kDistApf = 65;
constexpr int kDisto2x = 66;
constexpr int kDistoPwm = 67;
constexpr int kFlancho = 71;
constexpr int kFreeverb = 72;
constexpr int kFreqShift = 73;
constexpr int kSqueezer = 84;
constexpr int kHyperComb = 75;
constexpr int kPitchShift = 81;
constexpr int kWah = 86;
constexpr int kWah2 = 87;
constexpr int kPhaser = 79;
constexpr int kSpeakerEmu = 83;

// A slot of one type at its catalogue defaults, fully wet.
class LibrarySlot : public bench_engine::BenchSlot
{
public:
    explicit LibrarySlot(int type) : BenchSlot(type) { set(FX_Catalogue::get_dry_wet_index(type), 1.0f); }
};

void run_slot(benchmark::State& state, LibrarySlot& slot)
{
    const juce::ScopedNoDenormals no_denormals;
    std::vector<float> input(kFramesPerRun);
    for (int i = 0; i < kFramesPerRun; ++i)
        input[size_t(i)] = 0.3f * float(std::sin(0.031 * i) + std::sin(0.47 * i));
    std::vector<float> left = input;
    std::vector<float> right = input;
    slot.run(left, right);   // past the fade-in
    for (auto _ : state)
    {
        left = input;
        right = input;
        slot.run(left, right);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.counters["rtf"] =
        benchmark::Counter(double(kFramesPerRun) / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void DistoSimpleSlot(benchmark::State& state)
{
    LibrarySlot slot(kDistoSimple);
    run_slot(state, slot);
}
BENCHMARK(DistoSimpleSlot)->Unit(benchmark::kMicrosecond);

void CompexSlot(benchmark::State& state)
{
    LibrarySlot slot(kCompex);
    run_slot(state, slot);
}
BENCHMARK(CompexSlot)->Unit(benchmark::kMicrosecond);

void MoogLpfSlot(benchmark::State& state)
{
    LibrarySlot slot(kMoogLpf);
    run_slot(state, slot);
}
BENCHMARK(MoogLpfSlot)->Unit(benchmark::kMicrosecond);

void MoogLpfSlotEnvMode(benchmark::State& state)
{
    LibrarySlot slot(kMoogLpf);
    slot.set(0, 1.0f);
    run_slot(state, slot);
}
BENCHMARK(MoogLpfSlotEnvMode)->Unit(benchmark::kMicrosecond);

// The modulation kinds at their catalogue defaults; Vevid Edov's default
// mix is fully dry, so its Mix knob goes to the middle.
void ModulationSlot(benchmark::State& state)
{
    const int type = int(state.range(0));
    LibrarySlot slot(type);
    if (type == kVevidEdov)
        slot.set(3, 0.5f);
    run_slot(state, slot);
}
BENCHMARK(ModulationSlot)->Arg(kHarmTrem)->Arg(kPhaser)->Arg(kPhaser2)->Arg(kVevidEdov)->Arg(kTremolo)->Unit(benchmark::kMicrosecond);
void DelaySlot(benchmark::State& state)
{
    LibrarySlot slot(kDelay);
    run_slot(state, slot);
}
BENCHMARK(DelaySlot)->Unit(benchmark::kMicrosecond);

void DistoPwm2Slot(benchmark::State& state)
{
    LibrarySlot slot(kDistoPwm2);
    run_slot(state, slot);
}
BENCHMARK(DistoPwm2Slot)->Unit(benchmark::kMicrosecond);

void DistToneSlot(benchmark::State& state)
{
    LibrarySlot slot(kDistTone);
    run_slot(state, slot);
}
BENCHMARK(DistToneSlot)->Unit(benchmark::kMicrosecond);

// The noise reducers at their catalogue defaults: every band and notch active.
void VivizOdadudSlot(benchmark::State& state)
{
    LibrarySlot slot(kVivizOdadud);
    run_slot(state, slot);
}
BENCHMARK(VivizOdadudSlot)->Unit(benchmark::kMicrosecond);

void ZevozOzeduverSlot(benchmark::State& state)
{
    LibrarySlot slot(kZevozOzeduver);
    run_slot(state, slot);
}
BENCHMARK(ZevozOzeduverSlot)->Unit(benchmark::kMicrosecond);
void ColorMeSlot(benchmark::State& state)
{
    LibrarySlot slot(kColorMe);
    run_slot(state, slot);
}
BENCHMARK(ColorMeSlot)->Unit(benchmark::kMicrosecond);

void DiodeClipperSlot(benchmark::State& state)
{
    LibrarySlot slot(kDiodeClipper);
    run_slot(state, slot);
}
BENCHMARK(DiodeClipperSlot)->Unit(benchmark::kMicrosecond);

void DistApfSlot(benchmark::State& state)
{
    LibrarySlot slot(kDistApf);
    run_slot(state, slot);
}
BENCHMARK(DistApfSlot)->Unit(benchmark::kMicrosecond);

void DistoPwmSlot(benchmark::State& state)
{
    LibrarySlot slot(kDistoPwm);
    run_slot(state, slot);
}
BENCHMARK(DistoPwmSlot)->Unit(benchmark::kMicrosecond);

void FlanchoSlot(benchmark::State& state)
{
    LibrarySlot slot(kFlancho);
    run_slot(state, slot);
}
BENCHMARK(FlanchoSlot)->Unit(benchmark::kMicrosecond);

void FreeverbSlot(benchmark::State& state)
{
    LibrarySlot slot(kFreeverb);
    run_slot(state, slot);
}
BENCHMARK(FreeverbSlot)->Unit(benchmark::kMicrosecond);

void FreqShiftSlot(benchmark::State& state)
{
    LibrarySlot slot(kFreqShift);
    slot.set(0, 0.75f);
    run_slot(state, slot);
}
BENCHMARK(FreqShiftSlot)->Unit(benchmark::kMicrosecond);

void SqueezerSlot(benchmark::State& state)
{
    LibrarySlot slot(kSqueezer);
    run_slot(state, slot);
}
BENCHMARK(SqueezerSlot)->Unit(benchmark::kMicrosecond);

// Every voice is Off at the catalogue defaults: voices 0 to 3 ring here.
void HyperCombSlot(benchmark::State& state)
{
    LibrarySlot slot(kHyperComb);
    for (int voice = 0; voice < 4; ++voice)
        slot.set(6 + 5 * voice, 0.5f);
    run_slot(state, slot);
}
BENCHMARK(HyperCombSlot)->Unit(benchmark::kMicrosecond);

void WahSlot(benchmark::State& state)
{
    LibrarySlot slot(int(state.range(0)));
    run_slot(state, slot);
}
BENCHMARK(WahSlot)->Arg(kWah)->Arg(kWah2)->Unit(benchmark::kMicrosecond);

void PitchShiftSlot(benchmark::State& state)
{
    LibrarySlot slot(kPitchShift);
    slot.set(0, 0.75f);
    run_slot(state, slot);
}
BENCHMARK(PitchShiftSlot)->Unit(benchmark::kMicrosecond);

void SpeakerEmuSlot(benchmark::State& state)
{
    LibrarySlot slot(kSpeakerEmu);
    run_slot(state, slot);
}
BENCHMARK(SpeakerEmuSlot)->Unit(benchmark::kMicrosecond);

void Dist3Slot(benchmark::State& state)
{
    LibrarySlot slot(kDist3);
    run_slot(state, slot);
}
BENCHMARK(Dist3Slot)->Unit(benchmark::kMicrosecond);

// Every knob defaults to 0: the 20 Hz input low-pass is opened here.
void Disto2xSlot(benchmark::State& state)
{
    LibrarySlot slot(kDisto2x);
    slot.set(1, 1.0f);
    run_slot(state, slot);
}
BENCHMARK(Disto2xSlot)->Unit(benchmark::kMicrosecond);

} // namespace
