/*
 * Runs a feedback comb: each sample, the loop reads a fractional delay from a circular line
 * through the interpolation taps, filters the result, adds the input and writes the sum back.
 * set_sample_freq must come first, as it allocates the line. set_freq_fdbk and process_block_glide
 * keep the delay, its taps and the feedback-scaled weights matching _freq and _fdbk.
 */
#include "dsp/effects/hcomb/FilterComb.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace iir
{

void FilterComb::set_sample_freq(float sample_freq)
{
    _sample_freq = sample_freq;
    // At 44100 Hz this is 2 + 2205 + 4 = 2211, rounded up to 4096, so positions, even the negative
    // ones read_taps forms, wrap with a single mask.
    const int len_min = 2 + int(std::ceil(sample_freq / MIN_FREQ)) + NBR_TAPS;
    int len = 1;
    while (len < len_min)
    {
        len *= 2;
    }
    _line.assign(len, 0);
    _mask = len - 1;
    _pos_w = 0;
    _limiter.set_sample_freq(sample_freq);
    // Frequencies are kept at or above MIN_FREQ, so the delay fs / f + 1 always fits in the line.
    _freq = std::max(_freq, MIN_FREQ);
    update_taps();
}

void FilterComb::set_freq_fdbk(float freq, float fdbk)
{
    _freq = std::max(freq, MIN_FREQ);
    _fdbk = fdbk;
    update_taps();
}

void FilterComb::set_feedback_filters(const float bq_b[3], const float bq_a[3], const float op_b[2], const float op_a[2])
{
    _biquad.set_z_eq(bq_b, bq_a);
    _shelf.set_z_eq(op_b, op_a);
}

void FilterComb::clear_buffers()
{
    std::fill(_line.begin(), _line.end(), 0.0f);
    _pos_w = 0;
    _biquad.clear_buffers();
    _shelf.clear_buffers();
    _limiter.clear_buffers();
}

void FilterComb::process_block(float* dst, const float* src, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float y = read_taps(_delay_int, _coef_fdbk.data());
        dst[pos] = process_loop(y, src[pos]);
    }
}

void FilterComb::process_block_glide(float* dst, const float* src, int nbr_spl, float freq, float fdbk)
{
    freq = std::max(freq, MIN_FREQ);
    const float delay_end = compute_delay(_sample_freq, freq);
    // The ramp is on the delay, not the frequency, so the delay moves linearly from its current
    // value to the target.
    const float delay_step = (delay_end - _delay) / float(nbr_spl);
    const float fdbk_step = (fdbk - _fdbk) / float(nbr_spl);
    float delay = _delay;
    float g = _fdbk;
    float coef[NBR_TAPS];
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const int delay_int = make_taps(coef, delay);
        // The weights here are unscaled and the gliding gain is applied after the read, unlike
        // process_block, which uses weights already scaled by the feedback.
        const float y = g * read_taps(delay_int, coef);
        dst[pos] = process_loop(y, src[pos]);
        delay += delay_step;
        g += fdbk_step;
    }
    // Stores the targets and their taps, so the next block starts where this one ended.
    set_freq_fdbk(freq, fdbk);
}

int FilterComb::make_taps(float coef[NBR_TAPS], float delay)
{
    const int delay_int = int(std::ceil(delay));
    // For example, a delay of 100.3 gives a whole delay of 101 and a fraction of 0.7 for the
    // interpolator.
    Interp::make_interpolator(coef, double(delay_int) - double(delay));
    return delay_int;
}

void FilterComb::update_taps()
{
    _delay = compute_delay(_sample_freq, _freq);
    _delay_int = make_taps(_coef.data(), _delay);
    for (int j = 0; j < NBR_TAPS; ++j)
    {
        _coef_fdbk[j] = _coef[j] * _fdbk;
    }
}

float FilterComb::read_taps(int delay_int, const float coef[NBR_TAPS]) const
{
    const int base = _pos_w - delay_int;
    float sum = 0;
    for (int j = 0; j < NBR_TAPS; ++j)
    {
        sum += coef[j] * _line[(base + j) & _mask];
    }
    return sum;
}

// Through the loop filters and the limiter, plus the input, into the line.
float FilterComb::process_loop(float y, float x)
{
    const float h = _limiter.process_sample(_shelf.process_sample(_biquad.process_sample(y)));
    const float out = h + x;
    // The taps are read before this write, and the sum, which includes the input, is both stored
    // in the line and returned.
    _line[_pos_w] = out;
    _pos_w = (_pos_w + 1) & _mask;
    return out;
}

} // namespace iir
} // namespace dsp
} // namespace mfx
