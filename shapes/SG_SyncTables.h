#pragma once

#include <array>

// Constant tables of the rate translation.

constexpr int kTempoSteps = 25;
constexpr int kNoteCount = 128;

// Period in bars of each tempo step, from 4 bars down to 1/16 bar.
extern const double mult_values[kTempoSteps];
// Cycles per bar of each tempo step: the reciprocals of mult_values.
extern const double mult_values_INV[kTempoSteps];
// Note-type period of each MIDI note: eight periods of the note, in seconds,
// exactly as the forward translation computes it.
// Built on first use.
const std::array<float, kNoteCount>& all_Note_Second();

// Eight periods of MIDI note n, with the frequency in single precision.
double note_period_in_seconds(int n);
