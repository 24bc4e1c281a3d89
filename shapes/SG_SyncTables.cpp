/*
 * Fixed tables that turn tempo steps and MIDI notes into periods: bar multiples, their
 * reciprocals, and a note-period table filled from note_period_in_seconds so both give identical
 * numbers.
 */
#include "shapes/SG_SyncTables.h"

#include <cmath>

const double mult_values[kTempoSteps] = {
    4.0,        3.0,        2.5,        2.0,        5.0 / 3.0,  1.5,        4.0 / 3.0,
    1.0,        3.0 / 4.0,  2.0 / 3.0,  1.0 / 2.0,  1.0 / 3.0,  1.0 / 4.0,  1.0 / 5.0,
    1.0 / 6.0,  1.0 / 7.0,  1.0 / 8.0,  1.0 / 9.0,  1.0 / 10.0, 1.0 / 11.0, 1.0 / 12.0,
    1.0 / 13.0, 1.0 / 14.0, 1.0 / 15.0, 1.0 / 16.0,
};

const double mult_values_INV[kTempoSteps] = {
    0.25, 1.0 / 3.0, 0.4, 0.5, 0.6, 2.0 / 3.0, 0.75, 1.0, 4.0 / 3.0, 1.5, 2.0, 3.0, 4.0,
    5.0,  6.0,       7.0, 8.0, 9.0, 10.0,      11.0, 12.0, 13.0,     14.0, 15.0, 16.0,
};

double note_period_in_seconds(int n)
{
    // 13.75 Hz (440 Hz / 32) is the A of MIDI note 9.
    const float f = 13.75f * std::pow(2.0f, static_cast<float>(n - 9) / 12.0f);
    // Eight periods rather than one: for note 69, f = 13.75 × 2^5 = 440 and the result is 8 / 440
    // ≈ 0.01818 s.
    return 8.0 / static_cast<double>(f);
}

const std::array<float, kNoteCount>& all_Note_Second()
{
    // A function-local static, so the table is filled once, on the first call.
    static const std::array<float, kNoteCount> table = [] {
        std::array<float, kNoteCount> t{};
        for (int n = 0; n < kNoteCount; ++n)
            t[static_cast<size_t>(n)] = static_cast<float>(note_period_in_seconds(n));
        return t;
    }();
    return table;
}
