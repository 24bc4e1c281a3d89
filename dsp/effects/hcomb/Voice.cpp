/*
 * Turns a voice's note, duration, polarity and filter settings into comb parameters and runs the
 * combs. Setters only store values and raise a dirty flag, while update_pitch and update_filter
 * compute the targets and the loop filters. Each block, process_channel scales the input into the
 * shared scratch buffer and runs one comb, gliding when targets moved. end_block then commits the
 * targets as current values.
 */
#include "dsp/effects/hcomb/Voice.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/Approx.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace hcomb
{

namespace
{

// Below this exponent the fast power of two leaves the normal floats and
// wraps; 2^-126 is a loop gain of 0 in practice.
constexpr float kExp2Min = -126;
constexpr float kDecayOctaves = -10;  // 2^-10: about -60 dB
constexpr float kInGainFloor = 0.09375f;

using common::FilterDesign;

} // namespace

void Voice::reset(double sample_freq, int, float* input_buf)
{
    _sample_freq = float(sample_freq);
    _inv_fs = 1 / _sample_freq;
    _input_buf = input_buf;
    for (dsp::iir::FilterComb& comb : _comb_arr)
    {
        comb.set_sample_freq(_sample_freq);
    }
    update_pitch();
    update_filter();
    for (dsp::iir::FilterComb& comb : _comb_arr)
    {
        comb.set_freq_fdbk(_freq_target, _fdbk_target);
    }
    clear_buffers();
}

void Voice::clear_buffers()
{
    for (dsp::iir::FilterComb& comb : _comb_arr)
    {
        comb.clear_buffers();
    }
    _in_gain = _in_gain_target;
    _fdbk = _fdbk_target;
    _freq = _freq_target;
}

void Voice::set_filter(float freq, float reso, float damp)
{
    _flt_freq = freq;
    _flt_reso = reso;
    _flt_damp = damp;
    _filter_flag = true;
}

void Voice::update_pitch()
{
    constexpr float inv_12 = 0.083333336f;
    // Note 69 gives about 440 Hz, and each 12 semitones halve or double it, e.g. 57 gives about
    // 220 Hz.
    float f = 440 * fstb::Approx::exp2((_note - 69) * inv_12);
    if (_negative)
    {
        f *= 2;
    }
    f = std::min(std::max(f, dsp::iir::FilterComb::MIN_FREQ), MAX_FREQ);
    // Over duration seconds the loop runs duration × f times, each multiplying by g, for 2^-10 in
    // total; e.g. 1 s at 100 Hz gives g = 2^-0.1, about 0.933.
    float g = fstb::Approx::exp2(std::max(kDecayOctaves / (_duration * f), kExp2Min));
    if (_negative)
    {
        g = -g;
    }
    // Input gain falls from 1 when g is 0 toward kInGainFloor as |g| nears 1.
    const float s = std::sqrt(1 - g * g);
    _in_gain_target = (1 - s) * kInGainFloor + s;
    _freq_target = f;
    _fdbk_target = g;
    _pitch_flag = false;
}

// A resonant peak of q / m at the filter frequency over a floor of q, then
// a shelf from 1 at DC to u above it.
void Voice::update_filter()
{
    const float k = FilterDesign::fastcot(_flt_freq * _inv_fs);
    // Resonance 0 gives m = 1 and resonance 1 gives m = 0.25; damping 0 keeps u = 1, a flat shelf,
    // and damping 1 gives u = 0.
    const float m = fstb::Approx::exp2(-2 * _flt_reso * _flt_reso);
    const float d2 = _flt_damp * _flt_damp;
    const float u = 1 - d2 * d2;
    const float q = std::min(1.0f, std::sqrt(std::sqrt(2 / (1 + u * u)) * m));
    const float k2 = k * k;
    const float inv_d = FilterDesign::rcp_refined(1 + m * k + k2);
    const float bq_b[3] = { q * (1 + k + k2) * inv_d, 2 * q * (1 - k2) * inv_d, q * (1 - k + k2) * inv_d };
    const float bq_a[3] = { 1, 2 * (1 - k2) * inv_d, (1 - m * k + k2) * inv_d };
    const float inv_k1 = FilterDesign::rcp_refined(1 + k);
    const float op_b[2] = { (1 + u * k) * inv_k1, (1 - u * k) * inv_k1 };
    const float op_a[2] = { 1, (1 - k) * inv_k1 };
    for (dsp::iir::FilterComb& comb : _comb_arr)
    {
        comb.set_feedback_filters(bq_b, bq_a, op_b, op_a);
    }
    _filter_flag = false;
}

void Voice::process_channel(int chn, float* dst, const float* src, int nbr_spl)
{
    scale_input(src, nbr_spl);
    dsp::iir::FilterComb& comb = _comb_arr[chn];
    // Exact equality, so targets left untouched since the last end_block take the plain path.
    if (_fdbk_target == _fdbk && _freq_target == _freq)
    {
        comb.process_block(dst, _input_buf, nbr_spl);
    }
    else
    {
        comb.process_block_glide(dst, _input_buf, nbr_spl, _freq_target, _fdbk_target);
    }
}

void Voice::end_block()
{
    _in_gain = _in_gain_target;
    _fdbk = _fdbk_target;
    _freq = _freq_target;
}

void Voice::jump_to_targets()
{
    if (_pitch_flag)
    {
        update_pitch();
    }
    for (dsp::iir::FilterComb& comb : _comb_arr)
    {
        comb.set_freq_fdbk(_freq_target, _fdbk_target);
    }
    end_block();
}

void Voice::scale_input(const float* src, int nbr_spl)
{
    float* buf = _input_buf;
    if (_in_gain == _in_gain_target)
    {
        std::transform(src, src + nbr_spl, buf, [g = _in_gain](float x) { return x * g; });
        return;
    }
    // _in_gain is not advanced here, so every channel of the block gets the same ramp; e.g. from 1
    // to 0.5 over 4 samples gives 1, 0.875, 0.75, 0.625.
    const float step = (_in_gain_target - _in_gain) / float(nbr_spl);
    float g = _in_gain;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        buf[pos] = src[pos] * g;
        g += step;
    }
}

} // namespace hcomb
} // namespace pi
} // namespace mfx
