/*
 * Checks the four-lane SIMD biquad against four scalar Biquad sections that share its
 * coefficients. The fixture gives lane k and _ref[k] the same row of coef_b and coef_a. It also
 * fills 400 noise samples from a fixed seed. Each test runs one processing mode of _simd and
 * compares every output exactly with the matching scalar chain. Serial immediate equals sections 0
 * to 3 in series. Serial latency equals that chain delayed by four samples. The 2x2 modes run
 * lanes 0 then 2 on even samples and lanes 1 then 3 on odd ones. Each scalar section's state
 * advances only as the reference is evaluated, so references must be taken in sample order.
 */
#include "dsp/support/FlushDenormals.h"
#include "fstb/DataAlign.h"
#include "fstb/SingleObj.h"
#include "mfx/dsp/iir/Biquad.h"
#include "mfx/dsp/iir/Biquad4Simd.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ondrix_test::biquad4_simd_test
{
using namespace mfx::dsp::iir;

namespace
{

using Biq4 = Biquad4Simd<fstb::DataAlign<true>, fstb::DataAlign<true>, fstb::DataAlign<true>>;

// Row k holds b0, b1, b2 for section k. Each row in coef_a starts with a0 = 1.
const float coef_b[4][3] = {
    { 0.0675f, 0.135f, 0.0675f }, { 0.9f, -1.6f, 0.75f }, { 1.2f, 0.3f, -0.1f }, { 0.5f, 0.5f, 0.0f }
};
const float coef_a[4][3] = {
    { 1, -1.143f, 0.4128f }, { 1, -1.5f, 0.6f }, { 1, 0.2f, 0.1f }, { 1, -0.3f, 0.0f }
};

class Biquad4SimdTest : public ::testing::Test
{
protected:
    Biquad4SimdTest()
    {
        for (int k = 0; k < 4; ++k)
        {
            // set_z_eq_one loads a single lane, so the four sections can differ.
            _simd->set_z_eq_one(k, coef_b[k], coef_a[k]);
            _ref[k].set_z_eq(coef_b[k], coef_a[k]);
        }
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        _in.resize(400);
        for (float& x : _in)
        {
            x = dist(gen);
        }
    }

    // Runs x through _ref[first] to _ref[last] in order and advances their state. Call it once per
    // input sample, in order, or the reference drifts from the SIMD state.
    float ref_cascade(float x, int first = 0, int last = 3)
    {
        for (int k = first; k <= last; ++k)
        {
            x = _ref[k].process_sample(x);
        }
        return x;
    }

    // Members are built in declaration order, so this object exists before the filters are built
    // and is destroyed after them.
    const ondrix_test::FlushDenormals _flush;
    fstb::SingleObj<Biq4> _simd;
    Biquad _ref[4];
    std::vector<float> _in;
};

}  // namespace

TEST_F(Biquad4SimdTest, SerialImmediateEqualsFourChainedSectionsForAnyBlockLengths)
{
    std::vector<float> out(_in.size());
    int pos = 0;
    // The lengths add up to 196. They include 1, 2 and 3 as well as lengths that are not multiples
    // of 4, so filter state must carry correctly across calls of any length.
    for (int len : { 1, 4, 5, 64, 3, 100, 2, 17 })
    {
        _simd->process_block_serial_immediate(out.data() + pos, _in.data() + pos, len);
        pos += len;
    }
    for (int i = 0; i < pos; ++i)
    {
        // The whole SIMD output is computed first. The reference then consumes the same inputs one
        // by one in the same order.
        ASSERT_EQ(out[i], ref_cascade(_in[i])) << i;
    }
}

TEST_F(Biquad4SimdTest, SerialLatencyDelaysTheCascadeByFourSamples)
{
    std::vector<float> out(_in.size());
    _simd->process_block_serial_latency(out.data(), _in.data(), 150);
    // 150 + 50 = 200 samples, split so that the four-sample pipeline has to carry across the call
    // boundary.
    _simd->process_block_serial_latency(out.data() + 150, _in.data() + 150, 50);
    for (int i = 0; i < 200; ++i)
    {
        // The first four outputs are zero while the pipeline fills. After that, out[i] is the
        // cascade's output for input i - 4.
        const float expected = (i < 4) ? 0.0f : ref_cascade(_in[i - 4]);
        ASSERT_EQ(out[i], expected) << i;
    }
}

TEST_F(Biquad4SimdTest, TwoByTwoRunsTwoSectionsPerChannelWithOneSampleLatency)
{
    std::vector<float> out(_in.size());
    // The 400 samples are 200 interleaved pairs: even indices are channel 0 and odd indices are
    // channel 1.
    const int nbr_pairs = int(_in.size() / 2);
    _simd->process_block_2x2_latency(out.data(), _in.data(), nbr_pairs);
    for (int i = 0; i < nbr_pairs; ++i)
    {
        // Lanes 0, 2 for channel 0; lanes 1, 3 for channel 1.
        const float exp_0 = (i == 0) ? 0.0f : _ref[2].process_sample(_ref[0].process_sample(_in[(i - 1) * 2]));
        // Each pair comes out one pair late, so pair i holds the result for input pair i - 1, and
        // pair 0 is zero.
        const float exp_1 = (i == 0) ? 0.0f : _ref[3].process_sample(_ref[1].process_sample(_in[(i - 1) * 2 + 1]));
        ASSERT_EQ(out[i * 2], exp_0) << i;
        ASSERT_EQ(out[i * 2 + 1], exp_1) << i;
    }
}

TEST_F(Biquad4SimdTest, TwoByTwoImmediateRunsTwoSectionsPerChannelInPlaceForAnyBlockLengths)
{
    std::vector<float> buf = _in;
    int pair = 0;
    // 187 pairs (374 samples) fit in the 400-sample buffer. The 0 checks that an empty call leaves
    // the state alone.
    for (int len : { 1, 2, 64, 3, 100, 0, 17 })
    {
        // Input and output are the same pointer, so the immediate 2x2 mode is checked in place.
        _simd->process_block_2x2_immediate(buf.data() + pair * 2, buf.data() + pair * 2, len);
        pair += len;
    }
    for (int i = 0; i < pair; ++i)
    {
        ASSERT_EQ(buf[i * 2], _ref[2].process_sample(_ref[0].process_sample(_in[i * 2]))) << i;
        ASSERT_EQ(buf[i * 2 + 1], _ref[3].process_sample(_ref[1].process_sample(_in[i * 2 + 1]))) << i;
    }
}

} // namespace ondrix_test::biquad4_simd_test
