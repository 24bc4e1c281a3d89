/*
 * Runs a stereo modulation effect modelled on a lamp-driven photocell circuit. Each channel's LFO
 * heats a lamp model, the photocell resistance sets the coefficients of a chain of stages of
 * first-order sections, and the last stage's output is fed back to the input. do_process_block
 * copies dry inputs that are also outputs, applies parameter messages and runs the channels in
 * sub-blocks. Each sub-block has one lamp drive per channel and a ramped feedback gain. mix_output
 * then applies mix, crossmix and pan gains, ramped over the block. Parameter changes reach
 * update_param through notification flags chained to _param_change_flag.
 */
#include "dsp/effects/rirev/VevidEdov.h"

#include "fstb/fnc.h"
#include "mfx/dsp/StereoLevel.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace rirev
{

namespace
{

constexpr double kRampTime = 0.01;   // s
constexpr int kDefaultWaveform = 1;  // Triangle

// Circuit values
constexpr float kCapArr[] = { 1.5e-8f, 2.2e-7f, 4.7e-10f, 4.7e-9f };   // F, stages 1 to 4
constexpr float kC0 = 1e-6f;           // F
constexpr float kRa = 4700;            // Ohms
constexpr float kAlpha = 0.9933775f;   // Transistor current gain 150 / 151
constexpr float kAlphaRa = 4668.8745f; // alpha x Ra
constexpr float kLocalFdbk = 25;       // Over R: share of S2's output fed back into S0

// Lamp
constexpr float kLampFastTau = 0.012f;  // s
constexpr float kLampSlowTau = 0.045f;  // s, at rest

constexpr float kPanA = 0.27272728f;   // 3/11
constexpr float kPanB = 0.45454547f;   // 5/11
constexpr float kPanC = 1.4545455f;    // 16/11

} // namespace

VevidEdov::VevidEdov()
: _param_proc(_state_set)
, _lfo_section(_state_set, Param_SPEED, Param_LFO)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_SPEED, 1);
    _state_set.set_val_nat(desc_set, Param_MIX, 0.5);
    _state_set.set_val_nat(desc_set, Param_WIDTH, 0.5);
    _state_set.set_val_nat(desc_set, Param_STEREO_DIFF, 0.25);
    _state_set.set_val_nat(desc_set, Param_FDBK, 0);
    _state_set.set_val_nat(desc_set, Param_DEPTH, 0.15);
    _state_set.set_val_nat(desc_set, Param_CROSSMIX, 0);
    _state_set.set_val_nat(desc_set, Param_PAN, 0);
    _lfo_section.set_defaults(desc_set, kDefaultWaveform);

    // All six are read in update_param's mix branch, width and depth included.
    for (int index : { Param_WIDTH, Param_DEPTH, Param_MIX, Param_FDBK, Param_CROSSMIX, Param_PAN })
    {
        _state_set.use_notif(index).add_observer(_mix_flag);
    }
    _state_set.use_notif(Param_STEREO_DIFF).add_observer(_stereo_flag);
    // With both flags chained to one, update_param tests a single flag before the others.
    _mix_flag.add_observer(_param_change_flag);
    _stereo_flag.add_observer(_param_change_flag);
    _lfo_section.wire(_param_change_flag);

    // These are smoothed, and update_param reads their block-end values as ramp targets.
    for (int index : { Param_MIX, Param_FDBK, Param_CROSSMIX, Param_PAN })
    {
        _state_set.set_smoothing_time(index, kRampTime);
    }
    for (Channel& chn : _chn_arr)
    {
        for (int stage = 0; stage < NBR_STAGES; ++stage)
        {
            // Each stage has its own capacitor; the other per-stage constants are derived from it
            // at reset.
            chn._stage_arr[stage]._cap = kCapArr[stage];
        }
    }
    dsp::mix::Align::setup();
}

float VevidEdov::lamp_curve(float x)
{
    // Maps 0 to 0 and 1 to 1, since 0.453125 - 1.359375 + 1.90625 is 1.
    return ((0.453125f * x - 1.359375f) * x + 1.90625f) * x;
}

float VevidEdov::compute_resistance(float lamp_slow)
{
    // At lamp_slow 0, y is 0 and the result is 128782 / 0.257557, about 500 kOhm.
    const float y = 5.060138f * lamp_slow;
    const float num = ((-483.794f * y + 7939.76f) * y - 17615.6f) * y + 128782;
    const float den = ((1.82899f * y + 2.12768f) * y + 1.21012f) * y + 0.257557f;
    return num / den;
}

float VevidEdov::transistor(float x)
{
    // Clips smoothly: x = 0 gives a = 7.5 and an output of 0. Inputs at or below -1 give about
    // -0.88, and those at or above 1 about 0.99.
    const float a = fstb::limit(7.5f * (x + 1), 0.0f, 15.0f);
    return (a - 1 + 1 / (a + 1)) * 0.13333334f - 0.88235295f;
}

float VevidEdov::pan_gain_l(float p)
{
    // At p = 0 both gains are 16/11 - 5/11 = 1. At p = 1 the left gain is (3/11 - 5/11) * 8 +
    // 16/11 = 0 and the right is 16/11, and the reverse holds at p = -1.
    return (kPanA * p - kPanB) * (1 + p) * (1 + p) * (1 + p) + kPanC;
}

float VevidEdov::pan_gain_r(float p)
{
    return (-kPanB - kPanA * p) * (1 - p) * (1 - p) * (1 - p) + kPanC;
}

piapi::PluginInterface::State VevidEdov::do_get_state() const
{
    return _state;
}

double VevidEdov::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int VevidEdov::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    for (Buffer& copy : _dry_copy_arr)
    {
        // Sized to the longest block, so take_dry_sources never allocates.
        copy.assign(std::size_t(std::max(max_buf_len, 0)), 0.0f);
    }
    _inv_fs = 1 / float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // One-pole coefficient dt / (tau + dt) for the filament: about 0.0017 at 48 kHz.
    _lamp_heat_coef = _inv_fs / (kLampFastTau + _inv_fs);
    const float k = 2 * float(sample_freq);   // The bilinear constant
    _k_c0 = kC0 * k;
    _k_alpha = -kAlpha * k;
    for (Channel& chn : _chn_arr)
    {
        chn._lfo.set_sample_freq(sample_freq);
        chn._lamp_tau = kLampSlowTau;
        // The slow stage starts at its rest time constant; process_sample recomputes a and c at
        // every sample.
        chn._lamp_c = kLampSlowTau / (kLampSlowTau + _inv_fs);
        chn._lamp_a = chn._lamp_c;
        for (Stage& stage : chn._stage_arr)
        {
            // Per-stage terms that depend only on the capacitors and the sample rate, kept for
            // update_coefs.
            stage._kc = k * stage._cap;
            stage._d0 = 1 + stage._cap / kC0;
            stage._d0_s2 = 1 + kC0 / stage._cap;
            stage._kc0_par = _k_c0 / (stage._cap + kC0);
        }
    }

    _mix_flag.set();
    _stereo_flag.set();
    _lfo_section.raise_groups();
    update_param(true);
    // Runs after the forced update, since it sets the lamp ramp from the new width and depth and
    // the pan gains from their targets.
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

// Two destinations at most are written; any further one is left to the
// caller, as the effect has two channels.
void VevidEdov::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    const int nbr_dst = std::min(proc._dst_chn_count, int(NBR_CHN));
    // Taken before any output is written, as the wet pass overwrites in-place buffers.
    const DryArray dry = take_dry_sources(proc, nbr_dst);
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    // These ramps span the whole block, from get_beg to get_cur. The feedback ramp gets the block
    // length but advances per sub-block.
    for (BlockRamp* ramp : { &_chn_arr[0]._ramp_gain, &_chn_arr[1]._ramp_gain, &_ramp_xmix, &_ramp_mix })
    {
        ramp->set_length(nbr_spl);
        ramp->advance(nbr_spl);
    }
    _ramp_fdbk.set_length(nbr_spl);

    for (int pos = 0; pos < nbr_spl; pos += SUB_BLOCK)
    {
        const int len = std::min(SUB_BLOCK, nbr_spl - pos);
        // Each sub-block ramps the feedback from its current value by the per-sample step.
        const float fdbk_beg = _ramp_fdbk.get_cur();
        float fdbk_step = _ramp_fdbk.get_step();
        _ramp_fdbk.advance(len);
        // The sub-block that completes the glide holds its start value.
        if (!_ramp_fdbk.is_running())
        {
            fdbk_step = 0;
        }
        process_sub_block(proc, dry, nbr_dst, pos, len, fdbk_beg, fdbk_step);
    }

    mix_output(proc, dry, nbr_dst);
}

// The source of each destination channel. The dry source is read again
// after the wet output is written, so one that is also a destination (an
// in-place call) is read from a copy.
VevidEdov::DryArray VevidEdov::take_dry_sources(const piapi::ProcInfo& proc, int nbr_chn)
{
    DryArray dry {};
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        // Destinations beyond the sources reuse the last source, so a mono input feeds both
        // channels.
        const float* src = proc._src_buf_arr[std::min(chn, proc._src_chn_count - 1)];
        const auto written = proc._dst_buf_arr;
        // Copied if the source is the buffer of any destination, not only its own.
        if (std::find(written, written + nbr_chn, src) != written + nbr_chn)
        {
            // A block is never longer than the one the last reset named.
            Buffer& copy = _dry_copy_arr[std::size_t(chn)];
            assert(proc._spl_count <= int(copy.size()));
            std::copy_n(src, proc._spl_count, copy.begin());
            src = copy.data();
        }
        dry[std::size_t(chn)] = src;
    }
    return dry;
}

// The channels are independent: running their samples in lockstep lets
// the processor overlap their long chains of dependent operations.
void VevidEdov::process_sub_block(piapi::ProcInfo& proc, const DryArray& dry, int nbr_chn, int pos, int nbr_spl,
                                  float fdbk_beg, float fdbk_step)
{
    // Entries for absent channels stay zero.
    float drive_arr[NBR_CHN] = {};
    const float* src_arr[NBR_CHN] = {};
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        drive_arr[chn] = advance_lamp_drive(_chn_arr[chn], nbr_spl);
        src_arr[chn] = dry[std::size_t(chn)] + pos;
    }
    for (int i = 0; i < nbr_spl; ++i)
    {
        // Coefficients are recomputed every COEF_INTERVAL samples, while the lamp model runs every
        // sample.
        const bool coef_flag = (i % COEF_INTERVAL == 0);
        const float fdbk_gain = fdbk_beg + float(i) * fdbk_step;
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            proc._dst_buf_arr[chn][pos + i] =
                process_sample(_chn_arr[chn], src_arr[chn][i], drive_arr[chn], coef_flag, fdbk_gain);
        }
    }
}

// Ticks the channel's LFO over the sub-block and returns the lamp drive
// for its samples: the previous one, as a new drive acts from the next
// sub-block.
float VevidEdov::advance_lamp_drive(Channel& chn, int nbr_spl) const
{
    chn._lfo.tick(nbr_spl);
    const float v = float(chn._lfo.get_val());
    // The LFO value is scaled by half the width around the depth and limited to 0..1. Width 0.5,
    // depth 0.15 and an LFO value of 1 give 0.4 before the curve.
    const float drive = lamp_curve(fstb::limit(v * _half_width + _depth, 0.0f, 1.0f));
    const float drive_prev = chn._ramp_lamp.get_cur();
    chn._ramp_lamp.set_length(nbr_spl);
    chn._ramp_lamp.set_target(drive);
    chn._ramp_lamp.advance(nbr_spl);
    return drive_prev;
}

float VevidEdov::process_sample(Channel& chn, float x, float drive, bool coef_flag, float fdbk_gain) const
{
    // Fast heating of the filament, then the photocell's slow response,
    // whose time constant depends on its own state.
    chn._lamp_fast += (drive - chn._lamp_fast) * _lamp_heat_coef;
    chn._lamp_slow = chn._lamp_a * chn._lamp_slow + chn._lamp_c * chn._lamp_fast;
    const float z = -2.8903718f * chn._lamp_slow;
    chn._lamp_tau = ((0.0036670098f * z + 0.019365031f) * z + 0.044099417f) * z + 0.044954687f;
    // c = dt / (tau + dt) follows the new time constant.
    chn._lamp_c = _inv_fs / (chn._lamp_tau + _inv_fs);
    // 1 - 2c, so that L2 settles at half of L1
    chn._lamp_a = 1 - 2 * chn._lamp_c;

    const float res = compute_resistance(chn._lamp_slow);
    if (coef_flag)
    {
        update_coefs(chn, res);
    }

    // Shrinks as the resistance grows: at 500 kOhm it is 25 / 500000, or 5e-5.
    const float local_fdbk = kLocalFdbk / res;
    // The previous sample's feedback enters before the first transistor.
    float u = transistor(x + chn._fdbk_state);
    float y2 = 0;
    for (Stage& stage : chn._stage_arr)
    {
        // S0 takes the previous sample's S2 output, since S2 depends on S0 within the same sample.
        const float y0 = stage._s0.process_sample(u + local_fdbk * stage._y2_mem);
        const float y1 = stage._s1.process_sample(u);
        y2 = stage._s2.process_sample(y0 + y1);
        const float y3 = stage._s3.process_sample(u);
        stage._y2_mem = y2;
        // Each stage's output goes through the transistor curve into the next; after the last
        // stage, u is the wet output.
        u = transistor(y2 + y3);
    }
    // The feedback comes from the last S2 output, before its transistor.
    chn._fdbk_state = y2 * fdbk_gain;
    return u;
}

// Bilinear transform of each section's analog prototype, without prewarping
void VevidEdov::update_coefs(Channel& chn, float res) const
{
    const float rt = res + kRa;
    const float rt_ra = rt + kRa;
    const float hp_gain = -kAlphaRa / rt;
    for (Stage& stage : chn._stage_arr)
    {
        // S0 and S3 share their denominator.
        const float d1k = rt_ra * stage._kc;
        // One division serves both S0 and S3.
        const float inv_d = 1 / (d1k + stage._d0);
        stage._s0.set_bilinear(_k_alpha * rt * stage._cap, -kAlpha * stage._d0, d1k, stage._d0, inv_d);
        stage._s3.set_bilinear(kRa * stage._kc, 1, d1k, stage._d0, inv_d);
        const float n1k_s2 = _k_c0 * rt;
        stage._s2.set_bilinear(n1k_s2, 1, n1k_s2, stage._d0_s2, 1 / (n1k_s2 + stage._d0_s2));

        // High-pass: 2 fs enters twice
        const float t = d1k * stage._kc0_par;
        const float n1k = hp_gain * t;
        const float inv_t = 1 / (t + 1);
        // Equivalent to set_bilinear(n1k, 0, t, 1, inv_t): a zero at DC, with the analog prototype
        // tending to hp_gain at high frequencies.
        stage._s1._b0 = n1k * inv_t;
        stage._s1._b1 = -n1k * inv_t;
        stage._s1._a1 = (1 - t) * inv_t;
    }
}

void VevidEdov::Section::set_bilinear(float n1k, float n0, float d1k, float d0, float inv_d)
{
    // Maps (n1 s + n0) / (d1 s + d0) with s = k (1 - z^-1) / (1 + z^-1). The s terms come in
    // already multiplied by k, and inv_d is 1 / (d1k + d0).
    _b0 = (n1k + n0) * inv_d;
    _b1 = (n0 - n1k) * inv_d;
    _a1 = (d0 - d1k) * inv_d;
}

void VevidEdov::mix_output(piapi::ProcInfo& proc, const DryArray& dry, int nbr_chn)
{
    const int nbr_spl = proc._spl_count;
    const float mix_beg = _ramp_mix.get_beg();
    const float mix_end = _ramp_mix.get_cur();
    if (nbr_chn == 2)
    {
        auto matrix = [](float m, float c, float gl, float gr) {
            dsp::StereoLevel lvl;
            // |c| of each channel crosses to the other, so c = 0.25 leaves 0.75 direct, and a
            // negative c flips the polarity of the crossed part. Each pan gain scales by
            // destination channel.
            const float direct = 1 - std::fabs(c);
            lvl._l2l = direct * m * gl;
            lvl._l2r = c * m * gr;
            lvl._r2l = c * m * gl;
            lvl._r2r = direct * m * gr;
            return lvl;
        };
        const dsp::StereoLevel mat_beg = matrix(mix_beg, _ramp_xmix.get_beg(),
            _chn_arr[0]._ramp_gain.get_beg(), _chn_arr[1]._ramp_gain.get_beg());
        const dsp::StereoLevel mat_end = matrix(mix_end, _ramp_xmix.get_cur(),
            _chn_arr[0]._ramp_gain.get_cur(), _chn_arr[1]._ramp_gain.get_cur());
        dsp::mix::Align::copy_mat_2_2_vlrauto(proc._dst_buf_arr[0], proc._dst_buf_arr[1],
            proc._dst_buf_arr[0], proc._dst_buf_arr[1], nbr_spl, mat_beg, mat_end);
    }
    else if (nbr_chn == 1)
    {
        // In mono, crossmix and pan do not apply; only the mix scales the wet signal.
        dsp::mix::Align::scale_1_vlrauto(proc._dst_buf_arr[0], nbr_spl, mix_beg, mix_end);
    }

    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        // Dry is added at 1 - mix, ramped with the wet gain, so mix 0.5 gives equal parts.
        dsp::mix::Align::mix_1_1_vlrauto(proc._dst_buf_arr[chn], dry[std::size_t(chn)], nbr_spl, 1 - mix_beg,
                                         1 - mix_end);
    }
}

void VevidEdov::update_param(bool force)
{
    // Goes on if a chained flag changed or the call is forced.
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        return;
    }

    if (_mix_flag.get_state() || force)
    {
        _mix_flag.reset();
        _half_width = float(_state_set.get_target_nat(Param_WIDTH)) * 0.5f;
        _depth = float(_state_set.get_target_nat(Param_DEPTH));
        // Width and depth take their targets at once, while mix, crossmix, feedback and pan glide
        // to their block-end values.
        _ramp_mix.set_target(float(_state_set.get_block_end_nat(Param_MIX)));
        _ramp_xmix.set_target(float(_state_set.get_block_end_nat(Param_CROSSMIX)));
        _ramp_fdbk.set_target(float(_state_set.get_block_end_nat(Param_FDBK)));
        const float pan = float(_state_set.get_block_end_nat(Param_PAN));
        _chn_arr[0]._ramp_gain.set_target(pan_gain_l(pan));
        _chn_arr[1]._ramp_gain.set_target(pan_gain_r(pan));
    }

    bool realign_flag = false;
    if (_stereo_flag.get_state() || force)
    {
        _stereo_flag.reset();
        _stereo_diff = float(_state_set.get_target_nat(Param_STEREO_DIFF));
        realign_flag = true;
    }

    dsp::ctrl::lfo::LfoModule* lfo_arr[] = { &_chn_arr[0]._lfo, &_chn_arr[1]._lfo };
    // If the LFO section reports a change, the right LFO is also realigned to the left.
    realign_flag |= _lfo_section.update(force, lfo_arr, NBR_CHN);
    if (realign_flag)
    {
        realign_right_lfo();
    }
}

// The right LFO follows the left one at the stereo difference.
void VevidEdov::realign_right_lfo()
{
    // A single wrap brings the phase into [0, 1): a difference of 0.25 with the left at 0.9 gives
    // 0.15.
    double phase = _stereo_diff + _chn_arr[0]._lfo.get_phase();
    if (phase >= 1)
    {
        phase -= 1;
    }
    else if (phase < 0)
    {
        phase += 1;
    }
    _chn_arr[1]._lfo.set_phase(phase);
}

void VevidEdov::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._lfo.clear_buffers();
        const float v = float(chn._lfo.get_val());
        // The lamp ramp jumps to the drive of the LFO's cleared value, so the first sub-block does
        // not glide.
        chn._ramp_lamp.jump_to(lamp_curve(fstb::limit(v * _half_width + _depth, 0.0f, 1.0f)));
        // Pan gains jump to their targets; the mix, crossmix and feedback ramps are left as they
        // are.
        chn._ramp_gain.jump_to(chn._ramp_gain.get_target());
        chn._lamp_slow = 0;
        chn._fdbk_state = 0;
        chn._lamp_fast = 0;
        for (Stage& stage : chn._stage_arr)
        {
            for (Section* sec : { &stage._s0, &stage._s1, &stage._s2, &stage._s3 })
            {
                sec->clear_buffers();
            }
            stage._y2_mem = 0;
        }
    }
}

} // namespace rirev
} // namespace pi
} // namespace mfx
