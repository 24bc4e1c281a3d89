#pragma once

#include <cstddef>

namespace hiir
{

// 2x down-sampler matching Upsampler2xFpu: the later sample of each pair
// feeds path 0 (even-indexed coefficients), the earlier one path 1, and the
// output is half the sum of the two paths.
template <int NC>
class Downsampler2xFpu
{
    static_assert(NC > 0, "at least one coefficient");
    static constexpr std::size_t NBR_COEFS = std::size_t(NC);

public:
    // coef_arr holds NC coefficients.
    void set_coefs(const double coef_arr[])
    {
        for (int i = 0; i < NC; ++i)
        {
            _coef[i] = float(coef_arr[i]);
        }
    }

    void clear_buffers()
    {
        for (int i = 0; i < NC; ++i)
        {
            _mem_x[i] = 0;
            _mem_y[i] = 0;
        }
    }

    // in holds one pair of samples.
    float process_sample(const float in[2])
    {
        float even = in[1];
        float odd = in[0];
        int i = 0;
        for (; i + 1 < NC; i += 2)
        {
            even = process_section(i, even);
            odd = process_section(i + 1, odd);
        }
        if (i < NC)
        {
            even = process_section(i, even);
        }
        return 0.5f * (even + odd);
    }

    // in holds 2 * nbr_spl samples.
    void process_block(float out[], const float in[], int nbr_spl)
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            out[pos] = process_sample(in + pos * 2);
        }
    }

private:
    float process_section(int i, float x)
    {
        const float y = (x - _mem_y[i]) * _coef[i] + _mem_x[i];
        _mem_x[i] = x;
        _mem_y[i] = y;
        return y;
    }

    float _coef[NBR_COEFS] = {};
    float _mem_x[NBR_COEFS] = {};   // previous input of each section
    float _mem_y[NBR_COEFS] = {};   // previous output of each section
};

} // namespace hiir
