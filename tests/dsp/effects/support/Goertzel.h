// Amplitude of one frequency in a signal, for tests that follow a tone
// through an effect.
#pragma once

#include <vector>

namespace ondrix_test
{

class Goertzel
{
public:
    // Amplitude of the sine at freq in x[beg .. end); exact when the span
    // holds a whole number of periods.
    static double measure_amp(const std::vector<float>& x, int beg, int end, double freq, double sample_freq);
};

} // namespace ondrix_test
