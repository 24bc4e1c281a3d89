/*
 * Builds a pedal model's filter from its row of component values and runs it on each channel.
 * Parameter changes arrive through notification flags. A new type rebuilds the whole design and
 * then the denominator, while a new position rebuilds only the denominator, both at most once per
 * block. Each channel runs the input high-pass and then the resonant stage with its clipper, in
 * two passes over the buffer. Channel memories persist between blocks until a reset or a clear
 * request zeroes them.
 */
#include "dsp/effects/wah2/Wah2.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/fnc.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace wah2
{

namespace
{

constexpr double kRampTime = 0.01;   // s
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// The clipper bends the output above kClipHi and below kClipLo, and is flat
// from kClipHiMax and kClipLoMin on.
constexpr float kClipHi = 0.8f;
constexpr float kClipLo = -0.72f;
constexpr float kClipHiMax = 1.2f;
constexpr float kClipLoMin = -1.12f;
constexpr float kClipBend = 1.25f;
// Share of the clipped output fed back into the resonant memory
constexpr float kClipFeedback = 0.05f;

} // namespace

Wah2::Wah2()
: _param_proc(_state_set)
{
    _state_set.init(piapi::ParamCateg_GLOBAL, _desc.use_desc_set());
    _state_set.set_val(Param_POS, 0.5);
    _state_set.set_val(Param_TYPE, 0);
    _state_set.set_smoothing_time(Param_POS, kRampTime);

    _state_set.use_notif(Param_POS).add_observer(_pos_flag);
    _state_set.use_notif(Param_TYPE).add_observer(_type_flag);
    _pos_flag.add_observer(_top_flag);
    _type_flag.add_observer(_top_flag);
}

Wah2::Design Wah2::compute_design(int type, float inv_fs)
{
    // type must lie in 0 to NBR_TYPES - 1; update_param clamps it before calling.
    const Model& s = _model_arr[size_t(type)];

    // Input stage: collector load against the emitter follower's input
    // impedance h, with the stage gain G < 0.
    const float re = s.ra * s.rb / (s.ra + s.rb);
    // These are parallel combinations: with Ra 22000 and Rb 100000, re is about 18033 ohms, and
    // with Rc 470000, rc is about 17367 ohms.
    const float rc = s.rc * re / (re + s.rc);
    const float h = 0.025f / (3.7f / s.ra) + s.beta1;
    const float g = -rc / h;

    float rp = s.rp;
    // Mode 1 example, V-847: 33000 beside 68000 gives rp of about 22218 ohms.
    if (s.mode == 1)
    {
        rp = s.rp * s.ri / (s.rp + s.ri);
    }
    else if (s.mode == 2)
    {
        const float hb = h * s.beta2;
        rp = s.rp * hb / (hb + s.rp);
    }

    const float fh = 0.5f / (s.ri * kPi * s.c2);
    const float rq = rp * s.ri / (rp + s.ri);
    const float f0 = 0.5f / (std::sqrt(s.l * s.c1) * kPi);
    const float q = std::sqrt(s.c1 / s.l) * rq;
    const float gs = s.rs / (s.ri + s.rs);
    const float e = 0.5f / (kPi * f0 * s.ri * s.c1);

    Design d {};
    const float k = common::FilterDesign::fastcot(fh * inv_fs);
    const float inv_1k = common::FilterDesign::rcp_refined(1 + k);
    // Since hb0 + hb1 = 0 there is a zero at z = 1, so this stage passes no DC; its pole lies at z
    // = -ha1.
    d.hb0 = g * k * inv_1k;
    d.hb1 = -g * k * inv_1k;
    d.ha1 = (1 - k) * inv_1k;

    const float w = kTwoPi * f0 * inv_fs;
    const float sn = std::sin(w);
    const float cs = std::cos(w);
    const float alpha = sn / (2 * q);
    d.b = {{ gs * (1 + alpha) + q * alpha * e, -2 * cs * gs, gs * (1 - alpha) - q * alpha * e }};
    d.a_base = {{ 1 + alpha, -2 * cs, 1 - alpha }};
    const float gp = (1 + cs) * g;
    // The terms of a_pos sum to zero, so at z = 1 the denominator stays 2 - 2cs at any position,
    // and the resonant stage's DC gain does not follow the pedal.
    d.a_pos = {{ -0.5f * gp, gp, -0.5f * gp }};
    return d;
}

std::array<float, 3> Wah2::compute_denominator(const Design& design, float pos)
{
    // The pedal's potentiometer taper: 0 at the toe, 0.9232 at the heel.
    const float u = 1 - pos;
    // At mid travel, pos 0.5, u is 0.5 and t is about 0.514.
    const float t = ((0.0342f * u - 0.261f) * u + 1.15f) * u;
    std::array<float, 3> a;
    for (size_t i = 0; i < a.size(); ++i)
    {
        a[i] = design.a_base[i] + design.a_pos[i] * t;
    }
    return a;
}

float Wah2::clip(float v)
{
    // Example: v = 1.0 gives 1.0 - 1.25 x 0.04 = 0.95. Inputs past the limits are first held at
    // 1.2 or -1.12, where the bent curve reaches 1.0 and -0.92.
    float o = std::min(std::max(v, kClipLoMin), kClipHiMax);
    if (o > kClipHi)
    {
        o -= kClipBend * (o - kClipHi) * (o - kClipHi);
    }
    else if (o < kClipLo)
    {
        o += kClipBend * (o - kClipLo) * (o - kClipLo);
    }
    return o;
}

piapi::PluginInterface::State Wah2::do_get_state() const
{
    return _state;
}

double Wah2::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // An out-of-range index reads as 0 instead of reaching the state set.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Wah2::do_reset(double sample_freq, int, int& latency)
{
    latency = 0;
    _inv_fs = float(1 / double(float(sample_freq)));
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    // Raising both flags and forcing the update rebuilds the design and the denominator for the
    // new rate before any block runs.
    _pos_flag.set();
    _type_flag.set();
    update_param(true);
    _param_proc.request_ramp_skip();
    clear_channels();
    _state = State_ACTIVE;
    return 0;
}

void Wah2::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    // This runs after the smoothing has advanced, so update_position reads the position at this
    // block's end.
    update_param(false);

    if (_param_proc.is_clear_requested())
    {
        clear_channels();
    }

    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, NBR_CHN });
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        process_channel(_chn_arr[chn], proc._dst_buf_arr[chn], proc._src_buf_arr[chn], nbr_spl);
    }
    // Outputs beyond the processed channels receive a copy of channel 0's output.
    for (int chn = nbr_chn; chn < proc._dst_chn_count; ++chn)
    {
        std::memcpy(proc._dst_buf_arr[chn], proc._dst_buf_arr[0], sizeof(float) * size_t(nbr_spl));
    }
}

void Wah2::update_param(bool force)
{
    if (!_top_flag.get_state() && !force)
    {
        return;
    }

    if (_type_flag.get_state() || force)
    {
        _type_flag.reset();
        // The stored value is converted to an integer and clamped, so any value selects a valid
        // table row.
        _type = fstb::conv_int_nearest(float(_state_set.get_target_nat(Param_TYPE)));
        _type = std::min(std::max(_type, 0), NBR_TYPES - 1);
        _design = compute_design(_type, _inv_fs);
        // New constants need the denominator again.
        _pos_flag.set();
    }
    if (_pos_flag.get_state() || force)
    {
        _pos_flag.reset();
        update_position();
    }
    // Last, as a new model raises the position group, and with it this flag.
    _top_flag.reset();
}

void Wah2::update_position()
{
    _a = compute_denominator(_design, float(_state_set.get_block_end_nat(Param_POS)));
    // _a stays unnormalised; process_channel multiplies by this inverse instead of dividing on
    // every sample.
    _inv_a0 = 1 / _a[0];
}

void Wah2::clear_channels()
{
    _chn_arr.fill(Channel {});
}

void Wah2::process_channel(Channel& chn, float* dst, const float* src, int nbr_spl) const
{
    // First pass, the input high-pass into dst. Each sample is read before its slot is written, so
    // dst may be the same buffer as src.
    for (int i = 0; i < nbr_spl; ++i)
    {
        const float x = src[i];
        const float y = _design.hb0 * x + _design.hb1 * chn.xp - _design.ha1 * chn.yp;
        chn.xp = x;
        chn.yp = y;
        dst[i] = y;
    }

    const auto& b = _design.b;
    for (int i = 0; i < nbr_spl; ++i)
    {
        const float x = dst[i];
        // The second pass reads the high-passed samples back from dst; _a and _inv_a0 stay fixed
        // for the whole block.
        const float v = (b[0] * x + b[1] * chn.x1 + b[2] * chn.x2 - _a[1] * chn.y1 - _a[2] * chn.y2) * _inv_a0;
        const float o = clip(v);
        dst[i] = o;
        chn.x2 = chn.x1;
        chn.x1 = x;
        chn.y2 = chn.y1;
        // Only 5 % of the clipping reaches the memory: v = 1.0 with o = 0.95 stores 0.9975.
        chn.y1 = v + kClipFeedback * (o - v);
    }
}

} // namespace wah2
} // namespace pi
} // namespace mfx
