/*
 * Runs the all-pass phaser. Each block is cut into sub-blocks of up to 64 samples. For each
 * sub-block the parameters are refreshed, the LFO is advanced and a new chain coefficient is
 * computed, and the coefficient glides linearly toward it sample by sample. Each channel's input
 * plus scaled feedback is biased, clipped and saturated, run through its AllPass1pChain, then
 * cross-faded with the dry input. do_reset must run first to size the scratch buffer and force
 * every parameter in.
 */
#include "dsp/effects/phase2/Phaser2.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/Approx.h"
#include "fstb/fnc.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace phase2
{

namespace
{

constexpr double kMixRampTime = 0.01;   // s
constexpr int kDefaultWaveform = 1;     // Triangle

// The saturator: a bias and even terms make it asymmetric; the constant
// brings an input of 0 back to 0.
constexpr float kSatBias = 0.1f;
// Clip level applied before the polynomial; at this level the output is about 1.31 for +1.875 and
// -2.44 for -1.875.
constexpr float kSatLimit = 1.875f;
constexpr float kSatC2 = 0.18962963f;
constexpr float kSatC4 = 0.016181728f;
constexpr float kSatOffset = 0.09810533f;

using common::FilterDesign;

int round_up_4(int n)
{
    return (n + 3) & ~3;
}

} // namespace

Phaser2::Phaser2()
: _param_proc(_state_set)
, _lfo_section(_state_set, Param_SPEED, Param_LFO)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_SPEED, 1);
    _state_set.set_val_nat(desc_set, Param_MIX, 0.5);
    _state_set.set_val_nat(desc_set, Param_FDBK_LEVEL, 0);
    _state_set.set_val_nat(desc_set, Param_NBR_STAGES, 2);
    _state_set.set_val_nat(desc_set, Param_FREQ_MIN, 320);
    _state_set.set_val_nat(desc_set, Param_FREQ_MAX, 2560);
    _state_set.set_val_nat(desc_set, Param_FDBK_SRC, 4);
    _lfo_section.set_defaults(desc_set, kDefaultWaveform);

    // Frequency settings and the other settings notify separate flags, which cascade with the LFO
    // section into _param_change_flag, so update_param recomputes only what changed.
    _state_set.use_notif(Param_FREQ_MIN).add_observer(_freq_flag);
    _state_set.use_notif(Param_FREQ_MAX).add_observer(_freq_flag);
    for (int index : { Param_MIX, Param_FDBK_LEVEL, Param_NBR_STAGES, Param_FDBK_SRC })
    {
        _state_set.use_notif(index).add_observer(_misc_flag);
    }
    _freq_flag.add_observer(_param_change_flag);
    _misc_flag.add_observer(_param_change_flag);
    _lfo_section.wire(_param_change_flag);

    _state_set.set_smoothing_time(Param_MIX, kMixRampTime);
    for (Channel& chn : _chn_arr)
    {
        chn._apf.reserve(MAX_NBR_AP);
    }
    dsp::mix::Align::setup();
}

float Phaser2::saturate(float x)
{
    const float x2 = x * x;
    return x - kSatC2 * x2 + kSatC4 * (x2 * x2) - kSatOffset;
}

piapi::PluginInterface::State Phaser2::do_get_state() const
{
    return _state;
}

double Phaser2::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Phaser2::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _inv_fs = 1 / float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    _lfo.set_sample_freq(sample_freq);
    _buf_tmp.assign(round_up_4(max_buf_len), 0);

    _freq_flag.set();
    _misc_flag.set();
    _lfo_section.raise_groups();
    // The forced update applies every setting and the LFO section before the state is cleared.
    update_param(true);
    _lfo.clear_buffers();
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Phaser2::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    const bool clear_flag = _param_proc.is_clear_requested();

    float g_beg = _coef;
    for (int pos = 0; pos < nbr_spl; pos += SUB_BLOCK)
    {
        const int len = std::min(SUB_BLOCK, nbr_spl - pos);
        // Taken before update_param so that the cross-fade runs from the old mix to the newly
        // smoothed one.
        const float mix_beg = _mix;
        _state_set.process_block(len);
        update_param(false);
        if (pos == 0 && clear_flag)
        {
            _lfo.clear_buffers();
            clear_buffers();
        }

        _lfo.tick(len);
        // The next sub-block starts from this value; dg spreads the change evenly, e.g. 0.2 to
        // 0.264 over 64 samples gives 0.001 per sample.
        const float g_end = compute_coef(float(_lfo.get_val()));
        const float dg = (g_end - g_beg) / float(len);
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            process_channel(_chn_arr[chn], proc._dst_buf_arr[chn] + pos, proc._src_buf_arr[chn] + pos,
                            len, g_beg, dg, mix_beg);
        }
        g_beg = g_end;
    }
    _coef = g_beg;

    // The caller's extra buffers need not be aligned.
    for (int chn = nbr_chn; chn < proc._dst_chn_count; ++chn)
    {
        // Destinations beyond the processed channels copy channel 0.
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn]);
    }
}

void Phaser2::process_channel(Channel& chn, float* dst, const float* src, int nbr_spl,
                              float g_beg, float dg, float mix_beg)
{
    float* tmp = _buf_tmp.data();
    // The tap is 0-based: feedback source 1 is section index 0.
    const int tap = _fdbk_pos - 1;
    float fdbk_val = chn._fdbk_val;
    float g = g_beg;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Feedback, input and bias are summed and clipped to plus or minus kSatLimit before the
        // saturator.
        const float x = fstb::limit(fdbk_val * _fdbk + src[pos] + kSatBias, -kSatLimit, kSatLimit);
        tmp[pos] = chn._apf.process_sample_coef_tap(saturate(x), g, tap, fdbk_val);
        g += dg;
    }
    // Whatever the chain left in fdbk_val carries over to the next sub-block.
    chn._fdbk_val = fdbk_val;
    dsp::mix::Align::copy_xfade_2_1_vlrauto(dst, src, tmp, nbr_spl, mix_beg, _mix);
}

// The LFO sweeps log2 of the corner frequency; the all-pass coefficient
// (1 - c) / (1 + c) comes from the prewarped corner.
float Phaser2::compute_coef(float v) const
{
    // v = -1 maps to the minimum and v = 1 to the maximum, interpolated in log2; with 320 and 2560
    // Hz, v = 0 gives log2 9.82, about 905 Hz, their geometric mean.
    const float t = (v + 1) * 0.5f;
    const float l = _lf_min + (_lf_max - _lf_min) * t;
    const float f = fstb::Approx::exp2(l) * _inv_fs;
    const float c = FilterDesign::fastcot(f);
    return (1 - c) * FilterDesign::rcp_refined(1 + c);
}

void Phaser2::update_param(bool force)
{
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        return;
    }

    if (_misc_flag.get_state() || force)
    {
        _misc_flag.reset();
        _mix = float(_state_set.get_block_end_nat(Param_MIX));
        _fdbk = float(_state_set.get_block_end_nat(Param_FDBK_LEVEL));
        // Two sections per stage: 20 stages give 40, which is MAX_NBR_AP and within the reserved
        // capacity.
        const int nbr_ap = 2 * fstb::conv_int_nearest(float(_state_set.get_block_end_nat(Param_NBR_STAGES)));
        // Lengths change only on a new stage count, and for both channels together.
        if (nbr_ap != _chn_arr[0]._apf.get_length())
        {
            for (Channel& chn : _chn_arr)
            {
                chn._apf.set_length(nbr_ap);
            }
        }
        // The tap is capped at the chain length: source 40 with 2 stages uses section 4.
        _fdbk_pos = std::min(nbr_ap, fstb::conv_int_nearest(float(_state_set.get_block_end_nat(Param_FDBK_SRC))));
    }

    if (_freq_flag.get_state() || force)
    {
        _freq_flag.reset();
        _lf_min = fstb::Approx::log2(float(_state_set.get_block_end_nat(Param_FREQ_MIN)));
        _lf_max = fstb::Approx::log2(float(_state_set.get_block_end_nat(Param_FREQ_MAX)));
    }

    dsp::ctrl::lfo::LfoModule* lfo_arr[] = { &_lfo };
    _lfo_section.update(force, lfo_arr, 1);
}

void Phaser2::clear_buffers()
{
    // Zeroes the chain memory and the carried feedback; the LFO and the coefficient are left as
    // they are.
    for (Channel& chn : _chn_arr)
    {
        chn._apf.clear_buffers();
        chn._fdbk_val = 0;
    }
}

} // namespace phase2
} // namespace pi
} // namespace mfx
