#pragma once

#include "hiir/Downsampler2xFpu.h"

namespace mfx
{
namespace dsp
{
namespace iir
{

// 4x down-sampler matching Upsampler4xSimd: NC42 coefficients from four
// times to twice the rate, then NC21 from twice to the plain rate.
template <int NC42, int NC21>
class alignas(16) Downsampler4xSimd
{
public:
    // coef_42 holds NC42 coefficients, coef_21 NC21.
    void set_coefs(const double coef_42[], const double coef_21[])
    {
        _ds_42.set_coefs(coef_42);
        _ds_21.set_coefs(coef_21);
    }

    void clear_buffers()
    {
        _ds_42.clear_buffers();
        _ds_21.clear_buffers();
    }

    // src holds 4 samples.
    float process_sample(const float src[4])
    {
        const float mid[2] = { _ds_42.process_sample(src), _ds_42.process_sample(src + 2) };
        return _ds_21.process_sample(mid);
    }

    // src holds 4 * nbr_spl samples.
    // The stages work on local copies for the block: writing dst cannot
    // force their state back to memory every sample.
    void process_block(float dst[], const float src[], int nbr_spl)
    {
        hiir::Downsampler2xFpu<NC42> ds_42 = _ds_42;
        hiir::Downsampler2xFpu<NC21> ds_21 = _ds_21;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            const float* s = src + pos * 4;
            const float mid[2] = { ds_42.process_sample(s), ds_42.process_sample(s + 2) };
            dst[pos] = ds_21.process_sample(mid);
        }
        _ds_42 = ds_42;
        _ds_21 = ds_21;
    }

    // Two down-samplers over two channels in one loop: their independent
    // recurrences overlap in the processor. Each gives what its own
    // process_block would.
    static void process_block_pair(Downsampler4xSimd& ds_0, Downsampler4xSimd& ds_1, float* const dst[2],
                                   const float* const src[2], int nbr_spl)
    {
        Downsampler4xSimd lane_0 = ds_0;
        Downsampler4xSimd lane_1 = ds_1;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            const float y_0 = lane_0.process_sample(src[0] + pos * 4);
            const float y_1 = lane_1.process_sample(src[1] + pos * 4);
            dst[0][pos] = y_0;
            dst[1][pos] = y_1;
        }
        ds_0 = lane_0;
        ds_1 = lane_1;
    }

private:
    hiir::Downsampler2xFpu<NC42> _ds_42;
    hiir::Downsampler2xFpu<NC21> _ds_21;
};

} // namespace iir
} // namespace dsp
} // namespace mfx
