/*
 * Runs the pulse distortion. Each block, the input pair is interleaved and filtered by one
 * four-lane biquad. Threshold crossings of each channel's filtered signal are then listed with
 * sub-sample positions. Each oscillator with an active level restarts at its share of those
 * crossings and is mixed into the channel's output. Parameter changes reach update_param through
 * group flags (detection, gain, one per oscillator) that all feed one main flag, so only the
 * touched groups are re-read. When density is below 1 or the gate is on, the input and output
 * envelopes set one gain per block.
 */
#include "dsp/effects/distpwm2/DistoPwm2.h"

#include "mfx/dsp/mix/Align.h"
#include "mfx/dsp/mix/Fpu.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace distpwm2
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kGainRampTime = 0.01;  // s
constexpr float kMsFloor = 1e-30f;      // Keeps the envelopes above 0
// Keeps a crossing's fraction strictly below one sample.
constexpr float kMaxFrac = 0.99999f;
constexpr double kLpfFreq = 1500;       // Hz, first stage
constexpr double kHpfFreq = 5;          // Hz, the pre-filter's lower corner

// Restart period of each oscillator, in input half cycles
constexpr uint32_t kPerArr[4] = { 2, 1, 4, 8 };

using Align = dsp::mix::Align;

// Bilinear design of (c2 s^2 + c1 s + c0) / (e s^2 + g s + 1), s normalised
// to the frequency f.
void design(float b[3], float a[3], double f, double fs, float c0, float c1, float c2, float e, float g)
{
    // Bilinear transform warped to f: w = 1 / tan(pi f / fs). m divides by the denominator's
    // leading term, so a[0] is 1.
    const float w = float(1 / std::tan(kPi * f / fs));
    const float w2 = w * w;
    const float m = 1 / (e * w2 + g * w + 1);
    b[0] = (c2 * w2 + c1 * w + c0) * m;
    b[1] = 2 * (c0 - c2 * w2) * m;
    b[2] = (c2 * w2 - c1 * w + c0) * m;
    a[0] = 1;
    a[1] = 2 * (1 - e * w2) * m;
    a[2] = (e * w2 - g * w + 1) * m;
}

} // namespace

DistoPwm2::DistoPwm2()
: _param_proc(_state_set)
{
    Align::setup();
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    // Indices 0 to 5 in Param order: Mild pre-filter, 0-X detection, 0.0001 threshold, density 1,
    // sustain 0, gate 0.0001.
    const double defaults[Param_OSC_STD_TYPE] = { 1, 0, 0.0001, 1, 0, 0.0001 };
    for (int index = 0; index < Param_OSC_STD_TYPE; ++index)
    {
        _state_set.set_val_nat(desc_set, index, defaults[index]);
    }
    for (int osc = 0; osc < NBR_OSC; ++osc)
    {
        // Each oscillator owns three consecutive parameters: Sub 1 (index 2) starts at 6 + 2 × 3 =
        // 12, which is Param_OSC_SUB1_TYPE.
        const int base = Param_OSC_STD_TYPE + osc * ParamOsc_NBR_ELT;
        _state_set.set_val_nat(desc_set, base + ParamOsc_TYPE, PulseType_RECT);
        // By default only the Standard oscillator sounds, at full level; every pulse frequency is
        // 2000 Hz.
        _state_set.set_val_nat(desc_set, base + ParamOsc_LVL, (osc == 0) ? 1 : 0);
        _state_set.set_val_nat(desc_set, base + ParamOsc_PF, 2000);
        for (int k = 0; k < ParamOsc_NBR_ELT; ++k)
        {
            _state_set.use_notif(base + k).add_observer(_param_change_flag_osc_arr[osc]);
        }
        // A parameter change sets its group flag, which in turn sets the main flag polled in
        // do_process_block. update_param then tests the group flags and redoes only the groups
        // that changed.
        _param_change_flag_osc_arr[osc].add_observer(_param_change_flag);
    }
    for (int index : { Param_PREFILTER, Param_DETECT, Param_THRESHOLD })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_detect);
    }
    for (int index : { Param_DENSITY, Param_SUSTAIN, Param_GATE })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_gain);
        // Density, sustain and gate are smoothed over 10 ms, and update_param reads their
        // block-end values.
        _state_set.set_smoothing_time(index, kGainRampTime);
    }
    _param_change_flag_detect.add_observer(_param_change_flag);
    _param_change_flag_gain.add_observer(_param_change_flag);

    // Gives the followers coefficients for 44.1 kHz until do_reset sets the real rate.
    _env_in.set_sample_freq(_sample_freq);
    _env_out.set_sample_freq(_sample_freq);
}

piapi::PluginInterface::State DistoPwm2::do_get_state() const
{
    return _state;
}

double DistoPwm2::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int DistoPwm2::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _sample_freq = float(sample_freq);
    _inv_fs = 1 / _sample_freq;
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    float b[3];
    float a[3];
    // Lanes 0 and 1 get the same 1500 Hz low-pass: c0 = 1, e = 1, g = √2 gives 1 / (s² + √2 s +
    // 1).
    design(b, a, kLpfFreq, sample_freq, 1, 0, 0, 1, 1.4142135f);
    _filter->set_z_eq_one(0, b, a);
    _filter->set_z_eq_one(1, b, a);
    // Designed from the current _prefilter; update_param(true) below designs it again from the
    // value just read.
    update_prefilter();

    // Two interleaved samples per frame.
    _buf_in.assign(std::size_t(max_buf_len) * NBR_CHN, 0);
    _buf_ms.assign(max_buf_len, 0);
    for (Buffer& buf : _buf_osc_arr)
    {
        buf.assign(max_buf_len, 0);
    }
    for (Channel& chn : _chn_arr)
    {
        chn._buf.assign(max_buf_len, 0);
        chn._cross_list.clear();
        // detect_crossings adds at most one entry per sample, so this capacity covers any block up
        // to max_buf_len without reallocating.
        chn._cross_list.reserve(max_buf_len);
    }

    _env_in.set_sample_freq(sample_freq);
    _env_out.set_sample_freq(sample_freq);

    update_param(true);
    // Runs after update_param(true) so the level ramps snap to the targets just set rather than
    // gliding from old ones.
    clear_buffers();

    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void DistoPwm2::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, NBR_CHN });

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
        update_param(false);
    }
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    // At density 1 with the gate off, the gain stays 1 and both envelope followers are skipped,
    // keeping their last state.
    const bool gain_flag = (_density < 1 || _gate > 0);
    // The input envelope is taken from the source buffers before any output is written.
    const float env_in = gain_flag ? compute_envelope(_env_in, proc._src_buf_arr, nbr_chn, nbr_spl) : 1.0f;

    // Both channels through both stages; one source feeds both.
    float* const buf_in = _buf_in.data();
    dsp::mix::Fpu::copy_2_2i(buf_in, proc._src_buf_arr[0], proc._src_buf_arr[nbr_chn - 1], nbr_spl);
    _filter->process_block_2x2_latency(buf_in, buf_in, nbr_spl);

    // Ramps advance once per block before the channel loop, so both channels use the same start
    // and end levels.
    for (LevelRamp& lvl : _lvl_arr)
    {
        lvl.advance(nbr_spl);
    }
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        // buf_in + chn_index selects the channel's lane; detect_crossings steps by NBR_CHN.
        detect_crossings(chn, buf_in + chn_index, nbr_spl);
        render_channel(chn, nbr_spl);
        std::copy_n(chn._buf.data(), nbr_spl, proc._dst_buf_arr[chn_index]);
    }

    float gain = 1;
    if (gain_flag)
    {
        const float env_out = compute_envelope(_env_out, proc._dst_buf_arr, nbr_chn, nbr_spl);
        gain = compute_gain(env_in, env_out);
    }
    // After a ramp skip, the gain jumps straight to its new value instead of ramping from the
    // previous block's.
    if (_param_proc.is_ramp_skipped())
    {
        _gain_prev = gain;
    }
    // The scaling is skipped when both gains are 1.
    if (gain != 1 || _gain_prev != 1)
    {
        for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
        {
            dsp::mix::Fpu::scale_1_vlrauto(proc._dst_buf_arr[chn_index], nbr_spl, _gain_prev, gain);
        }
    }
    // Extra outputs copy channel 0 after its gain has been applied.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
    _gain = gain;
    // This block's gain becomes the start of the next block's ramp.
    _gain_prev = gain;
}

void DistoPwm2::update_param(bool force)
{
    if (_param_change_flag_detect.get_state() || force)
    {
        _param_change_flag_detect.reset();
        // Indices are rounded from their natural values; only Param_DETECT value 1 sets
        // _peak_flag.
        _prefilter = int(std::lrint(_state_set.get_target_nat(Param_PREFILTER)));
        _peak_flag = (std::lrint(_state_set.get_target_nat(Param_DETECT)) == 1);
        _threshold = float(_state_set.get_target_nat(Param_THRESHOLD));
        update_prefilter();
    }
    if (_param_change_flag_gain.get_state() || force)
    {
        _param_change_flag_gain.reset();
        // Block-end values follow the 10 ms smoothing rather than jumping to the target.
        _density = float(_state_set.get_block_end_nat(Param_DENSITY));
        _sustain = float(_state_set.get_block_end_nat(Param_SUSTAIN));
        _gate = float(_state_set.get_block_end_nat(Param_GATE));
    }
    for (int osc = 0; osc < NBR_OSC; ++osc)
    {
        if (!_param_change_flag_osc_arr[osc].get_state() && !force)
        {
            continue;
        }
        _param_change_flag_osc_arr[osc].reset();
        const int base = Param_OSC_STD_TYPE + osc * ParamOsc_NBR_ELT;
        const int type = int(std::lrint(_state_set.get_target_nat(base + ParamOsc_TYPE)));
        // Half a period in samples: 0.5 × 44100 / 2000 = 11.025 at 44.1 kHz and 2000 Hz.
        const float half = 0.5f * _sample_freq / float(_state_set.get_block_end_nat(base + ParamOsc_PF));
        for (Channel& chn : _chn_arr)
        {
            chn._osc_arr[osc].set_type(type);
            chn._osc_arr[osc].set_half_period(half);
        }
        // The oscillator's level goes to its LevelRamp, which glides there over the following
        // blocks.
        _lvl_arr[osc].set_target(_state_set.get_block_end_nat(base + ParamOsc_LVL));
    }
}

// "Weak" passes through; "Mild" and "Strong" keep 5 Hz to 500 or 50 Hz.
void DistoPwm2::update_prefilter()
{
    float b[3];
    float a[3];
    if (_prefilter == PreFilter_WEAK)
    {
        // (s² + 2s + 1) / (s² + 2s + 1) is exactly 1, so lanes 2 and 3 leave the signal unchanged.
        design(b, a, 500, _sample_freq, 1, 2, 1, 1, 2);
    }
    else
    {
        const double f = (_prefilter == PreFilter_STRONG) ? 50 : 500;
        const float q = float(f / kHpfFreq);
        // Gives q s / ((q s + 1)(s + 1)) with q = f / 5: poles at f and f / q = 5 Hz, unity gain
        // between them. Strong gives f = 50 and q = 10.
        design(b, a, f, _sample_freq, 0, q, 0, q, 1 + q);
    }
    _filter->set_z_eq_one(2, b, a);
    _filter->set_z_eq_one(3, b, a);
}

// Includes the envelope followers and the output gain: a reset or clear
// must not let the gate and the density act on the previous signal's level.
void DistoPwm2::clear_buffers()
{
    _filter->clear_buffers();
    for (Channel& chn : _chn_arr)
    {
        for (PulseOsc& osc : chn._osc_arr)
        {
            osc.stop();
        }
        // A count of 0 makes the next crossing searched for an upward one.
        chn._cross_count = 0;
        chn._prev_val = 0;
    }
    for (LevelRamp& lvl : _lvl_arr)
    {
        // Levels jump to their targets with no ramp.
        lvl.snap();
    }
    _env_in.clear_buffers();
    _env_out.clear_buffers();
    _gain = 1;
    _gain_prev = 1;
}

float DistoPwm2::compute_envelope(EnvFollower& env, const float* const* chn_arr, int nbr_chn, int nbr_spl)
{
    float* const ms = _buf_ms.data();
    // Mono: the single channel's square. Stereo: the mean of the squares (scale 1 / nbr_chn). Both
    // are floored at kMsFloor.
    if (nbr_chn == 1)
    {
        dsp::mix::Fpu::sum_square_n_1(ms, chn_arr, nbr_spl, 1, kMsFloor);
    }
    else
    {
        dsp::mix::Fpu::sum_square_n_1_v(ms, chn_arr, nbr_spl, nbr_chn, kMsFloor, 1.0f / float(nbr_chn));
    }
    // Only the envelope after the block's last sample is returned, so the gain changes once per
    // block.
    return env.process_block(ms, nbr_spl);
}

float DistoPwm2::compute_gain(float env_in, float env_out) const
{
    // Square roots turn the mean-square envelopes into RMS levels.
    const float lvl_in = std::sqrt(env_in);
    const float lvl_out = std::sqrt(env_out);
    // Density sets the exponent: at 1 the gain is 1; at 0 it is the level ratio, capped at 1 so
    // pulses are only turned down. Sustain is a floor on the input level used. Example: lvl_in
    // 0.01, lvl_out 0.1, sustain 0, density 0.5 gives 0.1^0.5 ≈ 0.316.
    float gain = std::pow(std::min(1.0f, std::max(_sustain, lvl_in) / lvl_out), 1 - _density);
    if (_gate > 0 && lvl_in < _gate)
    {
        const float r = lvl_in / _gate;
        const float r2 = r * r;
        const float r4 = r2 * r2;
        // Below the gate, gain falls as (lvl_in / gate)^8: half the gate level gives 1/256, about
        // -48 dB.
        gain *= r4 * r4;
    }
    // Caps the gain so that lvl_out × gain stays at or below 2.
    return std::min(gain, 2 / lvl_out);
}

// x holds the channel's filtered samples, one out of two.
void DistoPwm2::detect_crossings(Channel& chn, const float* x, int nbr_spl)
{
    chn._cross_list.clear();
    uint32_t count = chn._cross_count;
    float prev = chn._prev_val;
    const float thr = _threshold;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float val = x[pos * NBR_CHN];
        float frac = -1;
        // Hysteresis: an even count waits for a rise to +thr, an odd count for a fall to -thr, and
        // moves between the two are ignored.
        if ((count & 1) == 0 && val >= thr)
        {
            // Where the line from prev to val meets thr, counted back from pos: thr 0.0001, prev
            // -0.0003, val 0.0005 gives 0.0004 / 0.0008 = 0.5.
            frac = (val - thr) / (val - prev);
        }
        else if ((count & 1) != 0 && val <= -thr)
        {
            frac = (-val - thr) / (prev - val);
        }
        // -1 marks a sample with no crossing.
        if (frac >= -0.5f)
        {
            // The entry keeps the count before the increment, so its parity gives the direction;
            // the clamp holds the fraction in [0, kMaxFrac].
            chn._cross_list.push_back({ pos, count, std::clamp(frac, 0.0f, kMaxFrac) });
            ++count;
        }
        prev = val;
    }
    chn._cross_count = count;
    chn._prev_val = prev;
}

// Runs up to each crossing that restarts the oscillator, then the rest.
void DistoPwm2::render_osc(Channel& chn, int osc_index, int nbr_spl)
{
    PulseOsc& osc = chn._osc_arr[osc_index];
    float* const dst = _buf_osc_arr[osc_index].data();
    // Periods are powers of two, so count & mask == hit picks one crossing in each run of kPerArr.
    // Standard (mask 1, hit 0) takes every upward crossing, Double (mask 0) every crossing, Sub 1
    // (mask 3, hit 1) every second downward one, Sub 2 (mask 7, hit 3) every fourth. Since 2^32 is
    // a multiple of 8, the pattern holds when the count wraps.
    const uint32_t mask = kPerArr[osc_index] - 1;
    const uint32_t hit = mask >> 1;
    int pos = 0;
    for (const ZeroCross& cross : chn._cross_list)
    {
        if ((cross._count & mask) == hit)
        {
            // Fill up to the crossing's sample, restart with its fraction, then continue from that
            // sample.
            osc.generate(dst + pos, cross._pos - pos);
            osc.restart(cross._frac);
            pos = cross._pos;
        }
    }
    osc.generate(dst + pos, nbr_spl - pos);
}

void DistoPwm2::render_channel(Channel& chn, int nbr_spl)
{
    float* const out = chn._buf.data();
    bool first = true;
    for (int osc = 0; osc < NBR_OSC; ++osc)
    {
        const LevelRamp& lvl = _lvl_arr[osc];
        // Inactive oscillators are not rendered at all, so they neither run nor restart while
        // silent.
        if (!lvl.is_active())
        {
            continue;
        }
        render_osc(chn, osc, nbr_spl);
        const float* const src = _buf_osc_arr[osc].data();
        if (first)
        {
            // The first active oscillator overwrites the output, its level ramped from block start
            // to block end; later ones are added. Both buffers use the 16-byte aligned allocator.
            Align::copy_1_1_vlrauto(out, src, nbr_spl, lvl.get_beg(), lvl.get_end());
            first = false;
        }
        else
        {
            Align::mix_1_1_vlrauto(out, src, nbr_spl, lvl.get_beg(), lvl.get_end());
        }
    }
    // No oscillator was active, so the output is silence.
    if (first)
    {
        Align::clear(out, nbr_spl);
    }
}

} // namespace distpwm2
} // namespace pi
} // namespace mfx
