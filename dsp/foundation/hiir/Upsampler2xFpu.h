#pragma once

#include <cstddef>

namespace hiir
{

// 2x up-sampler: a polyphase half-band IIR filter of NC first-order
// all-pass sections in z^-2. Path 0 chains the even-indexed coefficients,
// path 1 the odd-indexed ones; each input yields path 0's then path 1's
// output.
template <int NC>
class Upsampler2xFpu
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

    void process_sample(float& out_0, float& out_1, float in)
    {
        float even = in;
        float odd = in;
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
        out_0 = even;
        out_1 = odd;
    }

    // out holds 2 * nbr_spl samples.
    void process_block(float out[], const float in[], int nbr_spl)
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            process_sample(out[pos * 2], out[pos * 2 + 1], in[pos]);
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
