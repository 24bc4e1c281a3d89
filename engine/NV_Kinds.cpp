#include "engine/NV_Kinds.h"

namespace
{

// A kind whose plug-in is not wired yet: its slot passes the audio through.
constexpr NV_KindSpec kNotWired{};
// The same, for a kind that runs its plug-in even at Dry/Wet 0.
constexpr NV_KindSpec kNotWiredAlwaysRuns{nullptr, nullptr, 0, false};

constexpr NV_KindSpec kRows[NV_Kinds::kLastType - NV_Kinds::kFirstType + 1] = {
    kNotWired,             // 60 Color Me
    kNotWired,             // 61 Compex
    kNotWired,             // 62 Delay
    kNotWired,             // 63 Diode Clipper
    kNotWired,             // 64 Dist 3
    kNotWired,             // 65 Dist APF
    kNotWired,             // 66 Disto 2X
    kNotWired,             // 67 Disto PWM
    kNotWired,             // 68 Disto PWM 2
    kNotWired,             // 69 Disto Simple
    kNotWired,             // 70 Dist Tone
    kNotWiredAlwaysRuns,   // 71 Flancho
    kNotWiredAlwaysRuns,   // 72 Freeverb
    kNotWired,             // 73 Frequency Shifter
    kNotWired,             // 74 Harmonic Tremolo
    kNotWiredAlwaysRuns,   // 75 Zuriv Udav (Hypercomb)
    kNotWired,             // 76 Moog LPF
    kNotWired,             // 77 Viviz Odadud
    kNotWired,             // 78 Zevoz Ozeduver
    kNotWired,             // 79 Phaser
    kNotWired,             // 80 Phaser 2
    kNotWired,             // 81 Pitch Shifter
    kNotWired,             // 82 Vevid Edov
    kNotWired,             // 83 Speaker Emulator
    kNotWired,             // 84 Squeezer
    kNotWired,             // 85 Tremolo
    kNotWired,             // 86 Wah
    kNotWired,             // 87 Wah 2
};

}   // namespace

const NV_KindSpec* NV_Kinds::row(int type)
{
    return is_library_type(type) ? &kRows[type - kFirstType] : nullptr;
}

const NV_KindSpec* NV_Kinds::find(int type)
{
    const NV_KindSpec* spec = row(type);
    return spec != nullptr && spec->make_plugin != nullptr ? spec : nullptr;
}
