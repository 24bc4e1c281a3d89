// The effect kinds of the catalogue, one table of parameter rows per kind.
#include "engine/FX_Catalogue.h"

#include <cstddef>

namespace
{
using Param = FX_Catalogue::Param;
using Kind = FX_Catalogue::Kind;

// Shorthands for the rows below; KEPT is -1, which init_param reads as leaving the shape
// generator's own setting unchanged.
constexpr int32_t KNOB = FX_Catalogue::kKnob;
constexpr int32_t CENTRED = FX_Catalogue::kCentredKnob;
// Every On row uses SWITCH with default 1.0, unit 11 and column 0, so its knob centre is 0.1166.
constexpr int32_t SWITCH = FX_Catalogue::kSwitch;
constexpr int32_t KEPT = FX_Catalogue::kKept;

// ONE places a knob at y 0.075 with height 0.85; UP, LOW and MID use y 0, 0.5 and 0.25 with height
// 0.5.
constexpr FX_Catalogue::Row ONE = FX_Catalogue::Row::single;
constexpr FX_Catalogue::Row UP = FX_Catalogue::Row::upper;
constexpr FX_Catalogue::Row LOW = FX_Catalogue::Row::lower;
constexpr FX_Catalogue::Row MID = FX_Catalogue::Row::centred;

// n is taken from the array, so param_count always equals the number of rows in the table passed.
template <size_t n>
constexpr Kind make_kind(const char* display_name, int32_t columns, const Param (&params)[n])
{
    // A table's row order is its parameter index, independent of column order: in kDelay below,
    // Dry/Wet is index 2 yet sits in column 10, and On is index 5 in column 0.
    return Kind{ display_name, columns, params, (int32_t) n };
}

// Rows: name, default, unit, display mode, column, row.

constexpr Param kDelay[] = {
    { "Time", 0.1f, 0, KNOB, 2, ONE },
    { "Feedback", 0.2f, 7, KNOB, 3, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "Send", 1.0f, 14, KNOB, 5, ONE },
    { "L/R", 0.5f, 10, CENTRED, 6, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Filter: six parameters, Dry/Wet index 4, On index 5; L/R shows as a centred knob starting at
// 0.5.
constexpr Param kFilter[] = {
    { "Cutoff", 0.8f, 19, KNOB, 2, ONE },
    { "Resonance", 0.4f, 7, KNOB, 3, ONE },
    { "Type", 0.0f, 7, KNOB, 4, ONE },
    { "L/R", 0.5f, 10, CENTRED, 5, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Distortion: five parameters in columns 2 to 4 plus 10 and 0; get_dry_wet_index gives 3 and
// get_on_index 4.
constexpr Param kDistortion[] = {
    { "Gain", 0.2f, 7, KNOB, 2, ONE },
    { "Level", 0.2f, 14, KNOB, 3, ONE },
    { "Color", 0.0f, 7, KNOB, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Flanger/Chorus: Invert is a second switch, starting at 0, in column 4; Dry/Wet index 4, On index
// 5.
constexpr Param kFlangerChorus[] = {
    { "Position", 0.2f, 20, KNOB, 2, ONE },
    { "Feedback", 0.2f, 7, KNOB, 3, ONE },
    { "Invert", 0.0f, 11, SWITCH, 4, ONE },
    { "L/R", 0.5f, 10, CENTRED, 5, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Phaser: five parameters; L/R sits in column 4, so columns 5 to 9 stay empty before Dry/Wet in
// column 10.
constexpr Param kPhaser[] = {
    { "Position", 0.2f, 21, KNOB, 2, ONE },
    { "Feedback", 0.2f, 7, KNOB, 3, ONE },
    { "L/R", 0.5f, 10, CENTRED, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Reverb: four parameters; Dry/Wet starts at 0.3 rather than 1.0 and is index 2, On index 3.
constexpr Param kReverb[] = {
    { "Size", 0.7f, 7, KNOB, 2, ONE },
    { "Color", 0.5f, 7, KNOB, 3, ONE },
    { "Dry/Wet", 0.3f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Volume: "Main D/W" is a switch but does not match the exact name "Dry/Wet", so it gets no
// is_dry_wet flag; the dry/wet index is 3.
constexpr Param kVolume[] = {
    { "Level", 1.0f, 14, KNOB, 2, ONE },
    { "Pan", 0.5f, 10, CENTRED, 3, ONE },
    { "Main D/W", 0.0f, 11, SWITCH, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Ring/Amp Mod: eleven parameters, Dry/Wet index 6 and On index 7 ahead of Scale, Vask and Volume
// (8 to 10). Its KEPT rows leave the display mode as the shape generator has it, though their
// units are still written. Scale sits in column 1, left of the first knob column 2.
constexpr Param kRingMod[] = {
    { "Note", 0.1f, 3, KNOB, 2, ONE },
    { "Pitch", 0.5f, 49, CENTRED, 3, ONE },
    { "OSC", 0.0f, 15, KEPT, 4, ONE },
    { "Noise", 0.0f, 7, KNOB, 5, ONE },
    { "L/R", 0.5f, 10, CENTRED, 6, ONE },
    { "Modulation", 0.0f, 53, KNOB, 7, ONE },
    { "Dry/Wet", 0.3f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
    { "Scale", 0.0f, 50, KEPT, 1, ONE },
    { "Vask", 0.0f, 7, KEPT, 8, ONE },
    { "Volume", 1.0f, 14, KEPT, 9, ONE },
};

// Bit/Samplerate: WS keeps its display mode; Dry/Wet starts at 0.1 and is index 4, On index 5.
constexpr Param kBitSamplerate[] = {
    { "Bit", 0.5f, 7, KNOB, 2, ONE },
    { "Sample", 0.5f, 7, KNOB, 3, ONE },
    { "WS", 0.0f, 17, KEPT, 4, ONE },
    { "Level", 0.1f, 14, KNOB, 5, ONE },
    { "Dry/Wet", 0.1f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// OldFilter: like Filter in names and layout, but Type keeps its display mode and carries unit 18
// instead of 7.
constexpr Param kOldFilter[] = {
    { "Cutoff", 0.8f, 19, KNOB, 2, ONE },
    { "Reso", 0.4f, 7, KNOB, 3, ONE },
    { "Type", 0.0f, 18, KEPT, 4, ONE },
    { "L/R", 0.5f, 10, CENTRED, 5, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// MegaVerb: nine parameters in columns 1 to 7 plus 10 and 0; column 1 centres at 0.1166 + 0.078 =
// 0.1946. "L Rnd 1" and "R_Rnd 1" are matched and labelled exactly as spelt.
constexpr Param kMegaVerb[] = {
    { "Size", 0.5f, 7, KNOB, 1, ONE },
    { "Send", 1.0f, 7, KNOB, 2, ONE },
    { "Color", 0.5f, 7, KNOB, 3, ONE },
    { "L Rnd 1", 0.5f, 7, KNOB, 4, ONE },
    { "L Rnd 2", 0.5f, 7, KNOB, 5, ONE },
    { "R_Rnd 1", 0.5f, 7, KNOB, 6, ONE },
    { "R_Rnd 2", 0.5f, 7, KNOB, 7, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Vask: the same rows as Ring/Amp Mod with Trigs in place of Modulation, but reordered so Dry/Wet
// is index 9 and On index 10; Volume, index 8, sits in column 1.
constexpr Param kVask[] = {
    { "Note", 0.1f, 3, KNOB, 2, ONE },
    { "Pitch", 0.5f, 49, CENTRED, 3, ONE },
    { "OSC", 0.0f, 15, KEPT, 4, ONE },
    { "Noise", 0.0f, 7, KNOB, 5, ONE },
    { "L/R", 0.5f, 10, CENTRED, 6, ONE },
    { "Trigs", 0.0f, 57, KNOB, 7, ONE },
    { "Scale", 0.0f, 50, KEPT, 8, ONE },
    { "Vask", 0.0f, 7, KEPT, 9, ONE },
    { "Volume", 1.0f, 14, KEPT, 1, ONE },
    { "Dry/Wet", 0.3f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// The free ids' placeholder: mode, unit and display mode stay the shape generator's.
constexpr Param kEmpty[] = {
    { "NA", 0.0f, KEPT, KEPT, 2, ONE },
};

// Color Me: 18 columns, so column_w = 0.78 / 18 ≈ 0.0433; Morph in column 1 centres at about
// 0.1599 with x ≈ 0.1383. Dry/Wet is index 14 in column 18, On index 15.
constexpr Param kColorMe[] = {
    { "Morph", 0.0f, 7, KNOB, 1, ONE },
    { "Reso", 0.7f, 7, KNOB, 2, ONE },
    { "Q", 0.7f, 7, KNOB, 3, ONE },
    { "Transp", 0.5f, 13, CENTRED, 4, ONE },
    { "N.Form", 0.0f, 22, KNOB, 5, ONE },
    { "N.Wow", 1.0f, 7, KNOB, 6, ONE },
    { "Type 1", 0.0f, 23, KNOB, 7, ONE },
    { "Set 1", 0.0f, 24, KNOB, 8, ONE },
    { "Type 2", 0.2f, 23, KNOB, 9, ONE },
    { "Set 2", 0.0f, 24, KNOB, 10, ONE },
    { "Type 3", 0.4f, 23, KNOB, 11, ONE },
    { "Set 3", 0.0f, 24, KNOB, 12, ONE },
    { "Type 4", 0.6f, 23, KNOB, 13, ONE },
    { "Set 4", 0.0f, 24, KNOB, 14, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 18, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Compex: knobs in columns 1 to 7, then Dry/Wet in 10; Dry/Wet index 7, On index 8.
constexpr Param kCompex[] = {
    { "Ratio H", 0.5f, 7, KNOB, 1, ONE },
    { "Ratio L", 0.5f, 7, KNOB, 2, ONE },
    { "Knee", 0.5f, 7, KNOB, 3, ONE },
    { "Attack", 0.25f, 7, KNOB, 4, ONE },
    { "Release", 0.25f, 7, KNOB, 5, ONE },
    { "Gain", 0.5f, 7, KNOB, 6, ONE },
    { "Knee Shape", 0.25f, 7, KNOB, 7, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Norvale Delay: 13 columns of 0.06 each; L Time in column 3 centres at 0.2966 with x 0.2666.
// Dry/Wet index 10, On index 11.
constexpr Param kNorvaleDelay[] = {
    { "In", 0.67f, 7, KNOB, 1, ONE },
    { "Out", 0.67f, 7, KNOB, 2, ONE },
    { "L Time", 0.5f, 7, KNOB, 3, ONE },
    { "L Feedback", 0.5f, 7, KNOB, 4, ONE },
    { "L Filter", 0.5f, 7, CENTRED, 5, ONE },
    { "Link", 1.0f, 7, KNOB, 6, ONE },
    { "R Time", 0.5f, 7, KNOB, 7, ONE },
    { "R Feedback", 0.5f, 7, KNOB, 8, ONE },
    { "R Filter", 0.0f, 7, KNOB, 9, ONE },
    { "X Fdbk", 0.0f, 7, KNOB, 10, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 13, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Diode Clipper: six parameters, Cutoff starting at 1.0; Dry/Wet index 4, On index 5.
constexpr Param kDiodeClipper[] = {
    { "Gain", 0.2f, 7, KNOB, 2, ONE },
    { "Cutoff", 1.0f, 7, KNOB, 3, ONE },
    { "Shape", 0.0f, 7, KNOB, 4, ONE },
    { "Pre Clip", 0.0f, 7, KNOB, 5, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

constexpr Param kDist3[] = {
    { "HPF Pre", 0.0f, 7, KNOB, 2, UP },
    { "Gain", 0.1f, 7, KNOB, 2, LOW },
    { "SRL Pre", 1.0f, 7, KNOB, 4, UP },
    { "Class", 0.0f, 7, KNOB, 4, LOW },
    { "Bias S", 0.5f, 7, KNOB, 6, UP },
    { "Bias D", 0.5f, 7, KNOB, 6, LOW },
    { "Bias LPF", 0.5f, 7, KNOB, 8, UP },
    { "Bias Src", 0.0f, 7, KNOB, 8, LOW },
    { "Type", 0.0f, 7, KNOB, 10, UP },
    { "SRL Post", 0.0f, 7, KNOB, 10, LOW },
    { "PSUOvrl", 0.0f, 7, KNOB, 12, UP },
    { "PSULoad", 0.0f, 7, KNOB, 12, LOW },
    { "PSUFreq", 0.0f, 7, KNOB, 14, UP },
    { "LPF Post", 1.0f, 7, KNOB, 14, LOW },
    { "Dry/Wet", 1.0f, 12, KNOB, 16, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Dist APF: five parameters; Dry/Wet index 3, On index 4.
constexpr Param kDistApf[] = {
    { "Gain", 0.1f, 7, KNOB, 2, ONE },
    { "Slewrate", 0.0f, 19, KNOB, 3, ONE },
    { "OverSmp", 0.0f, 7, KNOB, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Disto 2X: 26 columns of 0.03; pairs fill even columns 2 to 18, so columns 20 to 24 are empty
// before Dry/Wet in 26. Rows pair by position, not by name: S1 LPF Post sits above S2 HPF Pre.
// Density, column 18 upper, centres at 0.6566 with x ≈ 0.6337. Dry/Wet index 18, On 19.
constexpr Param kDisto2x[] = {
    { "X-Over", 0.0f, 7, KNOB, 2, UP },
    { "Pre LPF", 0.0f, 7, KNOB, 2, LOW },
    { "Dyn.Att.", 0.0f, 7, KNOB, 4, UP },
    { "Dyn.Rel.", 0.0f, 7, KNOB, 4, LOW },
    { "S1 HPF Pre", 0.0f, 7, KNOB, 6, UP },
    { "S1 Bias", 0.0f, 7, KNOB, 6, LOW },
    { "S1 Type", 0.0f, 7, KNOB, 8, UP },
    { "S1 Gain", 0.0f, 7, KNOB, 8, LOW },
    { "S1 LPF Post", 0.0f, 7, KNOB, 10, UP },
    { "S2 HPF Pre", 0.0f, 7, KNOB, 10, LOW },
    { "S2 Bias", 0.0f, 7, KNOB, 12, UP },
    { "S2 Type", 0.0f, 7, KNOB, 12, LOW },
    { "S2 Gain", 0.0f, 7, KNOB, 14, UP },
    { "S2 LPF Post", 0.0f, 7, KNOB, 14, LOW },
    { "S12 Mix", 0.0f, 7, KNOB, 16, UP },
    { "LB Mix", 0.0f, 7, KNOB, 16, LOW },
    { "Density", 0.0f, 7, KNOB, 18, UP },
    { "Thresh", 0.0f, 7, KNOB, 18, LOW },
    { "Dry/Wet", 1.0f, 12, KNOB, 26, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Disto PWM: three parameters, so PW is index 0, Dry/Wet 1 and On 2.
constexpr Param kDistoPwm[] = {
    { "PW", 0.0f, 7, KNOB, 2, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Disto PWM 2: five parameters; Dry/Wet index 3, On index 4.
constexpr Param kDistoPwm2[] = {
    { "Pulse", 0.0f, 7, KNOB, 2, ONE },
    { "Lvl", 0.0f, 7, KNOB, 3, ONE },
    { "PF", 0.0f, 7, KNOB, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Disto Simple: Gain starts at 0.15; Dry/Wet index 3, On index 4.
constexpr Param kDistoSimple[] = {
    { "Gain", 0.15f, 7, KNOB, 2, ONE },
    { "HPF Freq", 0.0f, 7, KNOB, 3, ONE },
    { "Bias", 0.0f, 7, KNOB, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Dist Tone: Mid is a centred knob starting at 0.5; Dry/Wet index 3, On index 4.
constexpr Param kDistTone[] = {
    { "Tone", 0.0f, 7, KNOB, 2, ONE },
    { "Mid", 0.5f, 7, CENTRED, 3, ONE },
    { "Center", 0.0f, 7, KNOB, 4, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Flancho: 15 columns of 0.052; Fdbk, column 4, centres at 0.3246 with x 0.2986. Mix is its own
// knob; only the row named Dry/Wet, index 11, gets the dry/wet flag. On is index 12.
constexpr Param kFlancho[] = {
    { "Speed", 0.0f, 7, KNOB, 1, ONE },
    { "Depth", 0.0f, 7, KNOB, 2, ONE },
    { "Delay", 0.3f, 7, KNOB, 3, ONE },
    { "Fdbk", 0.7f, 7, CENTRED, 4, ONE },
    { "WF Type", 0.0f, 7, KNOB, 5, ONE },
    { "WF Shape", 0.5f, 7, CENTRED, 6, ONE },
    { "Nbr.Voices", 0.5f, 7, KNOB, 7, ONE },
    { "Phase Set", 0.0f, 7, KNOB, 8, ONE },
    { "Mix", 0.5f, 7, KNOB, 9, ONE },
    { "Negative", 0.0f, 7, KNOB, 10, ONE },
    { "OverSmpl", 0.0f, 7, KNOB, 11, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 15, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Freeverb: 11 columns of about 0.0709; Room Size in column 1 centres near 0.1875. Wet and Dry are
// separate knobs besides Dry/Wet, index 8; On is index 9.
constexpr Param kFreeverb[] = {
    { "Room Size", 0.8f, 7, KNOB, 1, ONE },
    { "Damp", 0.0f, 7, KNOB, 2, ONE },
    { "Wet", 0.8f, 7, KNOB, 3, ONE },
    { "Dry", 1.0f, 7, KNOB, 4, ONE },
    { "Width", 0.5f, 7, KNOB, 5, ONE },
    { "Mode", 0.0f, 7, KNOB, 6, ONE },
    { "Low Cut", 0.0f, 7, KNOB, 7, ONE },
    { "High Cut", 1.0f, 7, KNOB, 8, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 11, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Frequency Shifter: three parameters; Frequency is centred at 0.5, Dry/Wet index 1, On index 2.
constexpr Param kFrequencyShifter[] = {
    { "Frequency", 0.5f, 7, CENTRED, 2, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Harmonic Tremolo: 28 columns of about 0.0279; ten pairs fill even columns 2 to 20. Var 2, column
// 20 upper, centres near 0.6737 with x ≈ 0.6508. Dry/Wet index 20, On 21.
constexpr Param kHarmTrem[] = {
    { "Speed", 0.0f, 7, KNOB, 2, UP },
    { "Amount", 0.0f, 7, KNOB, 2, LOW },
    { "Low", 0.0f, 7, KNOB, 4, UP },
    { "High", 0.0f, 7, KNOB, 4, LOW },
    { "Freq", 0.0f, 7, KNOB, 6, UP },
    { "GSAT", 0.0f, 7, KNOB, 6, LOW },
    { "Bias", 0.0f, 7, KNOB, 8, UP },
    { "Tone", 0.0f, 7, KNOB, 8, LOW },
    { "Stereo", 0.0f, 7, KNOB, 10, UP },
    { "Waveform", 0.0f, 7, KNOB, 10, LOW },
    { "SNH", 0.0f, 7, KNOB, 12, UP },
    { "Smooth", 0.0f, 7, KNOB, 12, LOW },
    { "Chaos", 0.0f, 7, KNOB, 14, UP },
    { "Dist Amt", 0.0f, 7, KNOB, 14, LOW },
    { "Dist Ofs", 0.0f, 7, KNOB, 16, UP },
    { "Sign", 0.0f, 7, KNOB, 16, LOW },
    { "Polarity", 0.0f, 7, KNOB, 18, UP },
    { "Var 1", 0.0f, 7, KNOB, 18, LOW },
    { "Var 2", 0.0f, 7, KNOB, 20, UP },
    { "Phase Set", 0.0f, 7, KNOB, 20, LOW },
    { "Dry/Wet", 1.0f, 12, KNOB, 28, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Zuriv Udav: 28 parameters over 36 columns of about 0.0217; pairs run through even columns 2 to
// 26, and 3_TIME_MULT, column 26 upper, centres near 0.6799. Labels read, for example,
// "0_NOTE:Norvale Zuriv Udav". Dry/Wet index 26, On 27.
constexpr Param kZurivUdav[] = {
    { "Tune", 0.5f, 7, KNOB, 2, UP },
    { "Time", 0.5f, 7, KNOB, 2, LOW },
    { "Volume", 1.0f, 7, KNOB, 4, UP },
    { "Flt.Freq", 0.2f, 7, KNOB, 4, LOW },
    { "Flt.Reso", 0.4f, 7, KNOB, 6, UP },
    { "Flt.Damp", 0.0f, 7, KNOB, 6, LOW },
    { "0_POLARITY", 0.0f, 7, KNOB, 8, UP },
    { "0_NOTE", 0.2f, 7, KNOB, 8, LOW },
    { "0_FINETUNE", 0.0f, 7, KNOB, 10, UP },
    { "0_TIME_MULT", 1.0f, 7, KNOB, 10, LOW },
    { "0_GAIN", 0.5f, 7, KNOB, 12, UP },
    { "1_POLARITY", 0.0f, 7, KNOB, 12, LOW },
    { "1_NOTE", 0.3f, 7, KNOB, 14, UP },
    { "1_FINETUNE", 0.0f, 7, KNOB, 14, LOW },
    { "1_TIME_MULT", 1.0f, 7, KNOB, 16, UP },
    { "1_GAIN", 0.5f, 7, KNOB, 16, LOW },
    { "2_POLARITY", 0.0f, 7, KNOB, 18, UP },
    { "2_NOTE", 0.4f, 7, KNOB, 18, LOW },
    { "2_FINETUNE", 0.0f, 7, KNOB, 20, UP },
    { "2_TIME_MULT", 1.0f, 7, KNOB, 20, LOW },
    { "2_GAIN", 0.5f, 7, KNOB, 22, UP },
    { "3_POLARITY", 0.0f, 7, KNOB, 22, LOW },
    { "3_NOTE", 0.5f, 7, KNOB, 24, UP },
    { "3_FINETUNE", 0.0f, 7, KNOB, 24, LOW },
    { "3_TIME_MULT", 1.0f, 7, KNOB, 26, UP },
    { "3_GAIN", 0.5f, 7, KNOB, 26, LOW },
    { "Dry/Wet", 1.0f, 12, KNOB, 36, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Moog LPF: 14 columns of about 0.0557; Self ENA is a switch in column 8 centred near 0.5623.
// Dry/Wet starts at 0, unlike most kinds, and is index 10; On is index 11.
constexpr Param kMoogLpf[] = {
    { "Mode", 0.0f, 25, KNOB, 1, ONE },
    { "Variant", 0.0f, 7, KNOB, 2, ONE },
    { "Cutoff", 0.8f, 7, KNOB, 3, ONE },
    { "Reso", 0.2f, 7, KNOB, 4, ONE },
    { "GComp", 0.0f, 7, KNOB, 5, ONE },
    { "SideCH ENA", 0.0f, 7, KNOB, 6, ONE },
    { "SideCH AMP", 0.0f, 7, KNOB, 7, ONE },
    { "Self ENA", 0.0f, 7, SWITCH, 8, ONE },
    { "Self AMP", 0.5f, 7, CENTRED, 9, ONE },
    { "Self LPF", 0.0f, 7, KNOB, 10, ONE },
    { "Dry/Wet", 0.0f, 12, KNOB, 14, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Viviz Odadud: eight band levels in columns 2 to 9, all starting at 0.7, after Level in column 1;
// Dry/Wet index 9 in column 13, On index 10.
constexpr Param kVivizOdadud[] = {
    { "Level", 0.5f, 7, KNOB, 1, ONE },
    { "B1 Level", 0.7f, 7, KNOB, 2, ONE },
    { "B2 Level", 0.7f, 7, KNOB, 3, ONE },
    { "B3 Level", 0.7f, 7, KNOB, 4, ONE },
    { "B4 Level", 0.7f, 7, KNOB, 5, ONE },
    { "B5 Level", 0.7f, 7, KNOB, 6, ONE },
    { "B6 Level", 0.7f, 7, KNOB, 7, ONE },
    { "B7 Level", 0.7f, 7, KNOB, 8, ONE },
    { "B8 Level", 0.7f, 7, KNOB, 9, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 13, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Zevoz Ozeduver: 27 parameters; the pairs run through column 24 and B8 Lvl stands alone in column
// 26 upper, leaving the lower slot there empty. B1 to B8 Freq start at 0.1 to 0.8. Dry/Wet index
// 25, On 26.
constexpr Param kZevozOzeduver[] = {
    { "Level", 0.0f, 7, KNOB, 2, UP },
    { "B1 Freq", 0.1f, 7, KNOB, 2, LOW },
    { "B1 Q", 0.2f, 7, KNOB, 4, UP },
    { "B1 Lvl", 0.5f, 7, KNOB, 4, LOW },
    { "B2 Freq", 0.2f, 7, KNOB, 6, UP },
    { "B2 Q", 0.2f, 7, KNOB, 6, LOW },
    { "B2 Lvl", 0.5f, 7, KNOB, 8, UP },
    { "B3 Freq", 0.3f, 7, KNOB, 8, LOW },
    { "B3 Q", 0.2f, 7, KNOB, 10, UP },
    { "B3 Lvl", 0.5f, 7, KNOB, 10, LOW },
    { "B4 Freq", 0.4f, 7, KNOB, 12, UP },
    { "B4 Q", 0.2f, 7, KNOB, 12, LOW },
    { "B4 Lvl", 0.5f, 7, KNOB, 14, UP },
    { "B5 Freq", 0.5f, 7, KNOB, 14, LOW },
    { "B5 Q", 0.2f, 7, KNOB, 16, UP },
    { "B5 Lvl", 0.5f, 7, KNOB, 16, LOW },
    { "B6 Freq", 0.6f, 7, KNOB, 18, UP },
    { "B6 Q", 0.2f, 7, KNOB, 18, LOW },
    { "B6 Lvl", 0.5f, 7, KNOB, 20, UP },
    { "B7 Freq", 0.7f, 7, KNOB, 20, LOW },
    { "B7 Q", 0.2f, 7, KNOB, 22, UP },
    { "B7 Lvl", 0.5f, 7, KNOB, 22, LOW },
    { "B8 Freq", 0.8f, 7, KNOB, 24, UP },
    { "B8 Q", 0.2f, 7, KNOB, 24, LOW },
    { "B8 Lvl", 0.5f, 7, KNOB, 26, UP },
    { "Dry/Wet", 1.0f, 12, KNOB, 36, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Norvale Phaser: 23 columns of about 0.0339; pairs fill columns 2 to 14 and AP Coef stands alone
// in column 16 upper, centred near 0.6592. Dry/Wet index 15, On 16.
constexpr Param kNorvalePhaser[] = {
    { "Speed", 0.0f, 7, KNOB, 2, UP },
    { "Depth", 0.5f, 7, KNOB, 2, LOW },
    { "Fdbk Level", 0.5f, 7, KNOB, 4, UP },
    { "Fdbk Color", 0.5f, 7, KNOB, 4, LOW },
    { "Phase Mix", 0.5f, 7, KNOB, 6, UP },
    { "Manual", 0.5f, 7, CENTRED, 6, LOW },
    { "Phase Set", 0.0f, 7, KNOB, 8, UP },
    { "Hold", 0.0f, 7, KNOB, 8, LOW },
    { "BPF Cutoff", 0.0f, 7, KNOB, 10, UP },
    { "BPF Q", 0.0f, 7, KNOB, 10, LOW },
    { "Dir", 0.0f, 7, KNOB, 12, UP },
    { "OP Mono", 0.0f, 7, KNOB, 12, LOW },
    { "OP Stereo", 0.0f, 7, KNOB, 14, UP },
    { "AP Delay", 0.0f, 7, KNOB, 14, LOW },
    { "AP Coef", 0.0f, 7, KNOB, 16, UP },
    { "Dry/Wet", 1.0f, 12, KNOB, 23, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Phaser 2: nine pairs in columns 2 to 18; Phase Set is a centred knob starting at 0.5. Dry/Wet
// index 18, On 19.
constexpr Param kNorvalePhaser2[] = {
    { "Speed", 0.0f, 7, KNOB, 2, UP },
    { "Mix", 0.5f, 7, KNOB, 2, LOW },
    { "Feedback", 0.0f, 7, KNOB, 4, UP },
    { "Nbr.Stages", 0.2f, 7, KNOB, 4, LOW },
    { "Freq.Min", 0.6f, 7, KNOB, 6, UP },
    { "Freq.Max", 0.4f, 7, KNOB, 6, LOW },
    { "Fdbk Pos", 0.0f, 7, KNOB, 8, UP },
    { "Waveform", 0.0f, 7, KNOB, 8, LOW },
    { "SNH", 0.0f, 7, KNOB, 10, UP },
    { "Smooth", 0.0f, 7, KNOB, 10, LOW },
    { "Chaos", 0.0f, 7, KNOB, 12, UP },
    { "PH Dist Amt", 0.0f, 7, KNOB, 12, LOW },
    { "PH Dist Ofs", 0.0f, 7, KNOB, 14, UP },
    { "Sign", 0.0f, 7, KNOB, 14, LOW },
    { "Polarity", 0.0f, 7, KNOB, 16, UP },
    { "Var 1", 0.0f, 7, KNOB, 16, LOW },
    { "Var 2", 0.0f, 7, KNOB, 18, UP },
    { "Phase Set", 0.5f, 7, CENTRED, 18, LOW },
    { "Dry/Wet", 1.0f, 12, KNOB, 26, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Pitch Shifter: Pitch is centred at 0.5; Dry/Wet index 2, On index 3.
constexpr Param kPitchShifter[] = {
    { "Pitch", 0.5f, 7, CENTRED, 2, ONE },
    { "Win.Dur", 0.0f, 7, KNOB, 3, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Vevid Edov: 27 columns of about 0.0289; nine pairs, then Phase Set alone in column 20 upper,
// centred near 0.6944. Dry/Wet index 19, On 20.
constexpr Param kVevidEdov[] = {
    { "Speed", 0.0f, 7, KNOB, 2, UP },
    { "Width", 0.0f, 7, KNOB, 2, LOW },
    { "Deph", 0.0f, 7, KNOB, 4, UP },
    { "Mix", 0.0f, 7, KNOB, 4, LOW },
    { "Feedback", 0.0f, 7, KNOB, 6, UP },
    { "STDIF", 0.0f, 7, KNOB, 6, LOW },
    { "Ch.Cross", 0.0f, 7, KNOB, 8, UP },
    { "Pan", 0.0f, 7, KNOB, 8, LOW },
    { "Waveform", 0.0f, 7, KNOB, 10, UP },
    { "SNH", 0.0f, 7, KNOB, 10, LOW },
    { "Smooth", 0.0f, 7, KNOB, 12, UP },
    { "Chaos", 0.0f, 7, KNOB, 12, LOW },
    { "Dist.Amt", 0.0f, 7, KNOB, 14, UP },
    { "Dist.Ofs", 0.0f, 7, KNOB, 14, LOW },
    { "Sign", 0.0f, 7, KNOB, 16, UP },
    { "Polarity", 0.0f, 7, KNOB, 16, LOW },
    { "Var 1", 0.0f, 7, KNOB, 18, UP },
    { "Var 2", 0.0f, 7, KNOB, 18, LOW },
    { "Phase Set", 0.0f, 7, KNOB, 20, UP },
    { "Dry/Wet", 1.0f, 12, KNOB, 27, MID },
    { "On", 1.0f, 11, SWITCH, 0, MID },
};

// Speaker Emulator: seven knobs in columns 1 to 7, all starting at 0; Dry/Wet index 7 in column
// 11, On index 8.
constexpr Param kSpeakerEmu[] = {
    { "Type", 0.0f, 7, KNOB, 1, ONE },
    { "Mid Lvl", 0.0f, 7, KNOB, 2, ONE },
    { "Mid Freq", 0.0f, 7, KNOB, 3, ONE },
    { "Treble Lvl", 0.0f, 7, KNOB, 4, ONE },
    { "Treble Freq", 0.0f, 7, KNOB, 5, ONE },
    { "Comb Level", 0.0f, 7, KNOB, 6, ONE },
    { "Channels", 0.0f, 7, KNOB, 7, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 11, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Squeezer: seven parameters; Dry/Wet index 5, On index 6.
constexpr Param kSqueezer[] = {
    { "Freq", 0.7f, 7, KNOB, 2, ONE },
    { "Reso", 0.5f, 7, KNOB, 3, ONE },
    { "Color", 0.0f, 7, KNOB, 4, ONE },
    { "Drive", 0.5f, 7, KNOB, 5, ONE },
    { "Type", 0.5f, 7, KNOB, 6, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Tremolo: Bias is centred at 0.5; Dry/Wet index 5, On index 6.
constexpr Param kTremolo[] = {
    { "Freq", 0.5f, 7, KNOB, 2, ONE },
    { "Amount", 1.0f, 7, KNOB, 3, ONE },
    { "WF", 0.0f, 7, KNOB, 4, ONE },
    { "GSAT", 0.0f, 7, KNOB, 5, ONE },
    { "Bias", 0.5f, 7, CENTRED, 6, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Wah: four parameters; Dry/Wet index 2, On index 3.
constexpr Param kWah[] = {
    { "Freq", 0.0f, 7, KNOB, 2, ONE },
    { "Q", 0.4f, 7, KNOB, 3, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// Wah 2: the same layout as Wah, with Pos and Type in columns 2 and 3.
constexpr Param kWah2[] = {
    { "Pos", 0.5f, 7, KNOB, 2, ONE },
    { "Type", 0.0f, 7, KNOB, 3, ONE },
    { "Dry/Wet", 1.0f, 12, KNOB, 10, ONE },
    { "On", 1.0f, 11, SWITCH, 0, ONE },
};

// One entry reused for all 48 free ids. Its single "NA" row has both unit and display mode KEPT,
// so get_param_unit gives 0 and init_param leaves mode, unit and display mode alone;
// find_param_named skips these ids, so there is no On or Dry/Wet flag. Its knob lands in column 2
// of 10 (x 0.2336, y 0.075, w 0.078, h 0.85), and its label reads "NA:--".
constexpr Kind kFree = make_kind("--", 10, kEmpty);

}   // namespace

// One entry per id in id order, exactly kTypeCount of them, since get_kind indexes this array by
// type directly; moving a line changes which kind each id maps to. The display names feed
// _GET_FX_NAME and every parameter label.
const FX_Catalogue::Kind FX_Catalogue::kinds[FX_Catalogue::kTypeCount] = {
    make_kind("Delay", 10, kDelay),                                 // 0
    make_kind("Filter", 10, kFilter),                               // 1
    make_kind("Distortion", 10, kDistortion),                       // 2
    make_kind("Flanger/Chorus", 10, kFlangerChorus),                // 3
    make_kind("Phaser", 10, kPhaser),                               // 4
    make_kind("Reverb", 10, kReverb),                               // 5
    make_kind("Volume", 10, kVolume),                               // 6
    make_kind("Ring/Amp Mod", 10, kRingMod),                        // 7
    make_kind("Bit/Samplerate", 10, kBitSamplerate),                // 8
    make_kind("OldFilter", 10, kOldFilter),                         // 9
    make_kind("MegaVerb", 10, kMegaVerb),                           // 10
    make_kind("Vask", 10, kVask),                                   // 11
    kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree,         // 12..19
    kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree,         // 20..27
    kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree,         // 28..35
    kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree,         // 36..43
    kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree,         // 44..51
    kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree,         // 52..59
    make_kind("Norvale Color Me", 18, kColorMe),                    // 60
    make_kind("Norvale Compex", 10, kCompex),                       // 61
    make_kind("Norvale Delay", 13, kNorvaleDelay),                  // 62
    make_kind("Norvale Diode Clipper", 10, kDiodeClipper),          // 63
    make_kind("Norvale Dist 3", 16, kDist3),                        // 64
    make_kind("Norvale Dist APF", 10, kDistApf),                    // 65
    make_kind("Norvale Disto 2X", 26, kDisto2x),                    // 66
    make_kind("Norvale Disto PWM", 10, kDistoPwm),                  // 67
    make_kind("Norvale Disto PWM 2", 10, kDistoPwm2),               // 68
    make_kind("Norvale Disto Simple", 10, kDistoSimple),            // 69
    make_kind("Norvale Dist Tone", 10, kDistTone),                  // 70
    make_kind("Norvale Flancho", 15, kFlancho),                     // 71
    make_kind("Norvale Freeverb", 11, kFreeverb),                   // 72
    make_kind("Norvale Frequency Shifter", 10, kFrequencyShifter),  // 73
    make_kind("Norvale Harmonic Tremolo", 28, kHarmTrem),           // 74
    make_kind("Norvale Zuriv Udav", 36, kZurivUdav),                // 75
    make_kind("Norvale Moog LPF", 14, kMoogLpf),                    // 76
    make_kind("Norvale Viviz Odadud", 13, kVivizOdadud),            // 77
    make_kind("Norvale Zevoz Ozeduver", 36, kZevozOzeduver),        // 78
    make_kind("Norvale Phaser", 23, kNorvalePhaser),                // 79
    make_kind("Norvale Phaser 2", 26, kNorvalePhaser2),             // 80
    make_kind("Norvale Pitch Shifter", 10, kPitchShifter),          // 81
    make_kind("Norvale Vevid Edov", 27, kVevidEdov),                // 82
    make_kind("Norvale Speaker Emulator", 11, kSpeakerEmu),         // 83
    make_kind("Norvale Squeezer", 10, kSqueezer),                   // 84
    make_kind("Norvale Tremolo", 10, kTremolo),                     // 85
    make_kind("Norvale Wah", 10, kWah),                             // 86
    make_kind("Norvale Wah 2", 10, kWah2),                          // 87
};
