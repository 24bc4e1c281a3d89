/*
 * Tone stage of the distortion. The tone and mid settings shape a second-order analog prototype,
 * whose s-polynomials become biquad coefficients through a bilinear transform prewarped at the mid
 * frequency. The same coefficients go to each channel's filter. Parameters are smoothed over 10
 * ms. Each block reads their end values and recomputes only when a flag shows a change. A shape
 * change rebuilds _num and _den before the filters are updated, since update_filters reads them.
 */
#include "dsp/effects/dtone1/DistTone.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace dtone1
{

namespace
{

constexpr double kRampTime = 0.01;  // s

} // namespace

DistTone::DistTone()
: _param_proc(_state_set)
{
    // do_reset calls update_filters, which reads _num and _den, so they are filled here first.
    update_prototype();

    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_TONE, 0.5);
    _state_set.set_val_nat(desc_set, Param_MID, 0);
    // The defaults are tone at mid travel, no mid boost and a mid frequency of 530 Hz.
    _state_set.set_val_nat(desc_set, Param_MID_FREQ, 530);
    _state_set.use_notif(Param_TONE).add_observer(_param_change_flag_shape);
    _state_set.use_notif(Param_MID).add_observer(_param_change_flag_shape);
    _state_set.use_notif(Param_MID_FREQ).add_observer(_param_change_flag_freq);
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.set_smoothing_time(index, kRampTime);
    }
}

piapi::PluginInterface::State DistTone::do_get_state() const
{
    return _state;
}

double DistTone::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int DistTone::do_reset(double sample_freq, int, int& latency)
{
    latency = 0;
    _sample_freq = sample_freq;
    // 1 / fs is cached for the prewarp in update_filters.
    _inv_fs = float(1 / sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    update_filters();
    for (dsp::iir::Biquad& filter : _filter_arr)
    {
        filter.clear_buffers();
    }

    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void DistTone::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);

    // Both flags are read before either is reset, so one recompute of the filters serves both
    // kinds of change.
    const bool shape_flag = _param_change_flag_shape.get_state();
    const bool freq_flag = _param_change_flag_freq.get_state();
    if (shape_flag)
    {
        _param_change_flag_shape.reset();
        // The whole block uses the filter for the smoothed values at its end.
        _tone = float(_state_set.get_block_end_nat(Param_TONE));
        _mid = float(_state_set.get_block_end_nat(Param_MID));
        update_prototype();
    }
    if (freq_flag)
    {
        _param_change_flag_freq.reset();
        _mid_freq = float(_state_set.get_block_end_nat(Param_MID_FREQ));
    }
    if (shape_flag || freq_flag)
    {
        update_filters();
    }

    // The clear comes after any coefficient change, so state from the old filter never reaches the
    // next block.
    if (_param_proc.is_clear_requested())
    {
        for (dsp::iir::Biquad& filter : _filter_arr)
        {
            filter.clear_buffers();
        }
    }

    // Each source through its own filter into its own destination; further
    // destinations are the caller's.
    const int nbr_chn = std::min(proc._src_chn_count, NBR_CHN);
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        _filter_arr[chn].process_block(proc._dst_buf_arr[chn], proc._src_buf_arr[chn], nbr_spl);
    }
}

// The tone's taper e puts 0.62 at mid travel; the mid boost moves the
// damping of the numerator and denominator.
void DistTone::update_prototype()
{
    // The taper takes 0 to 0, 0.5 to 0.62 and 1 to 1.
    const float e = _tone * (1.48f - 0.48f * _tone);
    // f goes from 0.4 with no mid boost to 1.0 at full boost.
    const float f = 0.6f * _mid + 0.4f;
    // Coefficients are indexed by power of s. Example: tone 0.5 gives e = 0.62 and _num[0] = 15200
    // + 13600 = 28800.
    _num[0] = 40000 * (1 - e) + 13600;
    _num[1] = 1026.08f * (1 - e) + 4598.704f * (2 * f + 1);
    _num[2] = 1143.0157f * e;
    _den[0] = 33600;
    // More mid boost lowers the denominator damping. f = 0.4 gives 12645.546 x 0.8 ≈ 10116.
    _den[1] = 12645.546f * (1 - 0.5f * f);
    _den[2] = 819.2734375f;
}

// Bilinear transform prewarped at the mid frequency
void DistTone::update_filters()
{
    // w is the prewarp factor, and s is replaced by w (1 - z^-1) / (1 + z^-1). Multiplying through
    // by (1 + z^-1)^2 gives the sums below.
    const float w = common::FilterDesign::fastcot(_mid_freq * _inv_fs);
    const float w2 = w * w;
    // Dividing by the z^0 denominator term makes a[0] equal to 1.
    const float inv_d = common::FilterDesign::rcp_refined(_den[0] + _den[1] * w + _den[2] * w2);
    const float b[3] = {
        (_num[0] + _num[1] * w + _num[2] * w2) * inv_d,
        2 * (_num[0] - _num[2] * w2) * inv_d,
        (_num[0] - _num[1] * w + _num[2] * w2) * inv_d
    };
    const float a[3] = {
        1,
        2 * (_den[0] - _den[2] * w2) * inv_d,
        (_den[0] - _den[1] * w + _den[2] * w2) * inv_d
    };
    for (dsp::iir::Biquad& filter : _filter_arr)
    {
        filter.set_z_eq(b, a);
    }
}

} // namespace dtone1
} // namespace pi
} // namespace mfx
