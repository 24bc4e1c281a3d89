// The waveshaper curves shared by the double distortion's stage and the
// Distortion 3 shaper, each through both effects' type numbers.
#include "dsp/effects/common/ShaperCurves.h"
#include "dsp/effects/common/ShaperState.h"
#include "dsp/effects/common/SlewLimiter.h"
#include "dsp/effects/dist2/DistoStage.h"
#include "dsp/effects/dist3/Shaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using mfx::pi::common::ShaperCurves;
using mfx::pi::common::ShaperState;
using mfx::pi::dist2::DistoStage;

namespace
{

// Runs a whole block so that every sample position of the SIMD groups is
// covered; x sits at each position in turn.
std::vector<float> shape_everywhere(int curve, float x)
{
    ShaperCurves::use_tables();
    std::vector<float> out;
    // Each of the 8 positions gets a fresh state and an otherwise zero block, processed in place.
    // Only that position's output is kept, and process_block must report the curve as known.
    for (int pos = 0; pos < 8; ++pos)
    {
        ShaperState state;
        std::vector<float> buf(8, 0.0f);
        buf[size_t(pos)] = x;
        EXPECT_TRUE(ShaperCurves::process_block(curve, state, buf.data(), buf.data(), 8));
        out.push_back(buf[size_t(pos)]);
    }
    return out;
}

// Distortion 3's shaper numbers the same curves without Slew rate.
int get_shaper_type(int stage_type)
{
    // Stage types above TYPE_SLEW_RATE shift down by one, so TYPE_SLEW_RATE + 1 becomes
    // TYPE_SLEW_RATE; lower types keep their numbers.
    return (stage_type > DistoStage::TYPE_SLEW_RATE) ? stage_type - 1 : stage_type;
}

std::vector<float> shape_with_shaper(int type, float x)
{
    mfx::pi::dist3::Shaper shaper;
    // Four times 44100 Hz, the oversampled rate every test here uses.
    shaper.set_sample_freq(4 * 44100.0f);
    shaper.set_type(type);
    alignas(16) float buf[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };
    std::vector<float> out;
    for (int pos = 0; pos < 8; ++pos)
    {
        // One shaper serves all 8 positions. The buffer is zeroed after each, so only one sample
        // is ever nonzero.
        buf[pos] = x;
        shaper.process_block(buf, buf, 8);
        out.push_back(buf[pos]);
        std::fill(buf, buf + 8, 0.0f);
    }
    return out;
}

struct CurveCase
{
    // stage_type is given in DistoStage numbering; get_shaper_type converts it for the shaper.
    int stage_type;
    const char* label;
    float x;
    float y;
    float tol;  // 0: exact
};

} // namespace

TEST(ShaperCurves, MemorylessCurvesGiveTheirValuesAtEverySamplePosition)
{
    // Read from the table: Bitcrush lands on a 0.25 grid, with 0.125 going to 0, 0.375 to 0.5, and
    // 1.7 clipped to 1. Asym 1 gives 1 - 1/9 - 0.2 ≈ 0.689 at 1 but stays at -0.7 from -1.2
    // downward. Sq Root gives 1.5 at 2, and a tiny 1e-38 comes out as 0. Belt and Bad mood send 1
    // to 0.5 and -0.5.
    const CurveCase cases[] = {
        { 11, "Bitcrush", 0.3f, 0.25f, 0 },
        { 11, "Bitcrush", 0.375f, 0.5f, 0 },
        { 11, "Bitcrush", 0.125f, 0, 0 },
        { 11, "Bitcrush", 1.7f, 1, 0 },
        { 5, "Sudden", 0.4f, 0.4f, 1e-3f },
        { 5, "Sudden", 1, 0.75f, 1e-3f },
        { 5, "Sudden", -2, -0.875f, 1e-3f },
        { 1, "Asym 1", 1, 1 - 1.0f / 9 - 0.2f, 1e-6f },
        { 1, "Asym 1", -1, -0.68f, 1e-6f },
        { 1, "Asym 1", -1.2f, -0.7f, 1e-6f },
        { 1, "Asym 1", -5, -0.7f, 1e-6f },
        { 1, "Asym 1", 0, 0, 1e-7f },
        { 4, "Prog 3", 1, 0.5f, 1e-3f },
        { 6, "Hardclip", -3, -1, 0 },
        { 19, "Sq Root", 4, 2, 0 },
        { 19, "Sq Root", 2, 1.5f, 0 },
        { 19, "Sq Root", -4, -2, 0 },
        { 19, "Sq Root", 1e-38f, 0, 0 },
        { 20, "Belt", 1, 0.5f, 0 },
        { 20, "Belt", 2, 1, 0 },
        { 20, "Belt", 4, 1, 0 },
        { 21, "Bad mood", 1, -0.5f, 0 },
        { 21, "Bad mood", 2, 1, 0 },
        { 21, "Bad mood", 4, -1, 0 },
        { 23, "Light 1", 1.5f, 1.25f, 0 },
        { 23, "Light 1", 0.5f, 0.5f, 0 },
        { 24, "Light 2", 1.5f, 1.080078125f, 0 },
        { 24, "Light 2", 2, 2, 0 },
        { 25, "Light 3", 3, 2, 0 },
        { 25, "Light 3", -0.7f, -0.5f, 0 },
        { 26, "Tanh", 0.5f, std::tanh(0.5f), 1e-3f },
        { 26, "Tanh", 100, 1, 1e-3f },
    };
    for (const CurveCase& c : cases)
    {
        // Every case runs through both effects: first the stage's curve at each position, then the
        // shaper's matching type.
        for (float y : shape_everywhere(DistoStage::get_curve(c.stage_type), c.x))
        {
            EXPECT_NEAR(y, c.y, c.tol) << c.label << " at " << c.x;
        }
        for (float y : shape_with_shaper(get_shaper_type(c.stage_type), c.x))
        {
            EXPECT_NEAR(y, c.y, c.tol) << c.label << " at " << c.x << " through the shaper";
        }
    }
}

// The stage's Arcsinh is the wide table at one segment per unit; the
// shaper's is asinh scaled by 1/4, finer and over a narrower range.
TEST(ShaperCurves, EachArcsinhIsItsOwnTable)
{
    for (float y : shape_everywhere(DistoStage::get_curve(0), 0.5f))
    {
        // The stage table is coarse, hence 5e-3. The shaper's expected value is asinh(2) / 4 ≈
        // 0.361, held to 1e-3.
        EXPECT_NEAR(y, std::asinh(0.5f), 5e-3f);
    }
    for (float y : shape_with_shaper(0, 0.5f))
    {
        EXPECT_NEAR(y, std::asinh(0.5f * 4) / 4, 1e-3f);
    }
}

TEST(ShaperCurves, UnknownCurvesAndTheStagesSlewTypeAreNotCurves)
{
    ShaperState state;
    float buf[4] = { 0.5f, 1, 2, 3 };
    // Below range, the slew type and one past the last type are all rejected. buf[3] still being 3
    // shows that nothing was written.
    for (int type : { -1, DistoStage::TYPE_SLEW_RATE, DistoStage::NBR_TYPES })
    {
        EXPECT_FALSE(ShaperCurves::process_block(DistoStage::get_curve(type), state, buf, buf, 4)) << type;
    }
    EXPECT_EQ(buf[3], 3.0f);

    // The shaper copies instead.
    for (int type : { -1, mfx::pi::dist3::Shaper::NBR_TYPES })
    {
        // Out-of-range shaper types pass 5.0 through unchanged.
        for (float y : shape_with_shaper(type, 5.0f))
        {
            EXPECT_EQ(y, 5.0f) << type;
        }
    }
}

TEST(ShaperCurves, PorridgePassesHalfAndSettlesTwoAtOne)
{
    const float rate = 4 * 44100.0f;
    // At 0.5 the very first sample already passes unchanged. At 2 the output settles to 1 within
    // 4096 samples.
    for (float level : { 0.5f, 2.0f })
    {
        ShaperState state;
        state.set_sample_freq(rate);
        std::vector<float> buf(4096, level);
        ShaperCurves::process_block(ShaperCurves::Curve_PORRIDGE, state, buf.data(), buf.data(), int(buf.size()));
        const float expected = std::min(level, 1.0f);
        EXPECT_NEAR(buf.back(), expected, 2e-3f) << level;
        if (level < 1)
        {
            EXPECT_EQ(buf.front(), level);
        }
    }
}

// After a loud peak the follower falls along a parabola of the set gravity,
// never more than 20 above the signal.
TEST(ShaperCurves, BounceFallsOnAParabolaNeverFarAboveTheSignal)
{
    const float rate = 4 * 44100.0f;
    ShaperState state;
    state.set_sample_freq(rate);
    std::vector<float> in(4096, 0.0f);
    // A ramp from 0.5 to 16 over the first 32 samples, followed by silence, launches the follower.
    for (int i = 0; i < 32; ++i)
    {
        in[size_t(i)] = 0.5f * float(i + 1);
    }
    std::vector<float> y(in.size());
    ShaperCurves::follow_bounce(state, y.data(), in.data(), int(in.size()));
    // Gravity in units per sample squared: 2 500 000 / 176 400² ≈ 8.03e-5.
    const double gravity = 2500000.0 / (double(rate) * rate);
    int nbr_flying = 0;
    for (size_t i = 33; i + 1 < y.size(); ++i)
    {
        EXPECT_LE(y[i], in[i] + 20.0f) << i;
        // A sample counts as flying when it and both neighbours are above 0 and the neighbours are
        // below 20. There the second difference must equal -gravity.
        const bool flying = y[i - 1] > 0 && y[i] > 0 && y[i + 1] > 0 && y[i - 1] < 20 && y[i + 1] < 20;
        if (flying)
        {
            EXPECT_NEAR(double(y[i + 1]) - 2 * y[i] + y[i - 1], -gravity, 1e-5) << i;
            ++nbr_flying;
        }
    }
    EXPECT_GT(nbr_flying, 100);
    // By the last sample the follower has come down to 0.
    EXPECT_EQ(y.back(), 0.0f);
}

TEST(SlewLimiter, RisesOneStepPerSample)
{
    mfx::pi::common::SlewLimiter slew;
    slew.set_sample_freq(4 * 44100.0f);
    // 628.318542 / 176 400 ≈ 0.0035619, the rise per sample the check expects while the input is
    // held at 1.
    slew.set_rates(628.318542f, 628.318542f);
    std::vector<float> buf(8, 1.0f);
    slew.process_block(buf.data(), buf.data(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(buf[size_t(i)], 0.0035619f * float(i + 1), 1e-6f) << i;
    }
}
