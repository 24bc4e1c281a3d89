#pragma once

#include <cstddef>

namespace rsplold
{

// Halves the rate with a polyphase IIR half-band filter: two chains of
// first-order all-pass stages, one on the odd and one on the even input
// samples, summed. The sum has a gain of 2 in the pass band; callers scale
// their input by 0.5.
class Downsampler2Flt
{
public:
    static constexpr size_t kCoefCount = 7;

    // Coefficients in the order that alternates between the two paths:
    // 0, 2, 4, 6 on the odd samples, 1, 3, 5 on the even ones.
    explicit Downsampler2Flt(const float (&coefs)[kCoefCount]);
    virtual ~Downsampler2Flt() = default;

    void clear_buffers();
    // count output samples from 2 x count input samples.
    void downsample_block(float* dest, const float* src, long count);
    // One output sample whose odd input is 0: the even-only input of a
    // player already at the output rate.
    float process_even_only(float even);
    // Keeps the odd path's states out of the denormal range.
    void flush_odd_path();

private:
    // A chain of stages y = (x - y_prev) x c + x_prev, where x_prev of a
    // later stage is the previous output of the stage before it.
    template <size_t N>
    static float run_path(float x, float& first_input, float (&outputs)[N], const float (&coefs)[N])
    {
        float x_prev = first_input;
        first_input = x;
        for (size_t s = 0; s < N; ++s)
        {
            const float y = (x - outputs[s]) * coefs[s] + x_prev;
            x_prev = outputs[s];
            outputs[s] = y;
            x = y;
        }
        return x;
    }
    float process_pair(float even, float odd)
    {
        return run_path(odd, in_a, out_a, coef_a) + run_path(even, in_b, out_b, coef_b);
    }

    // coefficients
    float coef_a[4];   // odd path
    float coef_b[3];   // even path
    // states: the first stage's previous input and each stage's previous output
    float in_a = 0.0f;
    float out_a[4] = {};
    float in_b = 0.0f;
    float out_b[3] = {};
};

}   // namespace rsplold
