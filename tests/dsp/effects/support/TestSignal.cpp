/*
 * Builds the test signals (seeded uniform noise, sines and constants), each as a set of
 * equal-length channels, and measures the RMS and mean of one channel from a start sample to its
 * end.
 */
#include "dsp/effects/support/TestSignal.h"

#include "fstb/Approx.h"
#include "fstb/def.h"

#include <cmath>

namespace ondrix_test
{

Signal TestSignal::make_noise(int nbr_chn, int len, uint32_t seed, float amp)
{
    fstb::RndMinStd rnd(seed);
    Signal sig(nbr_chn, std::vector<float>(len));
    // One generator runs on across the channels, so each channel takes the next stretch of the
    // same seeded sequence, and the same seed always gives the same signal.
    for (auto& chn : sig)
    {
        for (float& x : chn)
        {
            const double u = double(rnd.gen()) / double(fstb::RndMinStd::MODULUS);
            x = float((2 * u - 1) * amp);
        }
    }
    return sig;
}

Signal TestSignal::make_sine(int nbr_chn, int len, double freq, double sample_freq, float amp)
{
    Signal sig(nbr_chn, std::vector<float>(len));
    for (auto& chn : sig)
    {
        // Every channel gets the same sine, starting at phase 0 on sample 0.
        for (int i = 0; i < len; ++i)
        {
            chn[i] = float(amp * std::sin(2 * fstb::PI * freq * i / sample_freq));
        }
    }
    return sig;
}

Signal TestSignal::make_const(int nbr_chn, int len, float val)
{
    return Signal(nbr_chn, std::vector<float>(len, val));
}

double TestSignal::compute_rms(const std::vector<float>& x, int beg)
{
    // The sum is kept in double so long signals lose no precision.
    double sum = 0;
    for (std::size_t i = beg; i < x.size(); ++i)
    {
        sum += double(x[i]) * x[i];
    }
    return std::sqrt(sum / double(x.size() - beg));
}

double TestSignal::compute_mean(const std::vector<float>& x, int beg)
{
    double sum = 0;
    for (std::size_t i = beg; i < x.size(); ++i)
    {
        sum += x[i];
    }
    return sum / double(x.size() - beg);
}

} // namespace ondrix_test
