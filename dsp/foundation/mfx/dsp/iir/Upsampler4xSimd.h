#pragma once

#include "hiir/Upsampler2xFpu.h"

namespace mfx
{
namespace dsp
{
namespace iir
{

// 4x up-sampler made of two half-band stages: NC21 coefficients from the
// plain rate to twice the rate, then NC42 from twice to four times.
template <int NC42, int NC21>
class alignas(16) Upsampler4xSimd
{
public:
    // coef_42 holds NC42 coefficients, coef_21 NC21.
    void set_coefs(const double coef_42[], const double coef_21[])
    {
        _us_42.set_coefs(coef_42);
        _us_21.set_coefs(coef_21);
    }

    void clear_buffers()
    {
        _us_42.clear_buffers();
        _us_21.clear_buffers();
    }

    // dst receives 4 samples.
    void process_sample(float dst[4], float src)
    {
        float mid_0;
        float mid_1;
        _us_21.process_sample(mid_0, mid_1, src);
        _us_42.process_sample(dst[0], dst[1], mid_0);
        _us_42.process_sample(dst[2], dst[3], mid_1);
    }

    // dst receives 4 * nbr_spl samples.
    // The stages work on local copies for the block: writing dst cannot
    // force their state back to memory every sample.
    void process_block(float dst[], const float src[], int nbr_spl)
    {
        hiir::Upsampler2xFpu<NC42> us_42 = _us_42;
        hiir::Upsampler2xFpu<NC21> us_21 = _us_21;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            float mid_0;
            float mid_1;
            us_21.process_sample(mid_0, mid_1, src[pos]);
            float* d = dst + pos * 4;
            us_42.process_sample(d[0], d[1], mid_0);
            us_42.process_sample(d[2], d[3], mid_1);
        }
        _us_42 = us_42;
        _us_21 = us_21;
    }

    // Two up-samplers over two channels in one loop: their independent
    // recurrences overlap in the processor. Each gives what its own
    // process_block would.
    static void process_block_pair(Upsampler4xSimd& us_0, Upsampler4xSimd& us_1, float* const dst[2],
                                   const float* const src[2], int nbr_spl)
    {
        Upsampler4xSimd lane_0 = us_0;
        Upsampler4xSimd lane_1 = us_1;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            lane_0.process_sample(dst[0] + pos * 4, src[0][pos]);
            lane_1.process_sample(dst[1] + pos * 4, src[1][pos]);
        }
        us_0 = lane_0;
        us_1 = lane_1;
    }

private:
    hiir::Upsampler2xFpu<NC42> _us_42;
    hiir::Upsampler2xFpu<NC21> _us_21;
};

} // namespace iir
} // namespace dsp
} // namespace mfx
