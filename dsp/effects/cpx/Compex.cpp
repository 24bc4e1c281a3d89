/*
 * Compresses or expands the signal by a gain computed for each sample. The input power goes
 * through an attack/release follower and a low-pass smoother. It is then turned into a gain by a
 * two-slope curve with a quadratic knee, in log2 units of amplitude, where one unit is about 6 dB.
 * All stages run in place in _buf, one chunk of at most MAX_CHUNK samples at a time. Parameter
 * changes raise one of two flags, and each chunk recomputes the matching coefficients before it
 * runs.
 */
#include "dsp/effects/cpx/Compex.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/Approx.h"
#include "fstb/fnc.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace cpx
{

namespace
{

constexpr float kPowerFloor = 1e-30f;  // Keeps the logarithm finite on silence
constexpr float kSmoothFreqMin = 1;    // Hz
constexpr float kSmoothFreqMax = 2000; // Hz
constexpr float kSmoothDamp = 1.85f;   // Low-pass 1 / (s^2 + 1.85 s + 1)
constexpr float kGainMin = -16;        // Largest reduction, before make-up
constexpr float kGainMax = 8;          // Largest boost, before make-up
// The curve acts fully from level -10 and fades out to level -14, so that
// the noise floor is left alone.
constexpr float kLevelFloor = -14;
constexpr float kLevelFadeScale = 0.25f;
// The automatic make-up cancels the curve's gain at this level (-24 dB).
constexpr float kMakeupRefLevel = -4;
constexpr float kKneeMin = 0.01f;

// 1 - 2^(-ln 2 / n) for a time of n samples; 1 for times below a sample
float compute_follower_coef(double sample_freq, float t)
{
    const float n = float(sample_freq * t);
    // Attack 0.0001 s at 44100 Hz is 4.41 samples, giving a coefficient of about 0.10. Below one
    // sample the coefficient is 1, so the envelope jumps to the power.
    return (n > 1) ? 1 - fstb::Approx::exp2(-0.6931472f / n) : 1.0f;
}

} // namespace

Compex::Compex()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    // Ratios of 1 on both sides make the curve flat, and with gain 0 the defaults leave the signal
    // at unity gain.
    _state_set.set_val_nat(desc_set, Param_RATIO_LO, 1);
    _state_set.set_val_nat(desc_set, Param_RATIO_HI, 1);
    _state_set.set_val_nat(desc_set, Param_THRESH, -2);
    _state_set.set_val_nat(desc_set, Param_KNEE_SHAPE, 0);
    _state_set.set_val_nat(desc_set, Param_ATTACK, 0.0001);
    _state_set.set_val_nat(desc_set, Param_RELEASE, 0.15);
    _state_set.set_val_nat(desc_set, Param_GAIN, 0);

    for (int index : { Param_RATIO_HI, Param_RATIO_LO, Param_THRESH, Param_GAIN, Param_KNEE_SHAPE })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_vol_curves_ss);
    }
    for (int index : { Param_ATTACK, Param_RELEASE })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_ar);
    }
}

piapi::PluginInterface::State Compex::do_get_state() const
{
    return _state;
}

double Compex::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // Out-of-range indices read 0; valid ones read the normalised target value.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Compex::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    // Rounds up to a multiple of four, capped at MAX_CHUNK, so 65 gives 68.
    const int buf_len = std::min((max_buf_len + 3) & ~3, int(MAX_CHUNK));
    _buf.assign(buf_len, 0);
    _sample_freq = double(float(sample_freq));
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Lowering each flag before its update keeps the first chunk from recomputing what the reset
    // has just computed.
    _param_change_flag_ar.reset();
    update_param_ar();
    _param_change_flag_vol_curves_ss.reset();
    update_param_vol_curves_ss();

    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Compex::do_process_block(piapi::ProcInfo& proc)
{
    _param_proc.handle_msg(proc);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }
    // Cutting into MAX_CHUNK pieces keeps each chunk within _buf.
    for (int pos = 0; pos < proc._spl_count; pos += MAX_CHUNK)
    {
        process_chunk(proc, pos, std::min(proc._spl_count - pos, int(MAX_CHUNK)));
    }
}

void Compex::process_chunk(const piapi::ProcInfo& proc, int pos, int len)
{
    _state_set.process_block(len);
    if (_param_change_flag_ar.get_state())
    {
        _param_change_flag_ar.reset();
        update_param_ar();
    }
    if (_param_change_flag_vol_curves_ss.get_state())
    {
        _param_change_flag_vol_curves_ss.reset();
        update_param_vol_curves_ss();
    }

    compute_power(proc, pos, len);
    follow_envelope(len);
    _smoother.process_block_serial_immediate(_buf.data(), _buf.data(), len);
    compute_gain(len);

    // Every destination takes the same gain: the stereo image stays put.
    const float* gain = _buf.data();
    // With more destinations than sources, every destination reads source 0, so a mono input gives
    // the same signal on each output.
    const bool same_chn = (proc._dst_chn_count <= proc._src_chn_count);
    for (int chn = 0; chn < proc._dst_chn_count; ++chn)
    {
        const float* src = proc._src_buf_arr[same_chn ? chn : 0] + pos;
        float* dst = proc._dst_buf_arr[chn] + pos;
        for (int i = 0; i < len; ++i)
        {
            dst[i] = src[i] * gain[i];
        }
    }
}

void Compex::compute_power(const piapi::ProcInfo& proc, int pos, int len)
{
    float* p = _buf.data();
    const float* x0 = proc._src_buf_arr[0] + pos;
    if (proc._src_chn_count == 2)
    {
        const float* x1 = proc._src_buf_arr[1] + pos;
        for (int i = 0; i < len; ++i)
        {
            // Averages the squares of the two channels, so the floor, added once, is halved too.
            // Any other channel count uses channel 0 alone.
            p[i] = (x0[i] * x0[i] + kPowerFloor + x1[i] * x1[i]) * 0.5f;
        }
    }
    else
    {
        for (int i = 0; i < len; ++i)
        {
            p[i] = x0[i] * x0[i] + kPowerFloor;
        }
    }
}

void Compex::follow_envelope(int len)
{
    float* buf = _buf.data();
    float env = _env;
    for (int i = 0; i < len; ++i)
    {
        const float delta = buf[i] - env;
        // Rising power uses the attack coefficient, and falling power uses the release one.
        env += delta * ((delta > 0) ? _coef_atk : _coef_rls);
        buf[i] = env;
    }
    _env = env;
}

void Compex::compute_gain(int len)
{
    float* buf = _buf.data();
    for (int i = 0; i < len; ++i)
    {
        // Half of log2 of the power is log2 of the RMS amplitude.
        const float level = 0.5f * fstb::Approx::log2(buf[i]);
        buf[i] = fstb::Approx::exp2(compute_gain_log2(level));
    }
}

float Compex::compute_gain_log2(float level) const
{
    // Worked case: threshold -2, ratio_hi 0.5, level 0. Then e = 2, y = 1 and g = -1, about -6 dB
    // before make-up.
    const float e = level - _thresh;
    float y;
    if (std::fabs(e) < _knee_hw)
    {
        // The knee also matches both slopes at its edges, since its derivative c1 + 2 c2 e equals
        // ratio_hi at hw and ratio_lo at -hw.
        y = _knee_coef[0] + (_knee_coef[1] + _knee_coef[2] * e) * e;
    }
    else
    {
        y = ((e < 0) ? _ratio_lo : _ratio_hi) * e;
    }
    float g = fstb::limit(y - e, kGainMin, kGainMax);
    g *= fstb::limit((level - kLevelFloor) * kLevelFadeScale, 0.0f, 1.0f);
    return g + _gain_total;
}

void Compex::update_param_ar()
{
    const float atk = float(_state_set.get_target_nat(Param_ATTACK));
    const float rls = float(_state_set.get_target_nat(Param_RELEASE));
    _coef_atk = compute_follower_coef(_sample_freq, atk);
    _coef_rls = compute_follower_coef(_sample_freq, rls);

    // Smoothing follows the faster of the two times.
    const float fc = fstb::limit(1 / std::min(atk, rls), kSmoothFreqMin, kSmoothFreqMax);
    const float k = common::FilterDesign::fastcot(float(fc / _sample_freq));
    const float k2 = k * k;
    const float inv_d = common::FilterDesign::rcp_refined(k2 + kSmoothDamp * k + 1);
    const float b[3] = { inv_d, 2 * inv_d, inv_d };
    // These coefficients come from the bilinear transform of 1 / (s^2 + 1.85 s + 1), with s
    // replaced by k (1 - z^-1) / (1 + z^-1). All four lanes get the same section.
    const float a[3] = { 1, 2 * (1 - k2) * inv_d, (k2 - kSmoothDamp * k + 1) * inv_d };
    for (int lane = 0; lane < 4; ++lane)
    {
        _smoother.set_z_eq_one(lane, b, a);
    }
}

void Compex::update_param_vol_curves_ss()
{
    _ratio_lo = float(_state_set.get_target_nat(Param_RATIO_LO));
    _ratio_hi = float(_state_set.get_target_nat(Param_RATIO_HI));
    const float knee = float(_state_set.get_target_nat(Param_KNEE_SHAPE));

    // The knee polynomial meets ratio_hi x e at e = hw and ratio_lo x e at e = -hw.
    _knee_hw = std::max(knee, kKneeMin) * 0.5f;
    _knee_coef[0] = (_ratio_hi - _ratio_lo) * _knee_hw * 0.25f;
    _knee_coef[1] = (_ratio_lo + _ratio_hi) * 0.5f;
    // A knee width below kKneeMin is raised to it, which keeps this division finite.
    _knee_coef[2] = (_ratio_hi - _ratio_lo) / (4 * _knee_hw);

    _thresh = float(_state_set.get_target_nat(Param_THRESH));
    const float gain = float(_state_set.get_target_nat(Param_GAIN));
    const float ref = _thresh - kMakeupRefLevel;
    const float slope = (ref < 0) ? _ratio_hi : _ratio_lo;
    // Outside the knee, level -4 (e = -ref) gets (1 - slope) ref from the curve, and this cancels
    // it, leaving gain. With threshold -6 and ratio_hi 0.5, ref is -2 and 1 is added.
    _gain_total = gain - (1 - slope) * ref;
}

void Compex::clear_buffers()
{
    // Resets only the running envelope and the smoother memory; the coefficients stay.
    _env = 0;
    _smoother.clear_buffers();
}

} // namespace cpx
} // namespace pi
} // namespace mfx
