/*
 * Runs a Freeverb-style reverb as a plug-in. Parameter changes raise one of three flags, and at
 * the next block each flag recomputes the output levels, the wet band-pass or the comb settings.
 * Each of up to two channels then writes its dry part to the destination and its reverb to a wet
 * buffer. A 2 x 2 matrix mixes the wet buffers back in, with the cross-feed set by the width.
 * do_reset must run before processing: it sets the delay lengths for the rate and sizes the
 * buffers for the largest block.
 */
#include "dsp/effects/fv/Freeverb.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/dsp/StereoLevel.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace fv
{

namespace
{

// Each right-side comb is 23 samples longer than its left counterpart, which keeps the two tails
// apart.
constexpr int kCombLen[Freeverb::NBR_CHN][cdsp::fv::FreeverbCore::NBR_COMBS] = {
    { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 },
    { 1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640 },
};
constexpr int kApLen[cdsp::fv::FreeverbCore::NBR_APS] = { 556, 441, 341, 225 };
constexpr float kApGain = 0.5f;
// Scales the input ahead of the combs in normal mode; in freeze it is replaced by 0.
constexpr float kInputGain = 0.03f;
// Keeps the damping below the descriptor's 0.995 maximum.
constexpr float kMaxDamp = 0.99f;
constexpr double kPi = 3.141592653589793;
// Beyond these the band-pass is taken as open.
constexpr float kLowCutOpen = 20.02f;   // Hz
constexpr float kHighCutOpen = 19980;   // Hz

} // namespace

Freeverb::Freeverb()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_REFLECT, 0.75);
    _state_set.set_val_nat(desc_set, Param_DAMP, 0.5);
    _state_set.set_val_nat(desc_set, Param_LVL_WET, 0.5);
    _state_set.set_val_nat(desc_set, Param_LVL_DRY, 0.75);
    _state_set.set_val_nat(desc_set, Param_WIDTH, 0.5);
    _state_set.set_val_nat(desc_set, Param_MODE, Mode_NORMAL);
    // Normalised 0 and 1 put the cuts at 20 Hz and 20 kHz, the ends of their ranges, so the
    // band-pass starts bypassed.
    _state_set.set_val(Param_LOW_CUT, 0);
    _state_set.set_val(Param_HIGH_CUT, 1);

    // Each group of parameters raises one flag, and each flag selects one update function in
    // do_process_block.
    for (int index : { Param_LVL_WET, Param_LVL_DRY, Param_WIDTH })
    {
        _state_set.use_notif(index).add_observer(_levels_flag);
    }
    for (int index : { Param_LOW_CUT, Param_HIGH_CUT })
    {
        _state_set.use_notif(index).add_observer(_filter_flag);
    }
    for (int index : { Param_REFLECT, Param_DAMP, Param_MODE })
    {
        _state_set.use_notif(index).add_observer(_reverb_flag);
    }
    for (int chn = 0; chn < NBR_CHN; ++chn)
    {
        for (int ap = 0; ap < cdsp::fv::FreeverbCore::NBR_APS; ++ap)
        {
            // The all-pass gain is fixed here; do_reset only sets their delays.
            _core.use_ap(chn, ap).set_coef(kApGain);
        }
    }
}

int Freeverb::compute_len_scale(double sample_freq)
{
    // For example, 48000 Hz gives 1, 96000 Hz gives 2 (2.18 rounded), and 22050 Hz rounds to 0,
    // which is raised to 1.
    return std::max(1, int(std::nearbyint(float(sample_freq / 44100))));
}

piapi::PluginInterface::State Freeverb::do_get_state() const
{
    return _state;
}

double Freeverb::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Freeverb::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _sample_freq = sample_freq;
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    // The first block recomputes everything.
    _levels_flag.set();
    _filter_flag.set();
    _reverb_flag.set();

    _core.set_sample_freq(sample_freq);
    const int scale = compute_len_scale(sample_freq);
    for (int chn = 0; chn < NBR_CHN; ++chn)
    {
        for (int comb = 0; comb < cdsp::fv::FreeverbCore::NBR_COMBS; ++comb)
        {
            // Lengths are in samples: at 96 kHz the first left comb gets 2 x 1116 = 2232.
            _core.use_comb(chn, comb).set_delay(scale * kCombLen[chn][comb]);
        }
        for (int ap = 0; ap < cdsp::fv::FreeverbCore::NBR_APS; ++ap)
        {
            _core.use_ap(chn, ap).set_delay(scale * kApLen[ap]);
        }
        // Scratch buffers sized for the largest block, so a block must never hold more than
        // max_buf_len samples.
        _chn_arr[chn]._buf_in.assign(max_buf_len, 0);
        _chn_arr[chn]._buf_wet.assign(max_buf_len, 0);
    }
    _buf_comb.assign(max_buf_len, 0);

    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Freeverb::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    // The update functions read the target values, not the smoothed ones, so a change takes effect
    // as a step at the start of the block.
    _state_set.process_block(nbr_spl);
    if (_levels_flag.get_state())
    {
        _levels_flag.reset();
        update_levels();
    }
    if (_filter_flag.get_state())
    {
        _filter_flag.reset();
        update_filter();
    }
    if (_reverb_flag.get_state())
    {
        _reverb_flag.reset();
        update_reverb();
    }
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    const int nbr_dst = std::min(proc._dst_chn_count, int(NBR_CHN));
    // With fewer sources than processed destinations, as with mono in and stereo out, both
    // channels take their reverb from source 0.
    const bool src_per_chn = proc._src_chn_count >= nbr_dst;
    for (int chn = 0; chn < nbr_dst; ++chn)
    {
        const float* src = proc._src_buf_arr[src_per_chn ? chn : 0];
        run_reverb(chn, src, proc._dst_buf_arr[chn], nbr_spl);
    }

    float* dst_0 = proc._dst_buf_arr[0];
    const float* wet_0 = _chn_arr[0]._buf_wet.data();
    if (nbr_dst == 1)
    {
        // Mono keeps only the channel's own share, _wet1.
        dsp::mix::Align::mix_1_1_v(dst_0, wet_0, nbr_spl, _wet1);
    }
    else
    {
        // Each side gets _wet1 of its own reverb and _wet2 of the other's, mixed over the dry part
        // run_reverb left in the destination.
        dsp::StereoLevel mat;
        mat._l2l = _wet1;
        mat._l2r = _wet2;
        mat._r2l = _wet2;
        mat._r2r = _wet1;
        dsp::mix::Align::mix_mat_2_2_v(dst_0, proc._dst_buf_arr[1], wet_0, _chn_arr[1]._buf_wet.data(), nbr_spl, mat);
    }
}

// Dry part into the destination, reverb of the scaled input into the
// channel's wet buffer, band-passed when the filter runs.
void Freeverb::run_reverb(int chn_index, const float* src, float* dst, int nbr_spl)
{
    Channel& chn = _chn_arr[chn_index];
    float* buf_in = chn._buf_in.data();
    float* wet = chn._buf_wet.data();
    dsp::mix::Align::copy_1_1_v(buf_in, src, nbr_spl, _gain_in);
    dsp::mix::Align::copy_1_1_v(dst, src, nbr_spl, _gain_dry);

    // The first comb writes the wet buffer directly, so that buffer needs no clearing; the other
    // combs go through the shared scratch buffer and are added on.
    _core.use_comb(chn_index, 0).process_block(wet, buf_in, nbr_spl);
    for (int comb = 1; comb < cdsp::fv::FreeverbCore::NBR_COMBS; ++comb)
    {
        _core.use_comb(chn_index, comb).process_block(_buf_comb.data(), buf_in, nbr_spl);
        dsp::mix::Align::mix_1_1(wet, _buf_comb.data(), nbr_spl);
    }
    // The all-passes run in series, in place on the summed comb output.
    for (int ap = 0; ap < cdsp::fv::FreeverbCore::NBR_APS; ++ap)
    {
        _core.use_ap(chn_index, ap).process_block(wet, wet, nbr_spl);
    }
    if (_band_pass_flag)
    {
        chn._band_pass.process_block(wet, wet, nbr_spl);
    }
}

void Freeverb::update_levels()
{
    // Width 0 to 1 becomes w 0 to 0.5. Width 1 gives _wet1 = g and _wet2 = 0, and width 0 gives
    // g/2 to each. The defaults (width 0.5, wet 0.5) give g = 0.75, _wet1 = 0.5625 and _wet2 =
    // 0.1875.
    const float w = float(_state_set.get_target_nat(Param_WIDTH)) * 0.5f;
    const float g = 1.5f * float(_state_set.get_target_nat(Param_LVL_WET));
    _wet1 = (w + 0.5f) * g;
    _wet2 = (0.5f - w) * g;
    _gain_dry = float(_state_set.get_target_nat(Param_LVL_DRY));
}

// A first-order high-pass at the low cut and a first-order low-pass at
// the high cut in one section: the bilinear transform of g s / ((s + 1)(s + g)).
void Freeverb::update_filter()
{
    const float lc = float(_state_set.get_target_nat(Param_LOW_CUT));
    const float hc = float(_state_set.get_target_nat(Param_HIGH_CUT));
    // g is the ratio of the pre-warped cut-offs, and the peak gain is g / (1 + g); at 48 kHz, 100
    // Hz and 10 kHz give g of about 117 and a peak gain of about 0.99.
    const float g = float(std::tan(kPi * hc / _sample_freq) / std::tan(kPi * lc / _sample_freq));
    const float k = common::FilterDesign::fastcot(lc / float(_sample_freq));
    const float k2 = k * k;
    // All terms are divided by this so that a0 is 1.
    const float inv_d = 1 / (k2 + (1 + g) * k + g);
    const float b[3] = { g * k * inv_d, 0, -g * k * inv_d };
    const float a[3] = { 1, 2 * (g - k2) * inv_d, (k2 - (1 + g) * k + g) * inv_d };
    for (Channel& chn : _chn_arr)
    {
        chn._band_pass.set_z_eq(b, a);
    }
    // The coefficients are always updated, but the filter runs only once a cut moves more than
    // 0.02 Hz above 20 Hz or 20 Hz below 20 kHz.
    _band_pass_flag = (lc > kLowCutOpen || hc < kHighCutOpen);
}

void Freeverb::update_reverb()
{
    float fdbk = 1;
    float damp = 0;
    _gain_in = 0;
    // Mode_FREEZE keeps the initial values: no new input, feedback 1 and no damping, so the combs
    // hold the tail.
    if (_state_set.get_target_nat(Param_MODE) < 0.5)
    {
        _gain_in = kInputGain;
        fdbk = float(_state_set.get_target_nat(Param_REFLECT));
        damp = std::min(kMaxDamp, float(_state_set.get_target_nat(Param_DAMP)));
    }
    for (int chn = 0; chn < NBR_CHN; ++chn)
    {
        for (int comb = 0; comb < cdsp::fv::FreeverbCore::NBR_COMBS; ++comb)
        {
            cdsp::fv::DelayComb& delay = _core.use_comb(chn, comb);
            delay.set_feedback(fdbk);
            delay.set_damp(damp);
        }
    }
}

void Freeverb::clear_buffers()
{
    // Clears the delay memories and the band-pass states; levels, coefficients and lengths are
    // kept.
    _core.clear_buffers();
    for (Channel& chn : _chn_arr)
    {
        chn._band_pass.clear_buffers();
    }
}

} // namespace fv
} // namespace pi
} // namespace mfx
