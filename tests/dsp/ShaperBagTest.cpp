/*
 * Tests the tabulated shapers of ShaperBag and two stateful distortions. The table tests compare
 * each shaper's process_sample with its curve function F on a fine grid. They also check values at
 * the ends and at a few points, and check that infinite, huge and NaN inputs land on a table end.
 * The distortion tests run DistAttract and DistRandWalk on blocks processed in place, with
 * denormals flushed.
 */
#include "dsp/support/FlushDenormals.h"
#include "mfx/dsp/shape/DistAttract.h"
#include "mfx/dsp/shape/DistRandWalk.h"
#include "mfx/pi/cdsp/ShaperBag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

using mfx::pi::cdsp::ShaperBag;

namespace
{

// Largest gap between the table and the curve on a grid 64 times finer
// than the segments, away from the ends.
template <class S>
struct GridCheck;

// Only FncFiniteAsym shapers have a specialization, so check_grid compiles only for them; the step
// 1/(RES * 64) makes the grid 64 points per segment of width 1/RES.
template <int MIN, int MAX, class F, int RES>
struct GridCheck<mfx::dsp::shape::FncFiniteAsym<MIN, MAX, F, RES>>
{
    static double max_error()
    {
        double err = 0;
        // For example, MIN -8, MAX 8 and RES 2 would give 16 * 2 * 64 = 2048 points spaced 1/128
        // apart; x never reaches MAX.
        const int nbr_pts = (MAX - MIN) * RES * 64;
        for (int i = 0; i < nbr_pts; ++i)
        {
            // The reference is evaluated at the float-rounded x, so rounding the grid point adds
            // no error of its own.
            const float x = float(MIN + double(i) / (RES * 64));
            const double ref = F::eval(double(x));
            const double val = mfx::dsp::shape::FncFiniteAsym<MIN, MAX, F, RES>::process_sample(x);
            err = std::max(err, std::fabs(val - ref));
        }
        return err;
    }
};

template <class S>
void check_grid(const char* name, double tol)
{
    const double err = GridCheck<S>::max_error();
    EXPECT_LT(err, tol) << name;
}

}  // namespace

TEST(ShaperBag, TablesFollowTheirCurvesOnADenseGrid)
{
    // ShaperBag::use() runs before the grid checks, which call the static process_sample functions
    // directly.
    ShaperBag::use();
    // Bounds of the cubic segments' interpolation error: it grows with the
    // segment width (1/2 and 1 unit for the wide tables) and the curvature.
    check_grid<ShaperBag::ShaperTanh>("tanh", 1e-4);
    check_grid<ShaperBag::ShaperAtan>("atan", 4e-3);
    check_grid<ShaperBag::ShaperAsinh>("asinh", 6e-3);
    check_grid<ShaperBag::ShaperAsinhS4>("asinh/4", 8e-3);
    check_grid<ShaperBag::ShaperProgClip1>("prog clip 1", 4e-3);
    check_grid<ShaperBag::ShaperProgClip2>("prog clip 2", 1e-2);
    check_grid<ShaperBag::ShaperPuncherB0>("puncher b0", 2e-4);
    check_grid<ShaperBag::ShaperPuncherB1>("puncher b1", 1e-3);
    check_grid<ShaperBag::ShaperPuncherA>("puncher a", 1e-3);
    check_grid<ShaperBag::ShaperOvershoot>("overshoot", 1e-4);
    check_grid<ShaperBag::ShaperLopsided>("lopsided", 1e-4);
    check_grid<ShaperBag::ShaperSmartE1>("smart e 1", 3e-2);
    check_grid<ShaperBag::ShaperSmartE2>("smart e 2", 5e-3);
    check_grid<ShaperBag::ShaperTanhLin>("tanh lin", 5e-4);
    check_grid<ShaperBag::ShaperBreakLin>("break lin", 5e-4);
    check_grid<ShaperBag::ShaperAsym2>("asym2", 5e-3);
}

TEST(ShaperBag, TablesGiveTheKnownValuesAtTheirEndsAndCheckPoints)
{
    const ShaperBag& bag = ShaperBag::use();
    const float tanh_8 = float(std::tanh(8.0));   // 0.9999998
    // Inputs of 8 and 100 give the same value, tanh(8) as a float, and -8 gives its negative, so
    // the value is held from 8 upward.
    EXPECT_EQ(bag._s_tanh(8), tanh_8);
    EXPECT_EQ(bag._s_tanh(100), tanh_8);
    EXPECT_EQ(bag._s_tanh(-8), -tanh_8);
    EXPECT_EQ(bag._s_tanh(0), 0.0f);

    EXPECT_NEAR(bag._s_smart_e1(1), 1.0f, 1e-6f);
    // The curve is odd: +16 and -16 give opposite values.
    EXPECT_NEAR(bag._s_smart_e1(16), 1.0660095f, 1e-6f);
    EXPECT_NEAR(bag._s_smart_e1(-16), -1.0660095f, 1e-6f);
    EXPECT_NEAR(bag._s_smart_e2(1), 0.2456140f, 1e-6f);

    // Puncher b0 ends at -1 for large positive input and at +1 for large negative input, the
    // reverse of b1.
    EXPECT_NEAR(bag._s_puncher_b0(20), -1.0f, 1e-6f);
    EXPECT_NEAR(bag._s_puncher_b0(-25), 1.0f, 1e-6f);
    EXPECT_NEAR(bag._s_puncher_b1(20), 1.0f, 1e-6f);
    EXPECT_NEAR(bag._s_puncher_b1(-20), -1.0f, 1e-6f);

    // Asym2 holds one value from 8 upward and reaches about -1.0095 at -256. It is not symmetric:
    // -1 gives -0.927 while +1 gives 0.646.
    EXPECT_NEAR(bag._s_asym2(8), 0.99996762f, 1e-7f);
    EXPECT_NEAR(bag._s_asym2(300), 0.99996762f, 1e-7f);
    EXPECT_EQ(bag._s_asym2(-256), -1.00952818f);
    EXPECT_NEAR(bag._s_asym2(-1), -0.927278f, 1e-5f);
    EXPECT_NEAR(bag._s_asym2(1), 0.646050f, 1e-5f);
}

TEST(ShaperBag, NonFiniteAndHugeInputsSaturateToTheirEnd)
{
    using S = ShaperBag::ShaperTanh;
    ShaperBag::use();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(S::process_sample(inf), S::get_val_max());
    EXPECT_EQ(S::process_sample(1e30f), S::get_val_max());
    EXPECT_EQ(S::process_sample(std::numeric_limits<float>::max()), S::get_val_max());
    EXPECT_EQ(S::process_sample(-inf), S::get_val_min());
    EXPECT_EQ(S::process_sample(-1e30f), S::get_val_min());
    // NaN goes to the lower end, like minus infinity.
    EXPECT_EQ(S::process_sample(std::numeric_limits<float>::quiet_NaN()), S::get_val_min());
}

TEST(DistAttract, QuietInputPassesAndLoudInputStartsTheAttractMode)
{
    const ondrix_test::FlushDenormals flush;
    mfx::dsp::shape::DistAttract dist;
    dist.set_sample_freq(44100);
    dist.clear_buffers();
    float quiet[3] = { 0.0005f, -0.0009f, 0.0f };
    const std::vector<float> expected(quiet, quiet + 3);
    dist.process_block(quiet, quiet, 3);
    // Samples this small leave the buffer unchanged.
    EXPECT_EQ(std::vector<float>(quiet, quiet + 3), expected);

    // Held at 3, the output keeps moving between the thresholds instead of
    // settling: it oscillates.
    std::vector<float> loud(20000, 3.0f);
    dist.process_block(loud.data(), loud.data(), int(loud.size()));
    // The first 5000 samples are skipped; after them, a constant input of 3 still yields output
    // below 0 and above 1.
    const auto mm = std::minmax_element(loud.begin() + 5000, loud.end());
    EXPECT_LT(*mm.first, 0.0f);
    EXPECT_GT(*mm.second, 1.0f);
}

TEST(DistRandWalk, ConstantInputIsReachedAfterAFewSegments)
{
    const ondrix_test::FlushDenormals flush;
    mfx::dsp::shape::DistRandWalk walk;
    walk.set_sample_freq(44100);
    walk.clear_buffers();
    std::vector<float> buf(4000, 0.4f);
    walk.process_block(buf.data(), buf.data(), int(buf.size()));
    // The cleared state makes the first output 0; 4000 samples later the output is within 1e-4 of
    // the input.
    EXPECT_EQ(buf[0], 0.0f);
    EXPECT_NE(buf[1], 0.0f);   // the first sample drew a new segment
    EXPECT_NEAR(buf.back(), 0.4f, 1e-4f);
}
