/*
 * Processes the harmonic tremolo a block at a time. Parameter messages and smoothing are applied,
 * and changed groups are re-read through flags that cascade into one change flag. The LFO then
 * advances by the block. Band gains are computed from the LFO value and the parameters at both
 * ends of the block. Each channel is split into a low band and its remainder, and the two are
 * remixed with gains ramped across the block. The two scratch buffers hold one channel's bands at
 * a time, so each channel is split and remixed before the next one.
 */
#include "dsp/effects/tremh/HarmTrem.h"

#include "dsp/effects/common/FilterDesign.h"
#include "dsp/effects/trem1/Tremolo.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace tremh
{

namespace
{

constexpr double kRampTime = 0.01;   // s
constexpr int kDefaultWaveform = 0;  // Sine

// 1 at 0, 0 at 1, flat at both ends
float tone_fade(float u)
{
    // Has zero slope at u = 0 and u = 1. Example: u = 0.5 gives 1 - 0.75 + 0.25 = 0.5.
    return 1 - 3 * u * u + 2 * u * u * u;
}

int round_up_4(int n)
{
    // Example: 130 becomes 133, then clearing the low two bits gives 132.
    return (n + 3) & ~3;
}

} // namespace

HarmTrem::HarmTrem()
: _param_proc(_state_set)
, _lfo_section(_state_set, Param_SPEED, Param_LFO)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_SPEED, 5);
    _state_set.set_val_nat(desc_set, Param_AMOUNT, 1);
    _state_set.set_val_nat(desc_set, Param_BASS, 1);
    _state_set.set_val_nat(desc_set, Param_TREBLE, -1);
    _state_set.set_val_nat(desc_set, Param_CUTOFF, 1500);
    _state_set.set_val_nat(desc_set, Param_GAIN_SAT, 0.75);
    _state_set.set_val_nat(desc_set, Param_BIAS, 0);
    _state_set.set_val_nat(desc_set, Param_TONE, 0);
    _state_set.set_val_nat(desc_set, Param_STEREO, 0);
    _lfo_section.set_defaults(desc_set, kDefaultWaveform);

    for (int index : { Param_AMOUNT, Param_GAIN_SAT, Param_BIAS })
    {
        _state_set.use_notif(index).add_observer(_gain_flag);
    }
    for (int index : { Param_BASS, Param_TREBLE, Param_CUTOFF, Param_TONE, Param_STEREO })
    {
        _state_set.use_notif(index).add_observer(_band_flag);
    }
    // Both groups cascade into _param_change_flag, which update_param tests first so it can skip
    // all work when nothing changed.
    _gain_flag.add_observer(_param_change_flag);
    _band_flag.add_observer(_param_change_flag);
    _lfo_section.wire(_param_change_flag);

    for (int index : { Param_AMOUNT, Param_BASS, Param_TREBLE, Param_GAIN_SAT, Param_BIAS, Param_TONE, Param_STEREO })
    {
        _state_set.set_smoothing_time(index, kRampTime);
    }
}

piapi::PluginInterface::State HarmTrem::do_get_state() const
{
    return _state;
}

double HarmTrem::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int HarmTrem::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _inv_fs = 1 / float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    _lfo.set_sample_freq(sample_freq);
    update_lpf();

    const int buf_len = round_up_4(max_buf_len);
    _buf_lo.assign(buf_len, 0);
    _buf_hi.assign(buf_len, 0);

    _gain_flag.set();
    _band_flag.set();
    _lfo_section.raise_groups();
    // The forced pass reads every group whatever the flags say, so _gain_param and the filter
    // match the parameters before the first block.
    update_param(true);
    _lfo.clear_buffers();
    clear_lpf();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void HarmTrem::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);

    // Captured before the smoothing advances and the LFO ticks, so the ramp starts where the
    // previous block ended.
    const float v_beg = float(_lfo.get_val());
    const GainParam gp_beg = _gain_param;

    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        _lfo.clear_buffers();
        clear_lpf();
    }

    _lfo.tick(nbr_spl);
    const float v_end = float(_lfo.get_val());

    const Gains g_beg = compute_gains(gp_beg, v_beg);
    const Gains g_end = compute_gains(_gain_param, v_end);

    // A mono source feeding more channels is split once.
    const bool shared_flag = (proc._dst_chn_count > proc._src_chn_count);
    // Example: one source and two destinations split channel 0 once, and both outputs reuse its
    // bands. With equal counts, at most two channels are processed.
    const int nbr_chn = shared_flag ? proc._dst_chn_count : std::min(proc._dst_chn_count, int(NBR_CHN));
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        if (chn == 0 || !shared_flag)
        {
            split_bands(_lpf_arr[chn], proc._src_buf_arr[chn], nbr_spl);
        }
        // Channel 0 uses the first gain set; every other channel uses the second.
        const int set = std::min(chn, 1);
        float* dst = proc._dst_buf_arr[chn];
        // The low band is copied into the output and the high band added on top, so this order
        // must stay.
        dsp::mix::Align::copy_1_1_vlrauto(dst, _buf_lo.data(), nbr_spl, g_beg._lo[set], g_end._lo[set]);
        dsp::mix::Align::mix_1_1_vlrauto(dst, _buf_hi.data(), nbr_spl, g_beg._hi[set], g_end._hi[set]);
    }
}

// With Bass 1, Treble -1 and Stereo 0, the low gain is g_pos and the high gain is g_neg, so the
// bands swing in opposite phase. Bass 0.5 gives a low gain of 0.5 + 0.5 g_pos.
HarmTrem::Gains HarmTrem::compute_gains(const GainParam& gp, float lfo_val)
{
    const float g_pos = trem1::Tremolo::compute_gain(lfo_val, gp._amount, gp._bias, gp._sat);
    const float g_neg = trem1::Tremolo::compute_gain(-lfo_val, gp._amount, gp._bias, gp._sat);
    const float bass_pos = std::max(gp._bass, 0.0f);
    const float bass_neg = std::max(-gp._bass, 0.0f);
    const float treb_pos = std::max(gp._treble, 0.0f);
    const float treb_neg = std::max(-gp._treble, 0.0f);
    const float tone_lo = tone_fade(std::max(gp._tone, 0.0f));
    // Tone +1 gives tone_lo 0 and tone_hi 1; Tone 0 leaves both at 1.
    const float tone_hi = tone_fade(std::max(-gp._tone, 0.0f));

    // The other channels blend the two modulations towards each other.
    const float g_pos_arr[NBR_CHN] = { g_pos, g_pos + (g_neg - g_pos) * gp._stereo };
    // Stereo 1 gives the second set g_neg and g_pos, exchanged. Stereo 0.5 gives both entries the
    // mean of the two gains.
    const float g_neg_arr[NBR_CHN] = { g_neg, g_neg + (g_pos - g_neg) * gp._stereo };

    Gains g;
    for (int set = 0; set < NBR_CHN; ++set)
    {
        g._lo[set] = tone_lo * (1 - std::fabs(gp._bass) + bass_pos * g_pos_arr[set] + bass_neg * g_neg_arr[set]);
        g._hi[set] = tone_hi * (1 - std::fabs(gp._treble) + treb_pos * g_pos_arr[set] + treb_neg * g_neg_arr[set]);
    }
    return g;
}

void HarmTrem::update_param(bool force)
{
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        // With no change and no force, nothing is read and the LFO section is not updated either.
        return;
    }

    if (_gain_flag.get_state() || force)
    {
        _gain_flag.reset();
        _gain_param._amount = float(_state_set.get_block_end_nat(Param_AMOUNT));
        _gain_param._sat = float(_state_set.get_block_end_nat(Param_GAIN_SAT));
        _gain_param._bias = float(_state_set.get_block_end_nat(Param_BIAS));
    }

    if (_band_flag.get_state() || force)
    {
        _band_flag.reset();
        _gain_param._bass = float(_state_set.get_block_end_nat(Param_BASS));
        _gain_param._treble = float(_state_set.get_block_end_nat(Param_TREBLE));
        _cutoff = float(_state_set.get_block_end_nat(Param_CUTOFF));
        _gain_param._tone = float(_state_set.get_block_end_nat(Param_TONE));
        _gain_param._stereo = float(_state_set.get_block_end_nat(Param_STEREO));
        update_lpf();
    }

    dsp::ctrl::lfo::LfoModule* lfo_arr[] = { &_lfo };
    _lfo_section.update(force, lfo_arr, 1);
}

// Bilinear one-pole low-pass with its corner at the cutoff
void HarmTrem::update_lpf()
{
    // b0 = b1 = 1/(1+c) and a1 = (1-c)/(1+c) give a gain of exactly 1 at DC and 0 at Nyquist, so
    // the high band src - lo carries no DC.
    const float c = common::FilterDesign::fastcot(_cutoff * _inv_fs);
    const float inv_d = common::FilterDesign::rcp_refined(1 + c);
    for (LowPass& lpf : _lpf_arr)
    {
        lpf._b0 = inv_d;
        lpf._b1 = inv_d;
        lpf._a1 = (1 - c) * inv_d;
    }
}

void HarmTrem::clear_lpf()
{
    for (LowPass& lpf : _lpf_arr)
    {
        lpf.clear_buffers();
    }
}

void HarmTrem::split_bands(LowPass& lpf, const float* src, int nbr_spl)
{
    float* lo = _buf_lo.data();
    float* hi = _buf_hi.data();
    lpf.process_block(lo, src, nbr_spl);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // As the remainder, hi added to lo rebuilds src, so equal band gains only scale the input.
        hi[pos] = src[pos] - lo[pos];
    }
}

void HarmTrem::LowPass::process_block(float* dst, const float* src, int nbr_spl)
{
    // State is kept in locals for the loop and written back once at the end.
    float x1 = _mem_x;
    float y1 = _mem_y;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = src[pos];
        const float y = _b0 * x + _b1 * x1 - _a1 * y1;
        dst[pos] = y;
        x1 = x;
        y1 = y;
    }
    _mem_x = x1;
    _mem_y = y1;
}

} // namespace tremh
} // namespace pi
} // namespace mfx
