/*
 * Checks a 4x SIMD IIR upsampler and its matching downsampler, both loaded in the fixture
 * constructor with the same two designs, one of 3 coefficients and one of 8. One test sends a slow
 * sine up and back down and compares peak levels. The other feeds a tone one sample at a time and
 * measures how much reaches its first image at the 4x rate.
 */
#include "dsp/support/FlushDenormals.h"
#include "hiir/PolyphaseIir2Designer.h"
#include "mfx/dsp/iir/Downsampler4xSimd.h"
#include "mfx/dsp/iir/Upsampler4xSimd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ondrix_test::upsampler4x_simd_test
{
using namespace mfx::dsp::iir;

namespace
{

class Oversampler4xTest : public ::testing::Test
{
protected:
    Oversampler4xTest()
    {
        double coef_42[3];
        double coef_21[8];
        hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_42, 3, 0.225513);
        hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_21, 8, 0.0159287);
        _us.set_coefs(coef_42, coef_21);
        _ds.set_coefs(coef_42, coef_21);
    }

    const ondrix_test::FlushDenormals _flush;
    Upsampler4xSimd<3, 8> _us;
    Downsampler4xSimd<3, 8> _ds;
};

}  // namespace

TEST_F(Oversampler4xTest, UpThenDownKeepsALowSineAndItsLevel)
{
    const int len = 4000;
    std::vector<float> in(len);
    for (int i = 0; i < len; ++i)
    {
        in[i] = float(std::sin(i * 0.05));
    }
    std::vector<float> up(len * 4);
    std::vector<float> out(len);
    _us.process_block(up.data(), in.data(), len);
    _ds.process_block(out.data(), up.data(), len);

    double peak_in = 0;
    double peak_out = 0;
    // Only the second half is measured, after the filters' start-up transient. Peaks are compared
    // instead of single samples because the round trip delays the sine. At 0.05 rad per sample one
    // period is about 126 samples, so 2000 samples hold about 16 periods.
    for (int i = len / 2; i < len; ++i)
    {
        peak_in = std::max(peak_in, std::fabs(double(in[i])));
        peak_out = std::max(peak_out, std::fabs(double(out[i])));
    }
    EXPECT_NEAR(peak_out, peak_in, 1e-3);
}

TEST_F(Oversampler4xTest, UpsamplerRejectsImagesAboveTheOriginalBand)
{
    // A tone at 0.4 of the input Nyquist frequency; its first image lies
    // far into the stop band of the 1x-to-2x stage.
    const int len = 4000;
    std::vector<float> up(len * 4);
    for (int i = 0; i < len; ++i)
    {
        // Each call takes one input sample and writes four output samples, hence the stride of 4.
        _us.process_sample(up.data() + i * 4, float(std::sin(i * 0.4 * M_PI)));
    }
    // Demodulate the image at 2 pi - 0.4 pi over the 4x-rate stream.
    double re = 0;
    double im = 0;
    // At the input rate the image of 0.4π lies at 1.6π. At four times the rate every frequency is
    // divided by 4, which gives 0.4π rad per output sample.
    const double w_img = (2.0 - 0.4) * M_PI / 4;
    for (int n = len * 2; n < len * 4; ++n)
    {
        re += up[n] * std::cos(w_img * n);
        im += up[n] * std::sin(w_img * n);
    }
    // Summing N samples of a real sinusoid of amplitude A against cos and sin gives a magnitude
    // near A·N/2. Doubling that and dividing by N = 8000 estimates the image amplitude.
    const double img_level = 2 * std::hypot(re, im) / (len * 2);
    EXPECT_LT(img_level, 1e-3);
}

} // namespace ondrix_test::upsampler4x_simd_test
