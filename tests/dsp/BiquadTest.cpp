/*
 * Tests the scalar IIR building blocks. Biquad must pass a signal unchanged by default, and its
 * block processing must equal its per-sample processing for any split, also in place. AllPass2p
 * must have unit gain at every tested frequency, measured from a 4096-sample impulse response.
 * AllPass1pChain is tested on how resizing treats coefficients and memory, on not allocating
 * within reserved room, on its tap output, and on each stage being a first-order all-pass.
 */
#include "dsp/support/FlushDenormals.h"
#include "dsp/effects/support/AllocCounter.h"
#include "mfx/dsp/iir/AllPass1pChain.h"
#include "mfx/dsp/iir/AllPass2p.h"
#include "mfx/dsp/iir/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace ondrix_test::biquad_test
{
using namespace mfx::dsp::iir;

namespace
{

// Returns fixed-seed noise in [-1, 1), so each run sees the same input.
std::vector<float> make_noise(int len, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> v(size_t(len), 0.0f);
    for (float& x : v)
    {
        x = dist(gen);
    }
    return v;
}

// The DC gain is sum(b) / sum(a) = 0.27 / 0.2698, close to 1.
const float lp_b[3] = { 0.0675f, 0.135f, 0.0675f };
const float lp_a[3] = { 1.0f, -1.143f, 0.4128f };

}  // namespace

// The section keeps its default coefficients, so the output must equal the input bit for bit.
TEST(Biquad, NewSectionPassesTheSignalForAnyBlockSplit)
{
    Biquad biq;
    const std::vector<float> in = make_noise(12, 1);
    std::vector<float> out(in.size());
    // 1 + 2 + 3 + 6 samples: calls start with the memory position at 1 too.
    int pos = 0;
    for (int len : { 1, 2, 3, 6 })
    {
        biq.process_block(out.data() + pos, in.data() + pos, len);
        pos += len;
    }
    EXPECT_EQ(out, in);
}

TEST(Biquad, BlocksOfAnyLengthEqualSampleBySampleProcessing)
{
    const ondrix_test::FlushDenormals flush;
    Biquad blk;
    Biquad ref;
    blk.set_z_eq(lp_b, lp_a);
    ref.set_z_eq(lp_b, lp_a);
    std::vector<float> buf = make_noise(200, 2);
    std::vector<float> expected(buf.size());
    for (size_t i = 0; i < buf.size(); ++i)
    {
        // The reference is computed sample by sample before buf is overwritten in place.
        expected[i] = ref.process_sample(buf[i]);
    }
    int pos = 0;
    // 5 + 1 + 64 + 7 + 2 + 121 = 200, the whole buffer, with lengths of 1 and 2 among them.
    for (int len : { 5, 1, 64, 7, 2, 121 })
    {
        blk.process_block(buf.data() + pos, buf.data() + pos, len);   // in place
        pos += len;
    }
    EXPECT_EQ(buf, expected);
}

TEST(AllPass2p, HasUnitMagnitudeResponse)
{
    const ondrix_test::FlushDenormals flush;
    AllPass2p ap;
    ap.set_coefs(0.6f, -0.9f);
    // The impulse response is cut at 4096 samples. The tolerance of 1e-4 assumes the tail beyond
    // that is negligible.
    const int len = 4096;
    std::vector<float> imp(len, 0.0f);
    imp[0] = 1;
    ap.process_block(imp.data(), imp.data(), len);
    for (double w : { 0.1, 0.7, 1.5, 2.9 })
    {
        std::complex<double> h = 0;
        for (int n = 0; n < len; ++n)
        {
            // Evaluates the DFT H(w) = sum h[n] e^(-i w n) at angular frequency w in radians per
            // sample.
            h += double(imp[n]) * std::polar(1.0, -w * n);
        }
        EXPECT_NEAR(std::abs(h), 1.0, 1e-4) << w;
    }
}

TEST(AllPass1pChain, SetLengthKeepsSurvivingStagesAndZeroesNewOnes)
{
    AllPass1pChain chain;
    // Growing from 3 to 5 stages keeps stages 0 to 2 and gives stages 3 and 4 the coefficient 0.
    // Shrinking to 2 keeps stages 0 and 1.
    chain.set_length(3);
    for (int s = 0; s < 3; ++s)
    {
        chain.set_coef(s, 0.1f * float(s + 1));
    }
    chain.set_length(5);
    EXPECT_EQ(chain.get_coef(2), 0.3f);
    EXPECT_EQ(chain.get_coef(3), 0.0f);
    EXPECT_EQ(chain.get_coef(4), 0.0f);
    chain.set_length(2);
    EXPECT_EQ(chain.get_length(), 2);
    EXPECT_EQ(chain.get_coef(1), 0.2f);
}

// With coefficient 0 every stage is a one-sample delay, so a new stage's
// memory comes out of the stage after it at the next sample.
TEST(AllPass1pChain, GrowingFromTheLastStageCopiesItsMemory)
{
    for (bool from_last : { true, false })
    {
        AllPass1pChain chain;
        chain.set_length(1);
        // With coefficient 0, the impulse sits in stage 0's memory and comes out one sample later.
        chain.process_sample(1);
        EXPECT_EQ(chain.process_sample(0), 1.0f);
        if (from_last)
        {
            // Stages 1 and 2 get a copy of stage 0's memory, which holds 1, so the next output is
            // 1.
            chain.set_length_from_last(3);
        }
        else
        {
            // set_length adds stages 1 and 2 with zero memory, so the output, taken from stage 2,
            // is 0.
            chain.set_length(3);
        }
        EXPECT_EQ(chain.process_sample(0), from_last ? 1.0f : 0.0f);
    }
}

TEST(AllPass1pChain, LengthsWithinTheReservedRoomNeverAllocate)
{
    AllPass1pChain chain;
    chain.reserve(40);
    // The count is taken after reserve, so only allocations made by set_length would change it.
    const long before = ondrix_test::AllocCounter::get_count();
    for (int len : { 2, 40, 1, 34, 40 })
    {
        chain.set_length(len);
    }
    EXPECT_EQ(ondrix_test::AllocCounter::get_count(), before);
    EXPECT_EQ(chain.get_length(), 40);
}

// The tap reads any stage's output on the way through; the chain's output
// is the same with or without it.
TEST(AllPass1pChain, TapGivesTheOutputOfTheChosenStage)
{
    const std::vector<float> x = make_noise(64, 5);
    for (int tap : { 0, 2, 4 })
    {
        AllPass1pChain whole;
        AllPass1pChain tapped;
        AllPass1pChain front;
        whole.set_length(5);
        tapped.set_length(5);
        // front has tap + 1 stages, so its output is the output of stage tap of a longer chain fed
        // the same samples.
        front.set_length(tap + 1);
        for (float v : x)
        {
            float tap_val = 0;
            // The last argument receives the output of stage tap, while the return value is still
            // the output of the last stage.
            const float y = tapped.process_sample_coef_tap(v, 0.3f, tap, tap_val);
            EXPECT_EQ(y, whole.process_sample_coef(v, 0.3f));
            EXPECT_EQ(tap_val, front.process_sample_coef(v, 0.3f)) << tap;
        }
    }
}

TEST(AllPass1pChain, EachStageIsAFirstOrderAllPass)
{
    // One stage with coefficient c: impulse response c, 1 - c^2, -c (1 - c^2), ...
    AllPass1pChain chain;
    chain.set_length(1);
    chain.set_coef(0, 0.5f);
    // With c = 0.5 the outputs are c = 0.5, then 1 - c^2 = 0.75, then -c (1 - c^2) = -0.375.
    EXPECT_FLOAT_EQ(chain.process_sample(1), 0.5f);
    EXPECT_FLOAT_EQ(chain.process_sample(0), 0.75f);
    EXPECT_FLOAT_EQ(chain.process_sample(0), -0.375f);

    // Two stages equal two single stages in series.
    AllPass1pChain two;
    AllPass1pChain s1;
    AllPass1pChain s2;
    two.set_length(2);
    s1.set_length(1);
    s2.set_length(1);
    const std::vector<float> in = make_noise(50, 3);
    for (float x : in)
    {
        const float y = two.process_sample_coef(x, -0.3f);
        // s1 feeds s2, both with coefficient -0.3, so the pair is the reference for the two-stage
        // chain.
        EXPECT_FLOAT_EQ(y, s2.process_sample_coef(s1.process_sample_coef(x, -0.3f), -0.3f));
    }
}

} // namespace ondrix_test::biquad_test
