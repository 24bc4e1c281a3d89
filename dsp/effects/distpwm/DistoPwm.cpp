/*
 * Runs the PWM distortion. Reset designs a 1500 Hz two-pole low-pass and a 30 Hz one-pole
 * high-pass, then sizes the shared work buffer. Each block sends every processed channel through
 * low-pass, pulse generator and high-pass in turn. A notification flag watches the pulse width, so
 * the width is re-read only in blocks where it changed. Output channels beyond the processed ones
 * copy channel 0.
 */
#include "dsp/effects/distpwm/DistoPwm.h"

#include "fstb/def.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace distpwm
{

namespace
{

constexpr double kLpfFreq = 1500;  // Hz
constexpr double kHpfFreq = 30;    // Hz
// The square root of 2, the damping of a second-order Butterworth filter.
constexpr double kButterworthDamp = 1.4142135;
constexpr int kBufAlign = 4;

} // namespace

// Sets the default width to 0.25 ms; the observer makes any width change raise _param_change_flag,
// which do_process_block checks once per block.
DistoPwm::DistoPwm()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_PULSE_WIDTH, 0.00025);
    _state_set.use_notif(Param_PULSE_WIDTH).add_observer(_param_change_flag);
}

piapi::PluginInterface::State DistoPwm::do_get_state() const
{
    return _state;
}

double DistoPwm::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int DistoPwm::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _fs = float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Second-order Butterworth low-pass and first-order high-pass, by the
    // bilinear transform
    const double kl = 1 / std::tan(kLpfFreq * fstb::PI / sample_freq);
    // At 44.1 kHz, kl = 1 / tan(pi × 1500 / 44100) ≈ 9.32; h divides every coefficient by the
    // denominator's leading term, so a[0] is 1.
    const double h = 1 / (kl * kl + kButterworthDamp * kl + 1);
    const float lpf_b[3] = { float(h), float(2 * h), float(h) };
    const float lpf_a[3] = { 1, float(2 * (1 - kl * kl) * h), float((kl * kl - kButterworthDamp * kl + 1) * h) };
    // At 44.1 kHz, kh ≈ 467.9, which gives the high-pass feedback coefficient (1 - kh) / (kh + 1)
    // ≈ -0.9957.
    const double kh = 1 / std::tan(kHpfFreq * fstb::PI / sample_freq);
    const double v = 1 / (kh + 1);
    const float hpf_b[2] = { float(kh * v), float(-kh * v) };
    const float hpf_a[2] = { 1, float((1 - kh) * v) };
    for (Channel& chn : _chn_arr)
    {
        chn._lpf.set_z_eq(lpf_b, lpf_a);
        chn._hpf.set_z_eq(hpf_b, hpf_a);
    }

    // Rounded up: a whole block must fit.
    _buf.assign((max_buf_len + kBufAlign - 1) & -kBufAlign, 0);

    // The flag is cleared because read_param just below already takes the current width.
    _param_change_flag.reset();
    read_param();
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void DistoPwm::do_process_block(piapi::ProcInfo& proc)
{
    // Processing is capped at 2 channels, the size of _chn_arr, and at the smaller of the source
    // and destination counts.
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    // Width changes take effect only at block boundaries and use the target value, with no
    // smoothing.
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
        read_param();
    }
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    float* buf = _buf.data();
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        // The channel is low-passed into the work buffer, turned into pulses in place, then
        // high-passed into the destination. Each channel reuses the same buffer in turn.
        chn._lpf.process_block(buf, proc._src_buf_arr[chn_index], nbr_spl);
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            buf[pos] = chn._pulse.process_sample(buf[pos]);
        }
        chn._hpf.process_block(proc._dst_buf_arr[chn_index], buf, nbr_spl);
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

void DistoPwm::read_param()
{
    // Seconds times rate gives samples: 0.25 ms at 44100 Hz is 11.025 samples.
    const float width = float(_state_set.get_target_nat(Param_PULSE_WIDTH)) * _fs;
    for (Channel& chn : _chn_arr)
    {
        chn._pulse.set_width(width);
    }
}

void DistoPwm::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._lpf.clear_buffers();
        chn._pulse.clear_buffers();
        chn._hpf.clear_buffers();
    }
}

} // namespace distpwm
} // namespace pi
} // namespace mfx
