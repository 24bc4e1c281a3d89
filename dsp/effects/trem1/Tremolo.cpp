/*
 * Runs the tremolo a block at a time. Parameter messages are taken in and the smoothed values
 * advanced, and two flags tell which cached values to refresh. The LFO phase then moves by a whole
 * block, the waveform and gain law are evaluated at the block's start and end, and one gain ramp
 * between the two is applied to the signal. The gain settings keep their previous values for the
 * block's start, so a change glides in over the block.
 */
#include "dsp/effects/trem1/Tremolo.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/Approx.h"
#include "fstb/fnc.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace trem1
{

namespace
{

constexpr double kRampTime = 0.01;   // s
// Floor for sat, so its reciprocal in compute_gain stays finite when Gain saturation is 0.
constexpr float kSatMin = 1e-4f;

} // namespace

Tremolo::Tremolo()
: _param_proc(_state_set)
{
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, _desc.use_desc_set());
    _state_set.set_val(Param_SPEED, 0.45);
    _state_set.set_val(Param_AMOUNT, 0.31);
    _state_set.set_val(Param_WAVEFORM, 0);
    _state_set.set_val(Param_GAIN_SAT, 0.75);
    _state_set.set_val(Param_BIAS, 0.5);

    _state_set.use_notif(Param_SPEED).add_observer(_speed_flag);
    // Waveform shares the speed flag: both are read as unsmoothed targets when the phase step is
    // refreshed.
    _state_set.use_notif(Param_WAVEFORM).add_observer(_speed_flag);
    for (int index : { Param_AMOUNT, Param_GAIN_SAT, Param_BIAS })
    {
        _state_set.use_notif(index).add_observer(_gain_flag);
        _state_set.set_smoothing_time(index, kRampTime);
    }
}

float Tremolo::compute_wave(int waveform, float p)
{
    switch (waveform)
    {
    case Waveform_SINE:     return fstb::Approx::sin_parabolic(p);
    case Waveform_SQUARE:   return (p >= 0) ? 1.0f : -1.0f;
    // Example: p = 0 gives 1 - 4 x 0.25 = 0, p = 0.25 gives 1 and p = -0.25 gives -1.
    case Waveform_TRIANGLE: return 1 - 4 * std::fabs(0.5f - std::fabs(p + 0.25f));
    case Waveform_SAW_UP:   return 2 * p;
    case Waveform_SAW_DOWN: return -2 * p;
    default:                return 0;
    }
}

float Tremolo::compute_gain(float w, float amount, float bias, float sat)
{
    const float g = (w + bias) * amount + 1;
    const float s = std::max(sat, kSatMin);
    // Once g exceeds 2 / sat, x is pinned at 1, where 1 - y^2 is flat, so the gain levels off at 1
    // / sat. Example: sat 0.75 and g 1 give x = 0.375, y = 0.625 and a gain of 0.609375 / 0.75 =
    // 0.8125.
    const float x = std::min(1.0f, 0.5f * s * std::max(g, 0.0f));
    const float y = 1 - x;
    return (1 - y * y) * common::FilterDesign::rcp_refined(s);
}

piapi::PluginInterface::State Tremolo::do_get_state() const
{
    return _state;
}

double Tremolo::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Tremolo::do_reset(double sample_freq, int, int& latency)
{
    latency = 0;
    _sample_freq = double(float(sample_freq));
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    _speed_flag.set();
    _phase = 0;
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Tremolo::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);

    // Saved before the refresh, so the ramp starts from the gain law that ended the previous
    // block.
    const float amount_beg = _amount;
    const float bias_beg = _bias;
    const float sat_beg = _sat;
    if (_gain_flag.get_state())
    {
        _gain_flag.reset();
        _amount = float(_state_set.get_block_end_nat(Param_AMOUNT));
        _bias = float(_state_set.get_block_end_nat(Param_BIAS));
        _sat = float(_state_set.get_block_end_nat(Param_GAIN_SAT));
    }
    if (_speed_flag.get_state())
    {
        _speed_flag.reset();
        _waveform = fstb::conv_int_nearest(float(_state_set.get_target_nat(Param_WAVEFORM)));
        _phase_inc = _state_set.get_target_nat(Param_SPEED) / _sample_freq;
    }
    if (_param_proc.is_clear_requested())
    {
        _phase = 0;
    }

    // A block may span more than half a period: the wrap removes the
    // nearest whole number of cycles.
    const float w_beg = compute_wave(_waveform, float(_phase));
    const double p = _phase + nbr_spl * _phase_inc;
    // Example: phase 0.4 plus 64 steps of 0.005 gives 0.72, which rounds to 1, leaving -0.28. A
    // sum of exactly 0.5 rounds away from zero and lands on -0.5.
    _phase = (p < 0.5) ? p : p - std::round(p);
    const float w_end = compute_wave(_waveform, float(_phase));

    const float g_beg = compute_gain(w_beg, amount_beg, bias_beg, sat_beg);
    const float g_end = compute_gain(w_end, _amount, _bias, _sat);

    if (proc._dst_chn_count >= 2)
    {
        // With one source channel, the last source index is 0, so a mono input feeds both outputs.
        // Only the first two destination channels are written.
        dsp::mix::Align::copy_2_2_vlrauto(proc._dst_buf_arr[0], proc._dst_buf_arr[1],
            proc._src_buf_arr[0], proc._src_buf_arr[proc._src_chn_count - 1], nbr_spl, g_beg, g_end);
    }
    else if (proc._dst_chn_count == 1)
    {
        dsp::mix::Align::copy_1_1_vlrauto(proc._dst_buf_arr[0], proc._src_buf_arr[0], nbr_spl, g_beg, g_end);
    }
}

} // namespace trem1
} // namespace pi
} // namespace mfx
