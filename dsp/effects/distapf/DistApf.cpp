/*
 * The all-pass distortion plug-in. Parameter messages update a state set, and notification flags
 * mark which derived values need recomputing. Each block then runs every channel, either directly
 * or between the 4x upsampler and downsampler. Per sample, the gained and clipped input becomes a
 * slew-limited control v. v is mapped through tan to a first-order all-pass coefficient, and that
 * coefficient filters the same input. The gain ramps linearly from _gain_beg to _gain over each
 * block. Output channels beyond those processed receive a copy of channel 0.
 */
#include "dsp/effects/distapf/DistApf.h"

#include "fstb/fnc.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace distapf
{

namespace
{

constexpr double kRampTime = 0.01;  // s
constexpr float kPi = 3.1415927f;
// Break frequency 11025 + 21050 c Hz for a control c from -0.5 to 0.5
constexpr float kFreqMid = 11025;
constexpr float kFreqRange = 21050;
constexpr float kCtrlMax = 0.5f;
// Keeps the all-pass pole strictly inside the unit circle.
constexpr float kCoefMax = 0.999f;
// Buffer lengths are rounded up to a multiple of this. With max_buf_len 101, 4 * 101 = 404 becomes
// 416.
constexpr int kBufAlign = 16;

const common::Oversampling4x::CoefSet& use_coefs()
{
    return common::Oversampling4x::use_coefs_gentle();
}

// tan(z) for |z| within about pi/4, with z shifted so that the control's
// range maps onto it
inline float compute_coef(float z)
{
    const float z2 = z * z;
    // The caller passes z = pi f / fs - pi/4, so this returns tan(pi f / fs - pi/4) = (tan(pi f /
    // fs) - 1) / (tan(pi f / fs) + 1), the first-order all-pass coefficient for break frequency f.
    // At 44.1 kHz with c = 0, f = 11025 Hz gives z = 0 and a = 0, which is a pure one-sample
    // delay.
    const float a = z + z2 * z * (0.3345f + z2 * (0.121f + 0.0884f * z2));
    return fstb::limit(a, -kCoefMax, kCoefMax);
}

} // namespace

DistApf::DistApf()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    for (Channel& chn : _chn_arr)
    {
        // Both resamplers of each channel get the gentle coefficient set.
        use_coefs().load(chn._us);
        use_coefs().load(chn._ds);
    }

    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_GAIN, 1);
    _state_set.set_val_nat(desc_set, Param_SRL, 2000);
    _state_set.set_val_nat(desc_set, Param_OVRSPL, 0);
    // Gain and slew rate raise the drive flag, and oversampling raises the rate flag. Both cascade
    // into _param_change_flag, which update_param checks first.
    _state_set.use_notif(Param_GAIN).add_observer(_param_change_flag_drive);
    _state_set.use_notif(Param_SRL).add_observer(_param_change_flag_drive);
    _state_set.use_notif(Param_OVRSPL).add_observer(_param_change_flag_rate);
    _param_change_flag_drive.add_observer(_param_change_flag);
    _param_change_flag_rate.add_observer(_param_change_flag);
    _state_set.set_smoothing_time(Param_GAIN, kRampTime);
}

piapi::PluginInterface::State DistApf::do_get_state() const
{
    return _state;
}

double DistApf::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // An out-of-range index reads as 0; otherwise the normalized target is returned, not the
    // smoothed value.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

// The parameter states keep the rate they were built with (44.1 kHz), so
// the gain's ramp lasts 441 samples at any rate; a reset leaves them and
// their ramps alone.
int DistApf::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _inv_fs = 1 / float(sample_freq);

    // Both buffers are sized for the 4x case, whatever the current oversampling setting.
    const int buf_len = (common::Oversampling4x::RATIO * max_buf_len + kBufAlign - 1) & -kBufAlign;
    _buf_x.assign(buf_len, 0);
    _buf_y.assign(buf_len, 0);

    // The forced update recomputes the rate constants, the gain and the slew limit before the
    // first block.
    update_param(true);
    clear_buffers();
    _gain_beg = _gain;
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void DistApf::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    // Messages are handled first, and the states then advance by nbr_spl. This makes the block-end
    // values read by update_param belong to this block.
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }
    // After a clear or a ramp skip, the gain jumps straight to its target instead of ramping.
    if (_param_proc.is_clear_requested() || _param_proc.is_ramp_skipped())
    {
        _gain_beg = _gain;
    }

    const int ratio = _ovrspl_flag ? common::Oversampling4x::RATIO : 1;
    const int len = nbr_spl * ratio;
    // The step spreads the gain change over every processed sample, which is four times nbr_spl
    // when oversampling.
    const float gain_step = (_gain - _gain_beg) / float(len);
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        const float* src = proc._src_buf_arr[chn_index];
        float* dst = proc._dst_buf_arr[chn_index];
        if (_ovrspl_flag)
        {
            chn._us.process_block(_buf_x.data(), src, nbr_spl);
            process_channel(chn, _buf_y.data(), _buf_x.data(), len, gain_step);
            chn._ds.process_block(dst, _buf_y.data(), nbr_spl);
        }
        else
        {
            process_channel(chn, dst, src, len, gain_step);
        }
    }
    // The next block's ramp starts where this block's ramp ended.
    _gain_beg = _gain;

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

// dst may equal x.
void DistApf::process_channel(Channel& chn, float* dst, const float* x, int len, float gain_step)
{
    float v = chn._slew;
    float x1 = chn._x1;
    float y1 = chn._y1;
    for (int i = 0; i < len; ++i)
    {
        const float xi = x[i];
        const float g = _gain_beg + gain_step * float(i);
        // Clipping c to ±0.5 keeps the break frequency between 500 and 21550 Hz.
        const float c = fstb::limit(xi * g, -kCtrlMax, kCtrlMax);
        // The control moves at most _slew_limit per sample. At 2000 Hz and 44.1 kHz that is about
        // 0.045, so a full swing from -0.5 to 0.5 takes about 22 samples.
        v += fstb::limit(c - v, -_slew_limit, _slew_limit);
        const float a = compute_coef(_k * v + _k0);
        // This is y = a x + x[n-1] - a y[n-1], the all-pass transfer (a + z^-1) / (1 + a z^-1).
        const float y = a * (xi - y1) + x1;
        x1 = xi;
        y1 = y;
        dst[i] = y;
    }
    chn._slew = v;
    chn._x1 = x1;
    chn._y1 = y1;
}

void DistApf::update_param(bool force)
{
    // The main flag gates all work: when it is clear and force is false, nothing is recomputed.
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        return;
    }

    // The slew limit is per processed sample, so a new rate recomputes it.
    const bool rate_flag = _param_change_flag_rate.get_state() || force;
    if (rate_flag)
    {
        _param_change_flag_rate.reset();
        update_rate();
    }
    if (_param_change_flag_drive.get_state() || rate_flag)
    {
        _param_change_flag_drive.reset();
        _gain = float(_state_set.get_block_end_nat(Param_GAIN));
        _slew_limit = float(_state_set.get_block_end_nat(Param_SRL)) * _inv_fs_proc;
    }
}

void DistApf::update_rate()
{
    // The enum's second choice (x4) turns oversampling on.
    _ovrspl_flag = (_state_set.get_block_end_nat(Param_OVRSPL) >= 0.5);
    _inv_fs_proc = _ovrspl_flag ? _inv_fs * (1.0f / common::Oversampling4x::RATIO) : _inv_fs;
    // At 4x and 44.1 kHz, the processing rate is 176400 Hz. A control of 0 then gives z = pi/16 -
    // pi/4.
    _k = kFreqRange * kPi * _inv_fs_proc;
    _k0 = kFreqMid * kPi * _inv_fs_proc - kPi / 4;
}

void DistApf::clear_buffers()
{
    // Clears the resampler histories, the slew value and the all-pass memories; parameters and
    // ramps are left untouched.
    for (Channel& chn : _chn_arr)
    {
        chn._us.clear_buffers();
        chn._ds.clear_buffers();
        chn._slew = 0;
        chn._x1 = 0;
        chn._y1 = 0;
    }
}

} // namespace distapf
} // namespace pi
} // namespace mfx
