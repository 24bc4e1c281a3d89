// Every library-effect slot, one 64-sample sub-block at a time as the chain
// runs them, fully faded in, over one host call of 4416 frames, at its
// catalogue defaults except where a row moves a knob to make it work (the
// Moog LPF also in its "ENV" gain mode, which runs no plug-in). Parameters
// are steady, so after the first sub-block no event is sent; rtf is the
// real-time factor.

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

// One row per benchmark: the kind and the knobs moved from their catalogue
// defaults so that it does audible work.
struct KnobSetting
{
    int index;
    float value;
};

struct SlotCase
{
    const char* name;
    int type;
    std::vector<KnobSetting> knobs;
};

const std::vector<SlotCase>& slot_cases()
{
    static const std::vector<SlotCase> cases = {
        {"DistoSimpleSlot", kDistoSimple, {}},
        {"CompexSlot", kCompex, {}},
        {"MoogLpfSlot", kMoogLpf, {}},
        {"MoogLpfSlotEnvMode", kMoogLpf, {{0, 1.0f}}},
        {"HarmTremSlot", kHarmTrem, {}},
        {"PhaserSlot", kPhaser, {}},
        {"Phaser2Slot", kPhaser2, {}},
        // Vevid Edov's default mix is fully dry.
        {"VevidEdovSlot", kVevidEdov, {{3, 0.5f}}},
        {"TremoloSlot", kTremolo, {}},
        {"DelaySlot", kDelay, {}},
        {"DistoPwm2Slot", kDistoPwm2, {}},
        {"DistToneSlot", kDistTone, {}},
        // The noise reducers at their defaults: every band and notch active.
        {"VivizOdadudSlot", kVivizOdadud, {}},
        {"ZevozOzeduverSlot", kZevozOzeduver, {}},
        {"ColorMeSlot", kColorMe, {}},
        {"DiodeClipperSlot", kDiodeClipper, {}},
        {"DistApfSlot", kDistApf, {}},
        {"DistoPwmSlot", kDistoPwm, {}},
        {"FlanchoSlot", kFlancho, {}},
        {"FreeverbSlot", kFreeverb, {}},
        {"FreqShiftSlot", kFreqShift, {{0, 0.75f}}},
        {"SqueezerSlot", kSqueezer, {}},
        // Every voice is Off at the defaults: voices 0 to 3 ring here.
        {"HyperCombSlot", kHyperComb, {{6, 0.5f}, {11, 0.5f}, {16, 0.5f}, {21, 0.5f}}},
        {"WahSlot", kWah, {}},
        {"Wah2Slot", kWah2, {}},
        {"PitchShiftSlot", kPitchShift, {{0, 0.75f}}},
        {"SpeakerEmuSlot", kSpeakerEmu, {}},
        {"Dist3Slot", kDist3, {}},
        // Every knob defaults to 0: the 20 Hz input low-pass is opened here.
        {"Disto2xSlot", kDisto2x, {{1, 1.0f}}},
    };
    return cases;
}

const bool registered = [] {
    for (const SlotCase& c : slot_cases())
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
            LibrarySlot slot(c.type);
            for (const KnobSetting& k : c.knobs)
                slot.set(k.index, k.value);
            run_slot(state, slot);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
