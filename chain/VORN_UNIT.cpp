/*
 * Turns a unit code and a normalised value into display text. UNIT_get_LABEL switches on the code.
 * It picks a name from one of the constant tables by the shared step rule, prints a bipolar
 * offset, appends a fixed word, or passes the value to a formatter from VORN_UNIT_FORMAT.
 * UNIT_rate_unit_for_sync picks the unit code a rate knob is shown with, from its sync type.
 * Nothing here keeps state.
 */
#include "chain/VORN_UNIT.h"

#include "chain/VORN_UNIT_FORMAT.h"
#include "engine/scale_modes.h"

#include <iterator>

namespace
{
// The 25 cycle lengths of bar sync, 4 bars down to 1/16 bar.
constexpr const char* kBarRates[] = {
    "4 Bars", "3 Bars", "2.5 Bars", "2 Bars", "1.667 Bar", "1.5 Bar", "1.333 Bar", "1 Bar", "3/4 Bar",
    "2/3 Bar", "1/2 Bar", "1/3 Bar", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th",
    "12th", "13th", "14th", "15th", "16th",
};

// Ten sync types, as many as kRateUnits has entries, so every sync type named here has a rate
// unit.
constexpr const char* kSyncTypes[] = {
    "---", "Sec", "Bar", "Hz", "Note", "Futur1", "Futur2", "Futur3", "Futur4", "Futur5",
};

// 48 names spread evenly over the knob by the step rule, each taking about 1/47 of its travel.
constexpr const char* kOperations[] = {
    "Thru", "+", "+05", "-", "-05", "Mult", "MultBi", "MultTop", "Min", "Max",
    "Input", "InLvl", "SubIn", "SubLvl", "CrossFade", "CrFdSqr", "DryWet", "Noise", "Mult100", "Mult10",
    "Derive", "RETIME", "Invert", "PLAYSTOP", "Div16", "Futur08", "Futur09", "Futur10", "Futur11", "Futur12",
    "Futur13", "Futur14", "Futur15", "Futur16", "Futur17", "Futur18", "Futur19", "Futur20", "Futur21", "Futur22",
    "Futur23", "Futur24", "Futur25", "Futur26", "Futur27", "Futur28", "Futur29", "Futur30",
};

constexpr const char* kWaveforms[] = {
    "Sine 1", "Sine 2", "Sine 3", "Triangle 1", "Triangle 2", "Triangle 3",
    "FM 1", "FM 2", "FM 3", "FM 4", "FM 5", "FM 6", "FM 7", "FM 8", "FM 9",
    "Log 1", "Log 2", "Log 3", "Ellipse 1", "Ellipse 2", "Ellipse 3",
    "Saw 1", "Saw 2", "Saw 3", "Saw MiMo", "Saw Ar26", "Saw Jup8", "Saw Pro5",
    "Square 1", "Square 2", "Square 3", "Square MiMo", "Square Ar26", "Square Jup8", "Square Pro5",
    "Pulse 1", "Pulse 2", "Pulse 3", "Pulse 4",
};

// Index 0 is off; 1..16 read "WS 1".."WS 16".
constexpr int kWaveshaperCount = 16;

constexpr const char* kBends[] = {
    "BEND OFF", "BEND 1", "BEND 2", "BEND 3", "BEND 4", "BEND 5", "BEND 6", "BEND 7", "BEND 8",
};

// Index 0 is off, 1..36 name the rows of scale_modes, the last rounds to
// every semitone.
constexpr const char* kScales[] = {
    "Off", "Octave", "I-V", "I-IV", "I-IV-V", "Tetra.", "Tetra.m", "Trit.",
    "Pent.1", "Pent.2", "Pent.3", "Pent.4", "Pent.5", "Miyako", "Iwato", "Hiraj", "Insen",
    "Whole", "Blues", "Enigma", "Persian", "Ionian", "Dorian", "Phryg", "Lydian", "Mixol", "Aeol", "Locr",
    "Harm m", "Melo m", "Phryg 6", "Lydi A", "Lydi D", "Mixo b6", "Locr 2", "Alt m", "Harm M", "Chromat",
};
// Ties the table length to kScaleModeRows + 1 at compile time, so the scale rows and their names
// cannot drift apart unnoticed.
static_assert(std::size(kScales) == kScaleModeRows + 1, "one name per scale row, plus chromatic");

constexpr const char* kOnOff[] = {"OFF", "ON"};

constexpr const char* kRingModes[] = {"OFF", "RING", "RING-12", "VASK", "VASK-12", "OSC", "OSC-12"};

constexpr const char* kFirstPatterns[] = {
    "OFF", "Draugr", "Abol", "Eiger", "Khomsa", "Riosar", "Toge", "Iolaus", "Koyopa", "Morvela",
    "Aegir", "Maepi", "Saffar", "Dagon", "Orbitar", "Chura", "Wadiru", "Iztok", "Isagel", "Ugari",
    "Sazum", "Samh", "Dopere", "Ramajay", "Pegasi", "Thestia", "Hairu", "Bagan", "Arkas", "Kereru",
    "Tandrio", "Albmi", "Perwana", "Amateru",
};

// No off entry: index 0 is a name.
constexpr const char* kSecondPatterns[] = {
    "Phobetor", "Arber", "Naqa", "Isli", "Vytis", "Drukyu", "Yaga", "Jebus", "Guarani", "Kavian",
    "Bendida", "Awasis", "Hiisi", "Melqui", "Hamarik", "Asye", "Veles", "Onasil", "Cuptor", "Inayel",
    "Eyek", "Xolotl", "Magor", "Neri", "Lete", "Haik", "Sullun", "Pirx", "Viria", "Teber",
};

constexpr const char* kGrids[] = {
    "Off", "2", "3", "4", "6", "8", "12", "16", "24", "32", "48", "64", "Grid X", "Points",
};

// Sync type 0 (free) shows percent; 1 seconds, 2 bars, 3 hertz, 4 notes.
constexpr int kRateUnits[] = {7, 0, 1, 2, 3, 7, 7, 7, 7, 7};

// Count comes from the array type, so a table's length always matches its entries. With kOnOff,
// for example, the step rule over 2 labels gives "OFF" below 0.5 and "ON" from 0.5 up.
template <size_t Count>
void append_label(juce::String& text, const char* const (&labels)[Count], float x)
{
    UNIT_append_step_label(text, labels, static_cast<int>(Count), x);
}

// Bipolar offsets around the centre, printed with 2 decimals.
void append_offset(juce::String& text, float x, float span)
{
    // The centre 0.5 reads 0.00; with span 24, x = 0 gives -12.00 and x = 1 gives 12.00.
    text += juce::String((x - 0.5f) * span, 2);
}

void append_waveshaper(juce::String& text, float x)
{
    // Same step rule over 17 steps, 0..16: x = 0.5 gives floor((0.5 + 1/32) * 16) = 8, shown "WS
    // 8".
    const int index = UNIT_step_index(x, kWaveshaperCount);
    if (index == 0)
    {
        text += juce::translate("Off");
        return;
    }
    text += juce::translate("WS ");
    text += juce::String(index);
}
}

void UNIT_get_LABEL(juce::String& text, int unit, float x)
{
    switch (unit)
    {
        case 0:
        // Codes 0 and 4 share the quartic time law 8 * x^4 seconds: x = 0.5 gives 0.5 s, which
        // prints as "500 ms".
        case 4: UNIT_getString_Time_Second_or_MS(text, UNIT_quartic(x, 8.0, 0.0)); break;
        case 1: append_label(text, kBarRates, x); break;
        // 999.875 * x^4 + 0.125, so the knob runs from 0.125 Hz at 0 to 1000 Hz at 1.
        case 2: UNIT_getString_Hz(text, UNIT_quartic(x, 999.875, 0.125)); break;
        // Note knobs step over notes 0..127: x = 0.5 gives floor((0.5 + 1/254) * 127) = 64,
        // printed "E3".
        case 3: UNIT_note_to_string(text, UNIT_step_index(x, kHighestNote)); break;
        case 5: append_label(text, kSyncTypes, x); break;
        case 6: append_label(text, kOperations, x); break;
        case 7:
        // Codes 7 and 47 both read as a plain percentage.
        case 47: UNIT_getString_Percent(text, x); break;
        case 8: UNIT_getString_Percent_BI(text, x); break;
        case 9: UNIT_getString_Percent_BI_05(text, x); break;
        case 10: UNIT_getString_Pan(text, x); break;
        case 11: UNIT_getString_Active(text, x); break;
        case 12: UNIT_getString_Percent_DW(text, x); break;
        case 13: append_offset(text, x, 24.0f); break;
        case 14: UNIT_getString_dB(text, x); break;
        case 15: append_label(text, kWaveforms, x); break;
        case 16: UNIT_getString_RINGMOD_FREQUENCY(text, x); break;
        case 17: append_waveshaper(text, x); break;
        case 18: text += juce::translate("Unused"); break;
        case 19: UNIT_getString_VFILTER_FREQ(text, x); break;
        case 20: UNIT_getString_FLANGER_POS(text, x); break;
        case 21: UNIT_getString_PHASER_POS(text, x); break;
        case 22: UNIT_getString_NV_COLORME_FORMANT_NUM(text, x); break;
        case 23: UNIT_getString_NV_COLORME_VOWELS(text, x); break;
        case 24: UNIT_getString_NV_COLORME_VOWELS_N_SET(text, x); break;
        case 25: UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE(text, x); break;
        case 41: UNIT_getString_CrossFade(text, x); break;
        case 42: UNIT_getString_CrossFadeSqr(text, x); break;
        case 43: UNIT_getString_Mult_100(text, x); break;
        case 44: UNIT_getString_Mult_10(text, x); break;
        case 45: append_offset(text, x, 48.0f); break;
        case 46: append_offset(text, x, 72.0f); break;
        case 48: append_label(text, kBends, x); break;
        case 50: append_label(text, kScales, x); break;
        case 51: text += juce::translate(juce::String()); break;
        case 52: append_label(text, kOnOff, x); break;
        case 53: append_label(text, kRingModes, x); break;
        case 54: append_label(text, kFirstPatterns, x); break;
        // Code 55 reads "x16" whatever the value is.
        case 55: text += juce::translate("x16"); break;
        case 56: append_label(text, kSecondPatterns, x); break;
        case 57: append_label(text, kGrids, x); break;
        case 58:
            // Span 96 gives -48.00 at x = 0 up to 48.00 at x = 1, followed by " dB".
            append_offset(text, x, 96.0f);
            text += juce::translate(" dB");
            break;
        case 59: UNIT_getString_MOOGFILTER_FREQ(text, x); break;
        default: break;   // 26..40, 49 and codes outside 0..59 have no text
    }
}

int UNIT_rate_unit_for_sync(int sync_type)
{
    // Sync types outside the table return 0, the same code as sync type 1, which is seconds.
    if (sync_type < 0 || sync_type >= static_cast<int>(std::size(kRateUnits)))
        return 0;
    return kRateUnits[sync_type];
}
