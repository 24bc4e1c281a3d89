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

    // The coefficients of one design, for both stages.
    class CoefSet
    {
    public:
        void load(Upsampler& us) const { us.set_coefs(_coef_42, _coef_21); }
        void load(Downsampler& ds) const { ds.set_coefs(_coef_42, _coef_21); }

        double _coef_42[NBR_COEF_42];
        double _coef_21[NBR_COEF_21];
    };

    static void design(double coef_42[NBR_COEF_42], double coef_21[NBR_COEF_21],
                       double tbw_42, double tbw_21);

    // The two designs the effects share, each built once on first use.
    // Steep: transition bandwidths 0.255 (2x to 4x) and 0.01 (1x to 2x).
    static const CoefSet& use_coefs_steep();
    // Gentle: 0.225513 and 0.0159287, a wider first transition band.
    static const CoefSet& use_coefs_gentle();

    // Group delay at 1 kHz of one up- and one down-sampling, in samples of
    // the plain rate.
    static double compute_group_delay(const CoefSet& coefs, double sample_freq);

    // Group delay at 1 kHz of one up- and one down-sampling, in samples of
    // the plain rate, rounded to the nearest integer.
    static int compute_latency(const double coef_42[NBR_COEF_42],
                               const double coef_21[NBR_COEF_21], double sample_freq);

private:
    static double compute_chain_delay(const double coef_42[NBR_COEF_42],
                                      const double coef_21[NBR_COEF_21], double sample_freq);
};

} // namespace common
} // namespace pi
} // namespace mfx
