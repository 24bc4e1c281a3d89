/*
 * Runs a wah: one resonant second-order section per channel, for up to two channels, with
 * coefficients taken from the frequency and Q parameters. Every parameter is smoothed and notifies
 * one flag. When the flag is raised, the coefficients are computed once from the values at the
 * block's end and loaded into every section. Destination channels beyond those processed receive a
 * copy of the first output.
 */
#include "dsp/effects/wah1/Wah.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace wah1
{

namespace
{

constexpr double kRampTime = 0.01;   // s

} // namespace

Wah::Wah()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val(Param_FREQ, 0.5);
    _state_set.set_val_nat(desc_set, Param_Q, 5);
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.set_smoothing_time(index, kRampTime);
        _state_set.use_notif(index).add_observer(_param_flag);
    }
}

void Wah::compute_coefs(float b[3], float a[3], float freq, float q, float inv_fs)
{
    // The s-plane section is normalised to freq. Its damping term g^2 f
    // widens the peak towards the low end of the sweep.
    const float inv_freq = 1 / freq;
    const float f = 1 / (1000 * q * inv_freq);
    const float g = (freq - 70) * inv_freq;
    // m and d are the numerator and denominator in rising powers of s. Example: freq 1000 Hz and Q
    // 5 give f = 0.2 and g = 0.93, so d = {1, 0.173, 1} and m = {0, 1.5, 0.1}. g falls to 0 as
    // freq nears 70 Hz.
    const float m[3] = { 0, 1.5f * q * f, 0.5f * f };
    const float d[3] = { 1, g * g * f, 1 };
    const float k = common::FilterDesign::fastcot(freq * inv_fs);
    common::FilterDesign::bilinear_2p(b, a, m, d, k);
}

piapi::PluginInterface::State Wah::do_get_state() const
{
    return _state;
}

double Wah::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Wah::do_reset(double sample_freq, int, int& latency)
{
    latency = 0;
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    _inv_fs = float(1 / double(float(sample_freq)));
    for (auto& biq : _biq_arr)
    {
        biq.clear_buffers();
    }
    // The full reset of the next block notifies every parameter, which
    // computes the coefficients there.
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Wah::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);

    if (_param_flag.get_state())
    {
        _param_flag.reset();
        update_filters();
    }
    if (_param_proc.is_clear_requested())
    {
        for (auto& biq : _biq_arr)
        {
            biq.clear_buffers();
        }
    }

    // Example: a mono source with stereo output filters channel 0 only, then copies it to channel
    // 1.
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, NBR_CHN });
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        _biq_arr[chn].process_block(proc._dst_buf_arr[chn], proc._src_buf_arr[chn], nbr_spl);
    }
    for (int chn = nbr_chn; chn < proc._dst_chn_count; ++chn)
    {
        // Copies from the first destination, which already holds the filtered signal.
        std::memcpy(proc._dst_buf_arr[chn], proc._dst_buf_arr[0], sizeof(float) * size_t(nbr_spl));
    }
}

void Wah::update_filters()
{
    const float freq = float(_state_set.get_block_end_nat(Param_FREQ));
    const float q = float(_state_set.get_block_end_nat(Param_Q));
    float b[3];
    float a[3];
    compute_coefs(b, a, freq, q, _inv_fs);
    for (auto& biq : _biq_arr)
    {
        biq.set_z_eq(b, a);
    }
}

} // namespace wah1
} // namespace pi
} // namespace mfx
