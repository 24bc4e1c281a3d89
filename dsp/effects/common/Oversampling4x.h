// The 4x oversampling of the distortions and filters: two cascaded 2x
// half-band polyphase IIR stages, 8 coefficients between the plain and
// twice the rate and 3 between twice and four times the rate. Each effect
// chooses the transition bandwidths of its two stages.
#pragma once

#include "mfx/dsp/iir/Downsampler4xSimd.h"
#include "mfx/dsp/iir/Upsampler4xSimd.h"

namespace mfx
{
namespace pi
{
namespace common
{

class Oversampling4x
{
public:
    static constexpr int NBR_COEF_42 = 3;
    static constexpr int NBR_COEF_21 = 8;
    static constexpr int RATIO = 4;

    using Upsampler = dsp::iir::Upsampler4xSimd<NBR_COEF_42, NBR_COEF_21>;
    using Downsampler = dsp::iir::Downsampler4xSimd<NBR_COEF_42, NBR_COEF_21>;

    static void design(double coef_42[NBR_COEF_42], double coef_21[NBR_COEF_21],
                       double tbw_42, double tbw_21);

    // Group delay at 1 kHz of one up- and one down-sampling, in samples of
    // the plain rate, rounded to the nearest integer.
    static int compute_latency(const double coef_42[NBR_COEF_42],
                               const double coef_21[NBR_COEF_21], double sample_freq);
};

} // namespace common
} // namespace pi
} // namespace mfx
