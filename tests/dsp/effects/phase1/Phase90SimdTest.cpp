// The phase-difference networks of every size: impulse response, quadrature
// at a quarter of the rate, block and sample processing alike, clearing.
#include "dsp/effects/phase1/Phase90Simd.h"
#include "hiir/PolyphaseIir2Designer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ondrix_test::phase90_simd_test
{
using namespace mfx::pi::phase1;

namespace
{

// Spread over 0.1 .. 0.9, so transients die out within a few hundred samples.
template <int NC>
std::vector<double> spread_coefs()
{
    std::vector<double> coef(NC);
    for (int k = 0; k < NC; ++k)
    {
        coef[k] = 0.1 + 0.8 * k / (NC - 1);
    }
    return coef;
}

template <class T>
class Phase90SimdTest : public ::testing::Test
{
};

using Sizes = ::testing::Types<Phase90Simd<4>, Phase90Simd<8>, Phase90Simd<16>, Phase90Simd<32>>;
TYPED_TEST_SUITE(Phase90SimdTest, Sizes);

} // namespace

TYPED_TEST(Phase90SimdTest, ImpulseGivesTheEvenProductOnOut0AndTheOddProductOnOut1)
{
    constexpr int NC = TypeParam::NBR_COEFS;
    const std::vector<double> coef = spread_coefs<NC>();
    TypeParam net;
    ASSERT_EQ(net.get_nbr_coefs(), NC);
    net.set_coefs(coef.data());

    double even = 1;
    double odd = 1;
    for (int k = 0; k < NC; k += 2)
    {
        even *= coef[k];
        odd *= coef[k + 1];
    }
    float out_0[5];
    float out_1[5];
    for (int t = 0; t < 5; ++t)
    {
        net.process_sample(out_0[t], out_1[t], t == 0 ? 1.0f : 0.0f);
    }
    EXPECT_EQ(out_0[0], 0);
    EXPECT_EQ(out_0[1], 0);
    EXPECT_NEAR(out_0[2], even, 1e-6 * even);
    EXPECT_EQ(out_1[0], 0);
    EXPECT_EQ(out_1[1], 0);
    EXPECT_EQ(out_1[2], 0);
    EXPECT_NEAR(out_1[3], odd, 1e-6 * odd);
}

TYPED_TEST(Phase90SimdTest, QuarterRateSineLeavesBothOutputsEqualAndNinetyDegreesApart)
{
    constexpr int NC = TypeParam::NBR_COEFS;
    const std::vector<double> coef = spread_coefs<NC>();
    TypeParam net;
    net.set_coefs(coef.data());

    // x = sin(pi t / 2 + 0.3): out_0 is x two samples late, out_1 three.
    const int len = 4000;
    std::vector<float> in(len), out_0(len), out_1(len);
    for (int t = 0; t < len; ++t)
    {
        in[t] = float(std::sin(M_PI / 2 * t + 0.3));
    }
    net.process_block(out_0.data(), out_1.data(), in.data(), len);
    for (int t = len - 100; t < len; ++t)
    {
        ASSERT_NEAR(out_0[t], in[t - 2], 1e-4) << t;
        ASSERT_NEAR(out_1[t], in[t - 3], 1e-4) << t;
    }
}

TYPED_TEST(Phase90SimdTest, BlockEqualsSamplesAndClearingKeepsTheAlternation)
{
    constexpr int NC = TypeParam::NBR_COEFS;
    const std::vector<double> coef = spread_coefs<NC>();
    TypeParam by_block;
    TypeParam by_sample;
    by_block.set_coefs(coef.data());
    by_sample.set_coefs(coef.data());

    const int len = 37;
    std::vector<float> in(len), block_0(len), block_1(len);
    for (int t = 0; t < len; ++t)
    {
        in[t] = float(std::sin(0.37 * t)) + (t == len - 1 ? 0.5f : 0.0f);
    }
    by_block.process_block(block_0.data(), block_1.data(), in.data(), len);
    for (int t = 0; t < len; ++t)
    {
        float o0;
        float o1;
        by_sample.process_sample(o0, o1, in[t]);
        ASSERT_EQ(o0, block_0[t]) << t;
        ASSERT_EQ(o1, block_1[t]) << t;
    }

    // After a clear, zeros keep out_0 silent while the retained last input
    // still reaches out_1, one sample later, scaled by the first odd coefficient.
    by_block.clear_buffers();
    by_sample.clear_buffers();
    float o0[4];
    float o1[4];
    for (int t = 0; t < 4; ++t)
    {
        by_sample.process_sample(o0[t], o1[t], 0);
        EXPECT_EQ(o0[t], 0) << t;
    }
    EXPECT_EQ(o1[0], 0);
    EXPECT_NE(o1[2], 0);
    float b0[4];
    float b1[4];
    const float zeros[4] = {};
    by_block.process_block(b0, b1, zeros, 4);
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ(b1[t], o1[t]) << t;
    }
}

TEST(Phase90Simd, DesignedNetworkKeepsNinetyDegreesWithinADegreeAcrossTheBand)
{
    Phase90Simd<8> net;
    double coef[8];
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef, 8, 0.001);
    net.set_coefs(coef);
    const int len = 40000;
    std::vector<float> in(len), out_0(len), out_1(len);
    // At 1/20 of the rate, a quarter cycle is 5 samples.
    for (int t = 0; t < len; ++t)
    {
        in[t] = float(std::sin(2 * M_PI * t / 20));
    }
    net.process_block(out_0.data(), out_1.data(), in.data(), len);
    double dot = 0;
    double e0 = 0;
    double e1 = 0;
    for (int t = len - 2000; t < len; ++t)
    {
        dot += out_0[t] * out_1[t];
        e0 += out_0[t] * out_0[t];
        e1 += out_1[t] * out_1[t];
    }
    EXPECT_NEAR(e0 / e1, 1, 1e-3);
    // The cosine of the angle between the outputs: 0.0175 is one degree off.
    EXPECT_NEAR(dot / std::sqrt(e0 * e1), 0, 0.0175);
}

} // namespace ondrix_test::phase90_simd_test
