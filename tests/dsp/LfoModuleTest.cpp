/*
 * Tests LfoModule, an oscillator that is stepped with tick and read with get_val and get_phase.
 * The fixture sets a sample rate of 1000 Hz and a period of 1 s, so each one-sample tick advances
 * the phase by 0.001. The cases check each waveform shape and the sign, polarity, phase
 * distortion, chaos, set_snh, smoothing and type-switching settings. They also check the N-phase
 * repeat period, that the filtered noise repeats after clear_buffers, and the default coefficients
 * of OscNoiseFlt.
 */
#include "mfx/dsp/ctrl/lfo/LfoModule.h"
#include "mfx/dsp/ctrl/lfo/OscNoiseFlt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using mfx::dsp::ctrl::lfo::LfoModule;
using mfx::dsp::ctrl::lfo::OscNoiseFlt;

namespace
{

// Samples per period; it is also used as the sample rate, which gives the 1 s period its 1000
// steps.
constexpr int PERIOD_SPL = 1000;

// 1 s period at 1000 Hz: one sample per thousandth of a cycle.
class LfoModuleTest : public ::testing::Test
{
protected:
    LfoModuleTest()
    {
        _lfo.set_sample_freq(PERIOD_SPL);
        _lfo.set_period(1.0);
    }

    LfoModule _lfo;
};

// One waveform, the tolerance allowed, and its reference function of the phase in [0, 1).
struct ShapeCase
{
    LfoModule::Type _type;
    double _tol;
    std::function<double(double)> _fnc;
};

}  // namespace

TEST_F(LfoModuleTest, EachWaveformFollowsItsShapeOverOnePeriod)
{
    const double pi = 3.14159265358979;
    // SINE is allowed an error of 2e-3, and SQUARE none. The VARISLOPE reference falls from 1 to
    // -1 over the first quarter and rises back over the other three quarters.
    const std::vector<ShapeCase> cases = {
        { LfoModule::Type_SINE, 2e-3, [=](double p) { return std::sin(2 * pi * p); } },
        { LfoModule::Type_TRIANGLE, 1e-9, [](double p) { return 1 - 4 * std::fabs(p - 0.5); } },
        { LfoModule::Type_SQUARE, 0, [](double p) { return p < 0.5 ? -1.0 : 1.0; } },
        { LfoModule::Type_SAW, 1e-9, [](double p) { return 2 * p - 1; } },
        { LfoModule::Type_PARABOLA, 1e-6, [](double p) { return 1 - 2 * (2 * p - 1) * (2 * p - 1); } },
        { LfoModule::Type_VARISLOPE, 1e-9, [](double p) { return p < 0.25 ? 1 - 8 * p : -1 + (p - 0.25) * 8 / 3; } },
    };
    // Sets the turning point 0.25 that the VARISLOPE reference assumes.
    _lfo.set_variation(0, 0.25);
    for (const ShapeCase& c : cases)
    {
        _lfo.set_type(c._type);
        // Rewinding to phase 0 starts each shape from the same point regardless of the previous
        // case.
        _lfo.set_phase(0);
        for (int i = 0; i < PERIOD_SPL; ++i)
        {
            const double p = double(i) / PERIOD_SPL;
            // Skip the exact jumps of the square, where rounding decides.
            if (c._type != LfoModule::Type_SQUARE || i != PERIOD_SPL / 2)
            {
                ASSERT_NEAR(_lfo.get_val(), c._fnc(p), c._tol) << c._type << " at " << p;
            }
            _lfo.tick(1);
        }
        // After exactly 1000 one-sample ticks, the phase has wrapped back to 0.
        EXPECT_NEAR(_lfo.get_phase(), 0, 1e-9) << c._type;
    }
}

TEST_F(LfoModuleTest, VariSlopeWithFullFlatteningIsASquare)
{
    _lfo.set_type(LfoModule::Type_VARISLOPE);
    // Variation 1 at 1.0 flattens the slopes completely, so with turning point 0.5 the output is
    // +1 on the first half and -1 on the second.
    _lfo.set_variation(0, 0.5);
    _lfo.set_variation(1, 1.0);
    _lfo.set_phase(0.2);
    EXPECT_EQ(_lfo.get_val(), 1.0);
    _lfo.set_phase(0.7);
    EXPECT_EQ(_lfo.get_val(), -1.0);
}

TEST_F(LfoModuleTest, SquareInvertedAndUnipolarIsOneThenZero)
{
    _lfo.set_type(LfoModule::Type_SQUARE);
    // Inverting the sign turns the square's -1 first half into +1, and unipolar output then maps
    // +1 to 1 and -1 to 0.
    _lfo.set_sign(true);
    _lfo.set_polarity(true);
    _lfo.set_phase(0.1);
    EXPECT_EQ(_lfo.get_val(), 1.0);
    _lfo.set_phase(0.6);
    EXPECT_EQ(_lfo.get_val(), 0.0);
}

TEST_F(LfoModuleTest, PhaseDistortionNearHalfIsOffAndNearZeroSkipsTheFirstHalf)
{
    _lfo.set_type(LfoModule::Type_SAW);
    _lfo.set_phase(0.2);
    const double plain = _lfo.get_val();
    // A distortion of 0.5, or within 0.00004 of it, must leave the saw unchanged.
    for (double d : { 0.5, 0.49996 })
    {
        _lfo.set_phase_dist(d);
        EXPECT_EQ(_lfo.get_val(), plain) << d;
    }
    // A distortion near 0 squeezes the first half of the cycle to nothing. Phase 0 already reads
    // the saw's middle value 0, and phase 0.5 reads three quarters up the ramp, 2*0.75-1 = 0.5.
    _lfo.set_phase_dist(0.00005);
    _lfo.set_phase(0);
    EXPECT_DOUBLE_EQ(_lfo.get_val(), 0.0);   // phase 0 jumps to the middle
    _lfo.set_phase(0.5);
    EXPECT_DOUBLE_EQ(_lfo.get_val(), 0.5);
}

TEST_F(LfoModuleTest, ChaosBelowOneStepStopsTheBumpAndLeavesThePhaseUndisturbed)
{
    LfoModule plain;
    plain.set_sample_freq(PERIOD_SPL);
    plain.set_period(1.0);
    // Full chaos must move the phase more than 0.001 away from an undisturbed twin at some point
    // in 20 periods, checked every 10 samples.
    _lfo.set_chaos(1.0);
    bool disturbed_flag = false;
    for (int i = 0; i < 20 * PERIOD_SPL; i += 10)
    {
        _lfo.tick(10);
        plain.tick(10);
        disturbed_flag |= std::fabs(_lfo.get_phase() - plain.get_phase()) > 1e-3;
    }
    EXPECT_TRUE(disturbed_flag);
    // Lowering chaos to 0.001 must bring the read phase back to the twin's at once, so the earlier
    // disturbance is not kept in the phase.
    _lfo.set_chaos(0.001);
    EXPECT_DOUBLE_EQ(_lfo.get_phase(), plain.get_phase());
}

TEST_F(LfoModuleTest, SampleAndHoldChangesOnlyWhenTheHoldPositionWraps)
{
    _lfo.set_type(LfoModule::Type_SAW);
    // A hold of 1e-6 period is below one sample, so the output follows the saw: after 100 samples
    // it is 2*0.1-1.
    _lfo.set_snh(1e-6);
    _lfo.tick(100);
    EXPECT_DOUBLE_EQ(_lfo.get_val(), 2 * 0.1 - 1);

    // Hold every 250 samples.
    _lfo.set_phase(0);
    _lfo.set_snh(0.25);
    // With a quarter-period hold starting at phase 0, the value stays for 249 samples and changes
    // on the 250th.
    const double held = _lfo.get_val();
    _lfo.tick(249);
    EXPECT_EQ(_lfo.get_val(), held);
    _lfo.tick(1);
    EXPECT_NEAR(_lfo.get_val(), 2 * 0.25 - 1, 1e-9);

    // A block covering several hold periods samples the last crossing.
    _lfo.tick(600);
    EXPECT_NEAR(_lfo.get_val(), 2 * 0.75 - 1, 1e-9);
}

TEST_F(LfoModuleTest, TickOfZeroChangesNothing)
{
    // Smoothing is on, so tick(0) must not advance the smoother either.
    _lfo.set_smooth(0.1);
    _lfo.tick(123);
    const double phase = _lfo.get_phase();
    const double val = _lfo.get_val();
    _lfo.tick(0);
    EXPECT_EQ(_lfo.get_phase(), phase);
    EXPECT_EQ(_lfo.get_val(), val);
}

TEST_F(LfoModuleTest, SwitchingTypeKeepsThePhaseAndIgnoresUnknownTypes)
{
    _lfo.set_phase(0.3);
    _lfo.set_type(LfoModule::Type_TRIANGLE);
    EXPECT_DOUBLE_EQ(_lfo.get_phase(), 0.3);
    EXPECT_DOUBLE_EQ(_lfo.get_val(), 1 - 4 * 0.2);

    // Setting the same type again must not reset the phase.
    _lfo.set_type(LfoModule::Type_TRIANGLE);
    EXPECT_DOUBLE_EQ(_lfo.get_phase(), 0.3);

    // No external oscillator is ever installed: type 10 and beyond refuse.
    _lfo.set_type(LfoModule::Type(10));
    _lfo.set_type(LfoModule::Type(-3));
    EXPECT_EQ(_lfo.get_type(), LfoModule::Type_TRIANGLE);
    // After the refused types the LFO still runs as a triangle, and 10 more samples advance the
    // phase from 0.3 to 0.31.
    _lfo.tick(10);
    EXPECT_NEAR(_lfo.get_phase(), 0.31, 1e-9);
}

TEST_F(LfoModuleTest, NPhaseUsesTwoToEightPhases)
{
    // The read phase is (floor(counter) + t) / N with t in periods, so the
    // output repeats after N / 2 periods and not after N / 4.
    for (int n : { 2, 8 })
    {
        LfoModule lfo;
        lfo.set_sample_freq(PERIOD_SPL);
        lfo.set_period(1.0);
        lfo.set_type(LfoModule::Type_N_PHASE);
        // Variation 1 chooses the phase count: 0.0 for 2 phases and 1.0 for 8.
        lfo.set_variation(1, n == 8 ? 1.0 : 0.0);
        std::vector<double> seq;
        // Reads four values per period for 2n periods. The output must repeat after 2n readings
        // (n/2 periods), yet differ somewhere after n readings (n/4 periods).
        for (int q = 0; q < 4 * 2 * n; ++q)
        {
            seq.push_back(lfo.get_val());
            lfo.tick(PERIOD_SPL / 4);
        }
        bool half_diff_flag = false;
        for (size_t i = 0; i + size_t(4 * n) < seq.size(); ++i)
        {
            EXPECT_NEAR(seq[i], seq[i + size_t(2 * n)], 1e-6) << n << " " << i;
            half_diff_flag |= std::fabs(seq[i] - seq[i + size_t(n)]) > 1e-3;
        }
        EXPECT_TRUE(half_diff_flag) << n;
    }
}

TEST_F(LfoModuleTest, NoiseIgnoresShapingSettingsAndRepeatsAfterClear)
{
    // Steps 37 samples at a time, 200 times, recording the value after each step.
    const auto run = [](LfoModule& lfo) {
        std::vector<double> v;
        for (int i = 0; i < 200; ++i)
        {
            lfo.tick(37);
            v.push_back(lfo.get_val());
        }
        return v;
    };
    _lfo.set_type(LfoModule::Type_NOISE_FLT2);
    _lfo.set_period(0.05);
    const std::vector<double> first = run(_lfo);

    // Sign, polarity and phase distortion are changed and the state is cleared; the noise sequence
    // must come out identical to the first run.
    _lfo.set_sign(true);
    _lfo.set_polarity(true);
    _lfo.set_phase_dist(0.1);
    _lfo.clear_buffers();
    EXPECT_EQ(run(_lfo), first);
    // Guards against a constant output, which would make the equality above trivial.
    EXPECT_NE(first.front(), first.back());
}

TEST(OscNoiseFlt, DefaultsAreTheFilterOfA1SecondPeriodAt44100Hz)
{
    // Takes the coefficients a fresh OscNoiseFlt<1> starts with, then sets 44100 Hz and 1 s
    // explicitly; the coefficients must not change beyond the tolerance.
    OscNoiseFlt<1> osc;
    const double gain = osc.get_gain();
    const double coef = osc.get_filter_coef();
    osc.set_sample_freq(44100);
    osc.set_period(1.0);
    EXPECT_NEAR(osc.get_gain(), gain, 1e-5);
    EXPECT_NEAR(osc.get_filter_coef(), coef, 1e-7);
}
