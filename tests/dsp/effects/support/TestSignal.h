// Test signals and measurements for the effect tests.
#pragma once

#include "dsp/effects/support/EffectHarness.h"

#include <cstdint>

namespace ondrix_test
{

class TestSignal
{
public:
    // Uniform noise in [-amp, amp], a different sequence per channel.
    static Signal make_noise(int nbr_chn, int len, uint32_t seed, float amp);
    static Signal make_sine(int nbr_chn, int len, double freq, double sample_freq, float amp);
    static Signal make_const(int nbr_chn, int len, float val);

    // Root mean square from sample beg to the end.
    static double compute_rms(const std::vector<float>& x, int beg);
    static double compute_mean(const std::vector<float>& x, int beg);
};

} // namespace ondrix_test
