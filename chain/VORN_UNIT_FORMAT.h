#pragma once

#include <juce_core/juce_core.h>

// Value formatters: each appends the display text of one kind of value to
// `text` and never clears it. They keep no state, so any thread may call
// them. Numbers are printed in fixed notation with "." as the point; unit
// texts stick to the number exactly as written here ("Hz" or " Hz").

// Step rule: the index 0..last of a list of last + 1 labels that a
// normalised value selects, the nearest step of x * last with a half step
// going up. Values at or beyond the ends select the end; NaN selects 0.
int UNIT_step_index(float x, int last);

// Appends the translated label of `labels` (count entries) that the step
// rule selects for x.
void UNIT_append_step_label(juce::String& text, const char* const* labels, int count, float x);

// scale * x^4 + offset for the quartic knob laws, worked in double so that
// the low end keeps its detail, then narrowed for printing.
float UNIT_quartic(float x, double scale, double offset);

// Time in seconds: "1.00 s" and above, "0.500 ms" below 5 ms, else whole ms.
void UNIT_getString_Time_Second_or_MS(juce::String& text, float seconds);
// Frequency in Hz, 2 decimals and " Hz".
void UNIT_getString_Hz(juce::String& text, float hz);
// Note name and octave, "C-2" for note 0, "C3" for 60, "G8" for 127.
void UNIT_note_to_string(juce::String& text, int note);

// 0 .. 100 %.
void UNIT_getString_Percent(juce::String& text, float x);
// -100 .. 100 %.
void UNIT_getString_Percent_BI(juce::String& text, float x);
// -50 .. 50 %.
void UNIT_getString_Percent_BI_05(juce::String& text, float x);
// "L100.0" .. "Center" .. "R100.0".
void UNIT_getString_Pan(juce::String& text, float x);
// "Off" below 0.5, else "On".
void UNIT_getString_Active(juce::String& text, float x);
// Dry and wet shares, "100.0-0.0" .. "=" .. "0.0-100.0".
void UNIT_getString_Percent_DW(juce::String& text, float x);
// Gain of x in dB, "-inf." below -96 dB.
void UNIT_getString_dB(juce::String& text, float x);

// Fixed ranges of the own effects.
void UNIT_getString_RINGMOD_FREQUENCY(juce::String& text, float x);   // 1 .. 8000 ms
void UNIT_getString_VFILTER_FREQ(juce::String& text, float x);        // 9 .. 2900 Hz
void UNIT_getString_FLANGER_POS(juce::String& text, float x);         // 25 .. 3000 Hz
void UNIT_getString_PHASER_POS(juce::String& text, float x);          // 50 .. 5000 ms
void UNIT_getString_MOOGFILTER_FREQ(juce::String& text, float x);     // 20 .. 10000 Hz, quartic

// Name lists of the library effects.
void UNIT_getString_NV_COLORME_FORMANT_NUM(juce::String& text, float x);
void UNIT_getString_NV_COLORME_VOWELS(juce::String& text, float x);
void UNIT_getString_NV_COLORME_VOWELS_N_SET(juce::String& text, float x);
void UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE(juce::String& text, float x);

// Shares of a linear and of a square-root cross-fade, "=" at 0.5.
void UNIT_getString_CrossFade(juce::String& text, float x);
void UNIT_getString_CrossFadeSqr(juce::String& text, float x);

// "Off" at 0, else the factor "x1.0" .. "x100.0" or .. "x10.0".
void UNIT_getString_Mult_100(juce::String& text, float x);
void UNIT_getString_Mult_10(juce::String& text, float x);
