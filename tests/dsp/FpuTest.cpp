/*
 * Checks edge behaviour of the Fpu mixing routines. A ramped gain goes linearly from the start
 * gain over the block and stops one step short of the end gain. With equal gains of 0, a vlrauto
 * mix leaves the destination alone and a constant-gain copy writes +0 whatever the input. Equal
 * gains of 1 keep NaN and -0. A ramp is used whenever the gains differ, even by one float step.
 * Further checks cover channel sums, sums of squares, sum and difference, interleaved writes that
 * touch only some channels, a 2x2 matrix in place, and copying a buffer onto itself.
 */
#include "mfx/dsp/mix/Fpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using mfx::dsp::StereoLevel;
using mfx::dsp::mix::Fpu;

namespace
{

bool is_pos_zero(float x)
{
    // -0 compares equal to 0, so the sign bit separates it from +0.
    return x == 0 && !std::signbit(x);
}

}  // namespace

TEST(Fpu, RampStartsAtTheStartGainAndNeverReachesTheEndWithinTheBlock)
{
    const float in[4] = { 1, 1, 1, 1 };
    float out[4];
    // The step is (1 - 0) / 4 = 0.25 and out[k] = 0.25 k, so the last sample is 0.75, not 1.
    Fpu::copy_1_1_vlr(out, in, 4, 0.0f, 1.0f);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.25f);
    EXPECT_EQ(out[2], 0.5f);
    EXPECT_EQ(out[3], 0.75f);

    // With one sample, only the start gain is used.
    Fpu::copy_1_1_vlr(out, in, 1, 0.3f, 1.0f);
    EXPECT_EQ(out[0], 0.3f);

    Fpu::copy_1_1_vlrauto(out, in, 4, 1.0f, 1.0f);
    EXPECT_EQ(out[3], 1.0f);
}

TEST(Fpu, ZeroConstantGainMixesNothingAndCopiesPositiveZeroWhateverTheInput)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float in[3] = { inf, nan, -1.0f };

    float mix[3] = { 1, 2, 3 };
    // Equal gains of 0: the mix is skipped, so inf and NaN in the input leave the destination
    // untouched.
    Fpu::mix_1_1_vlrauto(mix, in, 3, 0.0f, 0.0f);
    EXPECT_EQ(mix[0], 1.0f);
    EXPECT_EQ(mix[1], 2.0f);
    EXPECT_EQ(mix[2], 3.0f);

    // The plain ramped form always multiplies: inf * 0 and NaN * 0 give NaN.
    Fpu::mix_1_1_vlr(mix, in, 3, 0.0f, 0.0f);
    EXPECT_TRUE(std::isnan(mix[0]));
    EXPECT_TRUE(std::isnan(mix[1]));

    float out[3];
    // A gain of 0 writes +0 without using the input values.
    Fpu::copy_1_1_v(out, in, 3, 0.0f);
    for (float x : out)
    {
        EXPECT_TRUE(is_pos_zero(x));
    }
    Fpu::copy_1_1_vlrauto(out, in, 3, 0.0f, 0.0f);
    for (float x : out)
    {
        EXPECT_TRUE(is_pos_zero(x));
    }

    // Interleaved shapes always multiply, so a negative input gives -0.
    float inter[6];
    Fpu::copy_1_2i_v(inter, in + 2, 1, 0.0f);
    EXPECT_TRUE(std::signbit(inter[0]));
}

TEST(Fpu, UnitConstantGainScaleLeavesTheBufferBitIdentical)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float data[2] = { nan, -0.0f };
    Fpu::scale_1_vlrauto(data, 2, 1.0f, 1.0f);
    EXPECT_TRUE(std::isnan(data[0]));
    EXPECT_TRUE(std::signbit(data[1]));
}

TEST(Fpu, AutoFormRampsWhenTheEndIsTheNextFloatAboveTheStart)
{
    // The ramp multiplies even by 0, so an infinite input gives NaN, while
    // the constant form with gain 0 would leave the destination alone.
    const float in[2] = { std::numeric_limits<float>::infinity(), 1 };
    float out[2] = { 5, 5 };
    // denorm_min is the next float above 0, so the gains differ and the ramp path runs.
    Fpu::mix_1_1_vlrauto(out, in, 2, 0.0f, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::isnan(out[0]));
}

TEST(Fpu, ChannelSumsSumsOfSquaresAndSumDifference)
{
    const float pair[2] = { 0.5f, 0.5f };
    float out[1];
    // The two channels of each frame are summed: 0.5 + 0.5 = 1.
    Fpu::copy_2i_1(out, pair, 1);
    EXPECT_EQ(out[0], 1.0f);

    const float quad[4] = { 1, 2, 3, 4 };
    Fpu::copy_4i_1(out, quad, 1);
    EXPECT_EQ(out[0], 10.0f);

    float a[1] = { 3 };
    float b[1] = { 1 };
    // In place, a becomes a + b = 4 and b becomes a - b = 2.
    Fpu::add_sub_ip_2_2(a, b, 1);
    EXPECT_EQ(a[0], 4.0f);
    EXPECT_EQ(b[0], 2.0f);

    const float c1[1] = { 1 };
    const float c2[1] = { 2 };
    const float c3[1] = { 3 };
    const float* src[3] = { c1, c2, c3 };
    // 1 + 4 + 9 = 14, and with 0.5 added the result is 14.5.
    Fpu::sum_square_n_1(out, src, 1, 3, 0.5f);
    EXPECT_EQ(out[0], 14.5f);
    // The same sum scaled by 2: (14 + 0.5) * 2 = 29.
    Fpu::sum_square_n_1_v(out, src, 1, 3, 0.5f, 2.0f);
    EXPECT_EQ(out[0], 29.0f);

    const float s0[1] = { 7 };
    const float s1[1] = { 9 };
    // At crossfade position 0 the output is s0 alone.
    Fpu::copy_xfade_2_1_v(out, s0, s1, 1, 0.0f);
    EXPECT_EQ(out[0], 7.0f);
}

TEST(Fpu, PartialInterleavedWritesLeaveTheOtherChannelsUntouched)
{
    float stereo[6] = { 1, 2, 3, 4, 5, 6 };
    // Clears the first channel of each of three stereo frames (indices 0, 2, 4) and leaves the
    // second channel.
    Fpu::clear_nim(stereo, 3, 1, 1);
    EXPECT_EQ(stereo[0], 0.0f);
    EXPECT_EQ(stereo[1], 2.0f);
    EXPECT_EQ(stereo[4], 0.0f);
    EXPECT_EQ(stereo[5], 6.0f);
    Fpu::clear_nim(stereo, 3, 2, 0);
    for (float x : stereo)
    {
        EXPECT_EQ(x, 0.0f);
    }

    const float l[2] = { 1, 2 };
    const float r[2] = { 3, 4 };
    float quad[8] = { 9, 9, 9, 9, 9, 9, 9, 9 };
    // l and r go to channels 0 and 1 of each four-channel frame, and channels 2 and 3 keep their
    // 9s.
    Fpu::copy_2_4i2(quad, l, r, 2);
    EXPECT_EQ(std::vector<float>(quad, quad + 8), (std::vector<float>{ 1, 3, 9, 9, 2, 4, 9, 9 }));

    float d0[2];
    float d1[2];
    Fpu::copy_4i2_2(d0, d1, quad, 2);
    EXPECT_EQ(d0[1], 2.0f);
    EXPECT_EQ(d1[1], 4.0f);

    const float st[4] = { 1, 2, 3, 4 };
    float four[8] = { 9, 9, 9, 9, 9, 9, 9, 9 };
    // Two stereo frames are written to channels 0 and 1 of four-channel frames, giving 1, 2, 9, 9,
    // 3, 4, 9, 9.
    Fpu::copy_nip_mip(four, st, 2, 4, 2, 2);
    EXPECT_EQ(std::vector<float>(four, four + 8), (std::vector<float>{ 1, 2, 9, 9, 3, 4, 9, 9 }));
}

TEST(Fpu, MatrixPassesOrSwapsAPairAlsoInPlace)
{
    float l[2] = { 1, 2 };
    float r[2] = { 3, 4 };
    Fpu::copy_mat_2_2_v(l, r, l, r, 2, StereoLevel{ 1, 0, 0, 1 });
    EXPECT_EQ(l[1], 2.0f);
    EXPECT_EQ(r[1], 4.0f);
    // The swap is done in place, so each sample of both inputs must be read before either output
    // is written: l[0] becomes 3 and r[0] becomes 1.
    Fpu::copy_mat_2_2_v(l, r, l, r, 2, StereoLevel{ 0, 1, 1, 0 });
    EXPECT_EQ(l[0], 3.0f);
    EXPECT_EQ(r[0], 1.0f);
}

TEST(Fpu, CopyingABufferOntoItselfLeavesItUnchanged)
{
    float data[3] = { 1, 2, 3 };
    // Source and destination are the same pointer.
    Fpu::copy_1_1(data, data, 3);
    Fpu::copy_1_1_v(data, data, 3, 1.0f);
    Fpu::copy_2_2(data, data, data, data, 3);
    EXPECT_EQ(std::vector<float>(data, data + 3), (std::vector<float>{ 1, 2, 3 }));
}
