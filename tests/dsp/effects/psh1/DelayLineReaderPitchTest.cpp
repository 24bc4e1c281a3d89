// The pitch reader on a delay line fed a ramp x[t] = t: Hermite
// interpolation reproduces a ramp exactly, so t - out[t] is the delay read
// at sample t, in samples.
#include "dsp/effects/psh1/DelayLineReaderPitch.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using mfx::dsp::dly::DelayLine;
using mfx::dsp::dly::DelayLineReaderPitch;
using ondrix_test::kBlk;

namespace
{

class ReaderRig
{
public:
    ReaderRig(double sample_freq, double max_dly)
    : _sample_freq(sample_freq)
    {
        _line.set_interpolator(_interp);
        _line.set_sample_freq(sample_freq, 0);
        _line.set_max_delay_time(max_dly);
        _reader.set_delay_line(_line);
        _reader.set_tmp_buf(_tmp.data(), kBlk);
    }

    double get_min_delay() const { return _line.get_min_delay_time(); }

    // Delays read over the next len samples (in samples), in blocks of kBlk.
    std::vector<double> run(int len)
    {
        std::vector<double> dly;
        for (int pos = 0; pos < len; pos += kBlk)
        {
            float ramp[kBlk];
            float out[kBlk];
            for (int i = 0; i < kBlk; ++i)
            {
                ramp[i] = float(_t + i);
            }
            _line.push_block(ramp, kBlk);
            _reader.read_data(out, kBlk);
            for (int i = 0; i < kBlk; ++i)
            {
                dly.push_back(double(_t + i) - out[i]);
            }
            _t += kBlk;
        }
        return dly;
    }

    double _sample_freq;
    DelayLine _line;
    mfx::dsp::rspl::InterpolatorHermite43 _interp;
    DelayLineReaderPitch<float> _reader;
    std::vector<float> _tmp = std::vector<float>(kBlk);
    int _t = 0;
    ondrix_test::FlushDenormals _flush;
};

} // namespace

// A fade table of ones shows the newest grain alone, a table of zeros the
// one fading out. At 44.1 kHz a 0.1 s window is N = 4410 samples.
TEST(DelayLineReaderPitch, GrainsStartEveryWindowAtTheNominalDelayAndMoveForTwoWindows)
{
    constexpr double fs = 44100;
    constexpr int n = 4410;
    const struct
    {
        float rate;
        double start;   // Delay of a new grain, samples (-1: the line's minimum)
        double slope;   // Delay change per sample
    } cases[] = {
        { 2.0f, 2 * n, -1.0 },   // Up an octave: from two windows back to about 0
        { 0.5f, -1, 0.5 },       // Down an octave: from the minimum, one window further
    };
    for (const auto& c : cases)
    {
        for (float gain : { 1.0f, 0.0f })
        {
            ReaderRig rig(fs, 0.35);
            const double dly_min_spl = rig.get_min_delay() * fs;
            const double start = (c.start < 0) ? dly_min_spl : c.start;
            const std::vector<float> shape(n + 3, gain);
            rig._reader.set_resampling_rate(c.rate);
            rig._reader.set_crossfade(n, shape.data());
            rig._reader.set_delay_time(float(start / fs), 0);
            rig._reader.clear_buffers();

            const std::vector<double> dly = rig.run(6 * n);
            // The newest grain is at its start; the grain fading out has
            // lived one window already.
            const double age = (gain == 1.0f) ? 0 : n;
            for (int t = 3 * n; t < 6 * n; ++t)
            {
                // The segment that reaches the line's minimum ends there,
                // so its slope is a little flatter.
                const double expected = start + c.slope * (age + t % n);
                if (expected < dly_min_spl + kBlk)
                {
                    continue;
                }
                ASSERT_NEAR(dly[size_t(t)], expected, 0.1) << c.rate << " gain " << gain << " t " << t;
            }
            if (gain == 0.0f && c.rate > 1)
            {
                EXPECT_LT(dly[size_t(4 * n - 1)], dly_min_spl + 1.5) << "reaches about 0 after 2N samples";
            }
        }
    }
}

TEST(DelayLineReaderPitch, RateWithinAThousandthOfOneReadsOneStillHead)
{
    for (float rate : { 1.0f, 1.00099f, 0.99901f })
    {
        ReaderRig rig(44100, 0.1);
        rig._reader.set_resampling_rate(rate);
        rig._reader.set_crossfade(441, nullptr);
        rig._reader.set_delay_time(0.001f, 0);
        rig._reader.clear_buffers();
        const std::vector<double> dly = rig.run(4096);
        for (size_t t = 64; t < dly.size(); ++t)
        {
            ASSERT_NEAR(dly[t], 44.1, 0.01) << rate << " t " << t;
        }
    }
}

// A delay change fades linearly from the old head to the new one: the fade
// gain is g = (delay - d1) / (d2 - d1). Halfway through, the fade grows
// from 0.3 to 0.32 s at 192 kHz, where the position times the new length
// no longer fits 32 bits.
TEST(DelayLineReaderPitch, AFadeLengthChangeMidFadeNeitherJumpsBackNorSkips)
{
    constexpr double fs = 192000;
    constexpr int len_old = 57600;
    constexpr int len_new = 61440;
    constexpr double d1 = 100;
    constexpr double d2 = 20000;
    ReaderRig rig(fs, 0.15);
    rig._reader.set_crossfade(len_old, nullptr);
    rig._reader.set_delay_time(float(d1 / fs), 0);
    rig._reader.clear_buffers();
    rig.run(25600);

    rig._reader.set_delay_time(float(d2 / fs), 0);
    const int before = 50048;
    std::vector<double> dly = rig.run(before);
    rig._reader.set_crossfade(len_new, nullptr);
    const std::vector<double> after = rig.run(len_new);
    dly.insert(dly.end(), after.begin(), after.end());

    double g_prev = 0;
    for (size_t t = 0; t < dly.size(); ++t)
    {
        const double g = (dly[t] - d1) / (d2 - d1);
        ASSERT_GE(g, g_prev - 1e-5) << t;
        ASSERT_LE(g - g_prev, 1.5 / len_old) << t;
        g_prev = g;
    }
    EXPECT_NEAR(g_prev, 1, 1e-6);
    const double g_at_change = (dly[size_t(before)] - d1) / (d2 - d1);
    EXPECT_NEAR(g_at_change, double(before) / len_old, 1e-4);
}

// Up an octave with a 0.32 s window a grain starts 0.64 s back, beyond the
// line's reach: it reads at the line's maximum until its delay comes down
// into range.
TEST(DelayLineReaderPitch, AGrainStartingBeyondTheLinesReachReadsAtItsMaximumUntilInRange)
{
    constexpr double fs = 44100;
    constexpr int n = 14112;
    ReaderRig rig(fs, 0.32 + kBlk / fs);
    const double dly_max_spl = rig._line.get_max_delay_time() * fs;
    const std::vector<float> ones(n + 3, 1.0f);
    rig._reader.set_resampling_rate(2);
    rig._reader.set_crossfade(n, ones.data());
    rig._reader.set_delay_time(float(2 * n / fs), 0);
    rig._reader.clear_buffers();

    const std::vector<double> dly = rig.run(4 * n);
    for (int t = 2 * n; t < 4 * n; ++t)
    {
        const double unclamped = 2 * n - t % n;
        ASSERT_LE(dly[size_t(t)], dly_max_spl + 0.1) << t;
        if (unclamped > dly_max_spl + kBlk)
        {
            ASSERT_NEAR(dly[size_t(t)], dly_max_spl, 0.1) << t;
        }
        else if (unclamped < dly_max_spl - kBlk)
        {
            ASSERT_NEAR(dly[size_t(t)], unclamped, 0.1) << t;
        }
    }
}
