#pragma once

#include <algorithm>
#include <iterator>

namespace ondrix_test
{

// A scale-note table as the front panel reads it: every scale empty (-1)
// except scale 19, which holds C, D, E, F, G, A, B and the octave.
struct MajorScaleNotes
{
    static constexpr int kScale = 19;
    double notes[38][13];

    MajorScaleNotes()
    {
        for (auto& row : notes)
            std::fill(std::begin(row), std::end(row), -1.0);
        for (int j : { 0, 2, 4, 5, 7, 9, 11, 12 })
            notes[kScale][j] = j;
    }
};

}   // namespace ondrix_test
