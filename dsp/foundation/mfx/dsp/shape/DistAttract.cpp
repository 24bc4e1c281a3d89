/*
 * Tracks the input's RMS level and runs each sample through a two-mode state machine: a pull mode
 * and an oscillating attract mode. Blocks are split into pieces of at most MAX_PIECE_LEN samples.
 * set_sample_freq rescales the per-sample steps to the 44.1 kHz reference and rebuilds the
 * envelope coefficient. clear_buffers resets only the running state.
 */
#include "mfx/dsp/shape/DistAttract.h"

#include "fstb/Approx.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

namespace
{

constexpr float REF_SAMPLE_FREQ = 44100;
constexpr float SPEED_INC = 0.0625f;
constexpr float PASS_LEVEL = 0.001f;   // quieter inputs pass unchanged

} // namespace

DistAttract::DistAttract()
{
    update_env_coef();
}

void DistAttract::set_sample_freq(double sample_freq)
{
    _sample_freq = float(sample_freq);
    // At 88200 Hz _rate is 0.5, which halves each per-sample step.
    _rate = REF_SAMPLE_FREQ / _sample_freq;
    _speed_lim_min = REF_SAMPLE_FREQ / (256 * _sample_freq);
    _env_sample_freq = _sample_freq;
    // The level time becomes 1 s here, not the 0.001 s default.
    _env_time = 1;
    update_env_coef();
}

void DistAttract::clear_buffers()
{
    _attract_flag = false;
    _direction = 1;
    _speed = 0;
    _y = 0;
    _env_state = 0;
}

void DistAttract::process_block(float* dst, const float* src, int nbr_spl)
{
    // Each output reads its own source sample before writing it, so dst may alias src.
    float lvl_arr[MAX_PIECE_LEN];
    for (int pos = 0; pos < nbr_spl; pos += MAX_PIECE_LEN)
    {
        const int len = std::min(nbr_spl - pos, MAX_PIECE_LEN);
        for (int i = 0; i < len; ++i)
        {
            const float x = src[pos + i];
            // One-pole smoothing of x squared gives the mean square; the square root on the next
            // line makes it RMS.
            _env_state += (x * x - _env_state) * _env_coef;
            lvl_arr[i] = std::sqrt(_env_state);
        }
        for (int i = 0; i < len; ++i)
        {
            dst[pos + i] = process_sample(src[pos + i], lvl_arr[i]);
        }
    }
}

float DistAttract::process_sample(float x, float lvl)
{
    const float e = std::fabs(x);
    if (_attract_flag)
    {
        const float v = _speed + _rate * ((_threshold * _direction - _y >= 0) ? SPEED_INC : -SPEED_INC);
        // The limit rises above the minimum only when lvl exceeds 16: lvl 256 gives 8 * 0.25 - 1 =
        // 1. The 1e-5 keeps the log finite at zero level.
        const float limit = std::max(_speed_lim_min, fstb::Approx::log2(lvl + 1e-5f) * 0.25f - 1);
        _speed = std::min(std::max(v, -limit), limit);
        _y += _speed * _rate;
        if (_direction * _y > _threshold)
        {
            _direction = -_direction;
        }
        const float ay = std::fabs(_y);
        // Attract mode ends once |y| lies strictly between |x| and the threshold.
        if (ay > e && ay < _threshold)
        {
            _attract_flag = false;
        }
        return _y;
    }

    if (e < PASS_LEVEL)
    {
        _y = x;
        return x;
    }

    // g grows with the input: e = 0.25 gives 0.5 and e = 1 gives 0.8, so stronger inputs pull
    // harder towards the target.
    const float g = 1 - 1 / (4 * e + 1);
    const float target = (x >= 0) ? _target_pos : _target_neg;
    _y += _rate * ((1 - g) * (x - _y) + g * (target - _y));
    if (e >= _threshold)
    {
        _attract_flag = true;
        // The oscillation starts heading to the side opposite y's sign.
        _direction = (_y >= 0) ? -1.0f : 1.0f;
        _speed = 0;
    }
    return _y;
}

// Polynomial approximation of 1 - exp(-1 / (T fs)).
void DistAttract::update_env_coef()
{
    const double spl = double(_env_time) * double(_env_sample_freq);
    // spl is the time constant in samples (44.1 at the defaults). At spl = 0 the max gives a = 0,
    // a coefficient of 1, and a level that follows x squared at once.
    const double a = std::max(0.0, 1 - 1.90625 / (5.71875 * spl + 1));
    _env_coef = float(1 - a * a * a);
}

} // namespace shape
} // namespace dsp
} // namespace mfx
