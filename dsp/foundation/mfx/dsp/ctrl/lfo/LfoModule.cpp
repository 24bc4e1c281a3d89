/*
 * Wraps one oscillator, built in place in _osc_storage and chosen by set_type, and stores every
 * setting so a new oscillator can be given them again. An optional sample-and-hold latches the
 * oscillator value each time a position, advancing by 1 / (ratio · period · sample rate) per
 * sample, reaches 1. An optional smoother runs three cascaded one-pole stages over the raw or held
 * value. tick advances everything by a block; get_val reads the smoothed value, else the held one,
 * else the raw one.
 */
#include "mfx/dsp/ctrl/lfo/LfoModule.h"

#include "fstb/Approx.h"

#include <cmath>
#include <iterator>
#include <new>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

namespace
{

// Hold ratios at or below this turn the sample-and-hold off.
constexpr double SNH_MIN_RATIO = 1e-6;

// c^n for n >= 0, by repeated squaring.
double ipow(double c, int n)
{
    double r = 1;
    while (n != 0)
    {
        if ((n & 1) != 0)
        {
            r *= c;
        }
        c *= c;
        n >>= 1;
    }
    return r;
}

} // namespace

LfoModule::LfoModule()
{
    // The oscillator must exist before the setters below run, since they all forward to it.
    build_osc(Type_SINE);
    set_sample_freq(44100);
    set_period(1.0);
    pass_settings();
    update_snh();
    update_smooth();
    _osc_ptr->set_phase(0);
    _snh_pos = 0;
    _snh_val = _osc_ptr->get_val();
}

LfoModule::~LfoModule()
{
    destroy_osc();
}

void LfoModule::set_sample_freq(double sample_freq)
{
    _sample_freq = sample_freq;
    _osc_ptr->set_sample_freq(sample_freq);
    update_snh();
    update_smooth();
}

void LfoModule::set_period(double period)
{
    _period = period;
    _osc_ptr->set_period(period);
    update_smooth();
    update_snh();
}

void LfoModule::set_type(Type type)
{
    // For the same type or one out of range, the current oscillator and its phase are kept.
    if (type == _type || type < 0 || type >= Type_NBR_ELT)
    {
        return;
    }
    const double phase = _osc_ptr->get_phase();
    destroy_osc();
    build_osc(type);
    _osc_ptr->set_sample_freq(_sample_freq);
    // set_period also recomputes the hold step and smoothing coefficient for the new oscillator.
    set_period(_period);
    pass_settings();
    _osc_ptr->set_phase(phase);
    _snh_pos = phase;
    _snh_val = _osc_ptr->get_val();
}

void LfoModule::set_phase(double phase)
{
    _osc_ptr->set_phase(phase);
    _snh_pos = phase;
    _snh_val = _osc_ptr->get_val();
}

void LfoModule::set_chaos(double chaos)
{
    _chaos = chaos;
    _osc_ptr->set_chaos(chaos);
}

void LfoModule::set_phase_dist(double dist)
{
    _phase_dist = dist;
    _osc_ptr->set_phase_dist(dist);
}

void LfoModule::set_phase_dist_offset(double offset)
{
    _phase_dist_offset = offset;
    _osc_ptr->set_phase_dist_offset(offset);
}

void LfoModule::set_sign(bool invert)
{
    _inv_flag = invert;
    _osc_ptr->set_sign(invert);
}

void LfoModule::set_polarity(bool unipolar)
{
    _uni_flag = unipolar;
    _osc_ptr->set_polarity(unipolar);
}

void LfoModule::set_variation(int index, double val)
{
    // Only indexes 0 and 1 are kept for pass_settings to send again after a type change; every
    // index still reaches the current oscillator.
    if (index == 0 || index == 1)
    {
        _variation[index] = val;
    }
    _osc_ptr->set_variation(index, val);
}

void LfoModule::set_snh(double ratio)
{
    _snh_ratio = ratio;
    update_snh();
}

void LfoModule::set_smooth(double ratio)
{
    _smooth_ratio = ratio;
    update_smooth();
}

void LfoModule::tick(int nbr_spl)
{
    int len = nbr_spl;
    if (_snh_flag)
    {
        // Work up to the last hold crossing inside the block, then the rest.
        const double end = _snh_pos + nbr_spl * _snh_step;
        // Splits the block so that its first part ends on the last whole position k the hold
        // reaches. With position 0.5, step 0.25 and 8 samples: end is 2.5, k is 2, len = ceil(1.5
        // / 0.25) = 6, so one latch happens after 6 samples and 2 samples follow.
        if (end >= 1)
        {
            const int k = fstb::Approx::floor_int(float(end));
            len = std::min(int(std::ceil((k - _snh_pos) / _snh_step)), nbr_spl);
        }
    }
    tick_part(len);
    if (nbr_spl - len > 0)
    {
        tick_part(nbr_spl - len);
    }
}

double LfoModule::get_val() const
{
    if (_smooth_flag)
    {
        return _smooth_state[2];
    }
    if (_snh_flag)
    {
        return _snh_val;
    }
    return _osc_ptr->get_val();
}

void LfoModule::clear_buffers()
{
    _osc_ptr->clear_buffers();
    _snh_pos = 0;
    const double val = _osc_ptr->get_val();
    _snh_val = val;
    // Every smoothing stage starts at the current value, so the output does not glide from old
    // state.
    std::fill(std::begin(_smooth_state), std::end(_smooth_state), val);
}

void LfoModule::build_osc(Type type)
{
    // Placement new over the storage: the previous oscillator must be destroyed first, as set_type
    // does.
    void* mem = &_osc_storage;
    switch (type)
    {
    case Type_SINE:       _osc_ptr = new (mem) OscSine; break;
    case Type_TRIANGLE:   _osc_ptr = new (mem) OscTri; break;
    case Type_SQUARE:     _osc_ptr = new (mem) OscSquare; break;
    case Type_SAW:        _osc_ptr = new (mem) OscSaw; break;
    case Type_PARABOLA:   _osc_ptr = new (mem) OscParabola; break;
    case Type_N_PHASE:    _osc_ptr = new (mem) OscNPhase(false); break;
    case Type_BIPHASE:    _osc_ptr = new (mem) OscNPhase(true); break;
    case Type_VARISLOPE:  _osc_ptr = new (mem) OscVariSlope; break;
    case Type_NOISE_FLT1: _osc_ptr = new (mem) OscNoiseFlt<1>; break;
    case Type_NOISE_FLT2: _osc_ptr = new (mem) OscNoiseFlt<2>; break;
    case Type_NBR_ELT:    break;
    }
    _type = type;
}

void LfoModule::destroy_osc()
{
    _osc_ptr->~OscInterface();
    _osc_ptr = nullptr;
}

void LfoModule::pass_settings()
{
    _osc_ptr->set_chaos(_chaos);
    _osc_ptr->set_phase_dist(_phase_dist);
    _osc_ptr->set_phase_dist_offset(_phase_dist_offset);
    _osc_ptr->set_sign(_inv_flag);
    _osc_ptr->set_polarity(_uni_flag);
    _osc_ptr->set_variation(0, _variation[0]);
    _osc_ptr->set_variation(1, _variation[1]);
}

void LfoModule::update_snh()
{
    const bool was_on = _snh_flag;
    _snh_flag = (_snh_ratio > SNH_MIN_RATIO);
    if (_snh_flag)
    {
        // The hold lasts ratio · period · sample rate samples; ratio 0.25 with a 1 s period at
        // 44100 Hz holds 11025 samples.
        _snh_step = 1 / (_snh_ratio * _period * _sample_freq);
        if (!was_on)
        {
            // Turning the hold on latches the current value at once, so get_val does not return a
            // stale one.
            _snh_val = _osc_ptr->get_val();
        }
    }
    else
    {
        _snh_step = 0;
    }
}

void LfoModule::update_smooth()
{
    const bool was_on = _smooth_flag;
    _smooth_flag = (_smooth_ratio > 0);
    if (_smooth_flag)
    {
        const float len = float(_smooth_ratio * _period * _sample_freq);
        // The exponent moves toward 0 as len grows.
        _smooth_coef = fstb::Approx::exp2(-5.75f / (0.42857143f * len + 0.1f));
        if (!was_on)
        {
            // Turning smoothing on preloads all three stages with what get_val returned just
            // before.
            const double val = _snh_flag ? _snh_val : _osc_ptr->get_val();
            std::fill(std::begin(_smooth_state), std::end(_smooth_state), val);
        }
    }
    else
    {
        _smooth_coef = 0;
    }
}

void LfoModule::tick_part(int nbr_spl)
{
    // The oscillator moves first, so smoothing and the hold latch both see its value at the end of
    // this part.
    _osc_ptr->tick(nbr_spl);

    if (_smooth_flag)
    {
        const double x = _snh_flag ? _snh_val : _osc_ptr->get_val();
        // 1 - c^n is the share of the gap that a one-pole with coefficient c closes in n samples
        // of constant input; c = 0.5 and n = 3 give 0.875.
        const double g = (nbr_spl == 0) ? 0.0 : 1 - ipow(_smooth_coef, nbr_spl);
        _smooth_state[0] += (x - _smooth_state[0]) * g;
        _smooth_state[1] += (_smooth_state[0] - _smooth_state[1]) * g;
        _smooth_state[2] += (_smooth_state[1] - _smooth_state[2]) * g;
    }

    if (_snh_flag)
    {
        _snh_pos += nbr_spl * _snh_step;
        if (_snh_pos >= 1)
        {
            // Keeps the fractional position and latches the oscillator value once for this part.
            _snh_pos -= fstb::Approx::floor_int(float(_snh_pos));
            _snh_val = _osc_ptr->get_val();
        }
    }
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
