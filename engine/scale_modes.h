#pragma once

#include <cstdint>

// Pitch classes of the scales that the "Scale" control can quantise to:
// 1 is the root, 12 is eleven semitones up, 0 marks an unused entry. Row r
// holds scale index r (1 "Octave" ... 36 "Harm M"); row 0 is unused because
// index 0 means no quantisation and index 37 rounds to the nearest semitone.
constexpr int kScaleModeRows = 37;
constexpr int kScaleModeEntries = 7;
// The scale index that allows every semitone.
constexpr int kAllSemitones = kScaleModeRows;
// Semitones in an octave.
constexpr int kOctave = 12;

extern const int32_t scale_modes[kScaleModeRows][kScaleModeEntries];
