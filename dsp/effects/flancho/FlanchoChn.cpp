/*
 * Makes one channel's wet signal. Up to four voices read a shared delay line, each at a delay
 * swept by its own LFO. Their sum, scaled by a gain that depends on the voice count, goes to the
 * output. Voice 0's tap, multiplied by a ramped feedback and high-passed, is added to the input
 * and pushed back into the line. Work is done in chunks limited by the shortest reachable delay,
 * the scratch size and the LFO step. Settings and rates can change between blocks: the setters
 * recompute the chunk limits, the LFO step, the shape curve and the phases that depend on them.
 */
#include "dsp/effects/flancho/FlanchoChn.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/dsp/mix/Fpu.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace flancho
{

namespace
{

using Lfo = dsp::ctrl::lfo::LfoModule;

// Length the delay line is built for; compute_delay also clamps to the line's maximum.
constexpr double kMaxDelayTime = 0.08;  // s
constexpr int kXfadeLen = 256;
// Bounds of each reader's resampling ratio, in both directions.
constexpr double kMaxReadRate = 4;
constexpr double kHpfFreq = 80;  // Hz
constexpr double kPi = 3.141592653589793;
// The LFOs are ticked in chunks clamped between kMinLfoStep and kMaxLfoStep samples.
constexpr int kMaxLfoStep = 256;
constexpr int kMinLfoStep = 2;
// Chaos amount of the Random waveform, which otherwise runs the sine LFO.
constexpr double kRandomChaos = 0.3125;

struct WfSetting
{
    Lfo::Type _type;
    bool _invert;
    double _chaos;
};

// One row per WfType, in enum order. setup_voice_lfo indexes it with _wf_type, which set_wf_type
// keeps in range.
constexpr WfSetting kWfSettings[WfType_NBR_ELT] = {
    { Lfo::Type_SINE, false, 0 },     { Lfo::Type_VARISLOPE, false, 0 }, { Lfo::Type_PARABOLA, false, 0 },
    { Lfo::Type_PARABOLA, true, 0 },  { Lfo::Type_SAW, false, 0 },       { Lfo::Type_SAW, true, 0 },
    { Lfo::Type_SINE, false, kRandomChaos },
};

// Wraps into [0, 1), negative values included: frac(-0.25) is 0.75.
double frac(double x)
{
    return x - std::floor(x);
}

// Odd saturating curve of slope 1 at 0.
double h(double x)
{
    // h(0) is 0 because 1.0625 squared is 1.12890625, and taking the sign of x for s gives h(-x) =
    // -h(x).
    const double s = (x < 0) ? -1.0625 : 1.0625;
    return s - 1.12890625 / (x + s);
}

} // namespace

FlanchoChn::FlanchoChn(dsp::rspl::InterpolatorInterface& interp, float* buf1, int len1, float* buf2, int len2)
: _buf_tmp_ptr(buf2)
, _buf_tmp_len(len2)
{
    _delay_line.set_sample_freq(_sample_freq, 0);
    _delay_line.set_interpolator(interp);
    _delay_line.set_max_delay_time(kMaxDelayTime);
    // The offsets 2, 1.4286, 1.0204 and 0.7289 wrap to the phases 0, 0.4286, 0.0204 and 0.7289.
    double offset = 2;  // 2 x (5/7)^k, used modulo 1
    for (Voice& voice : _voice_arr)
    {
        voice._lfo.set_type(Lfo::Type_SINE);
        voice._reader.set_delay_line(_delay_line);
        voice._reader.set_tmp_buf(buf1, len1);
        voice._reader.set_crossfade(kXfadeLen, nullptr);
        voice._reader.set_resampling_range(-kMaxReadRate, kMaxReadRate);
        voice._phase_offset = offset;
        offset *= 5.0 / 7;
    }
    // Called last, so that the LFO and the curve start from the default shape.
    update_lfo_param();
    update_shape_coefs();
}

void FlanchoChn::set_sample_freq(double sample_freq, bool fast, dsp::rspl::InterpolatorInterface& interp)
{
    _sample_freq = sample_freq;
    _delay_line.set_sample_freq(sample_freq, 0);
    _delay_line.set_interpolator(interp);

    if (fast)
    {
        // update_param and do_reset use this path. It gives the same first-order high-pass as the
        // branch below, computed with FilterDesign helpers.
        const float k = common::FilterDesign::fastcot(float(kHpfFreq / sample_freq));
        const float r = common::FilterDesign::rcp_refined(1 + k);
        _hpf_b0 = k * r;
        _hpf_b1 = -k * r;
        _hpf_a1 = (1 - k) * r;
    }
    else
    {
        // Bilinear high-pass. At 44100 Hz, k is about 175.5, b0 about 0.9943 and a1 about -0.9887;
        // since b0 + b1 = 0, DC is removed.
        const double k = 1 / std::tan(kPi * kHpfFreq / sample_freq);
        _hpf_b0 = float(k / (1 + k));
        _hpf_b1 = float(-k / (1 + k));
        _hpf_a1 = float((1 - k) / (1 + k));
    }
    for (Voice& voice : _voice_arr)
    {
        voice._lfo.set_sample_freq(sample_freq);
    }
    // The old filter state belongs to the previous coefficients, so it is dropped.
    _hpf_x1 = 0;
    _hpf_y1 = 0;
    // The chunk limit and the LFO step both depend on the rate.
    update_max_proc_len();
    update_lfo_step();
    // A glide or crossfade under way goes on inside the new range.
    for (Voice& voice : _voice_arr)
    {
        voice._reader.clamp_delay_times();
    }
}

void FlanchoChn::set_nbr_voices(int nbr_voices)
{
    nbr_voices = std::clamp(nbr_voices, 1, MAX_NBR_VOICES);
    if (nbr_voices > _nbr_voices)
    {
        const Voice& first = _voice_arr[0];
        // Recovers the phase set shared by all voices from voice 0. Added voices then start at
        // that phase plus their own offset, in step with the running voices; removed voices keep
        // their state.
        const double base = frac(first._lfo.get_phase() - first._phase_offset - _chn_phase);
        for (int index = _nbr_voices; index < nbr_voices; ++index)
        {
            Voice& voice = _voice_arr[index];
            setup_voice_lfo(voice);
            voice._lfo.set_period(_period);
            voice._lfo.set_phase(frac(_chn_phase + base + voice._phase_offset));
            voice._reader.clamp_delay_times();
        }
    }
    _nbr_voices = nbr_voices;
    // Equal-power style scaling: 1 voice gives 1, 4 voices give sqrt(0.4), about 0.632.
    _voice_gain = std::sqrt(2.0f / float(nbr_voices + 1));
}

void FlanchoChn::set_wf_type(WfType type)
{
    _wf_type = (type >= 0 && type < WfType_NBR_ELT) ? type : WfType_SINE;
    for (Voice& voice : _voice_arr)
    {
        setup_voice_lfo(voice);
    }
}

void FlanchoChn::update_lfo_param()
{
    // Only the triangle uses the shape this way, mapping -1, 0 and 1 to variations of 0, 0.5 and
    // 1; for the other waveforms bend applies it.
    if (_wf_type == WfType_TRIANGLE)
    {
        for (Voice& voice : _voice_arr)
        {
            voice._lfo.set_variation(0, (_wf_shape + 1) * 0.5);
            voice._lfo.set_variation(1, 0);
        }
    }
}

void FlanchoChn::clear_buffers()
{
    _delay_line.clear_buffers();
    for (Voice& voice : _voice_arr)
    {
        voice._lfo.clear_buffers();
        // A glide length of 0 makes each reader jump to the delay of its freshly cleared LFO.
        voice._reader.set_delay_time(compute_delay(voice), 0);
        voice._reader.clear_buffers();
    }
    _hpf_x1 = 0;
    _hpf_y1 = 0;
    // The next block starts at the target feedback, with no ramp.
    _fdbk_cur = _fdbk_target;
}

void FlanchoChn::set_period(double period)
{
    _period = period;
    for (Voice& voice : _voice_arr)
    {
        voice._lfo.set_period(period);
    }
    update_lfo_step();
}

void FlanchoChn::set_delay(double delay)
{
    _delay = delay;
    update_max_proc_len();
}

void FlanchoChn::set_depth(double depth)
{
    _depth = depth;
    update_max_proc_len();
}

void FlanchoChn::set_fdbk(double fdbk)
{
    // process_block reaches it by a per-sample ramp across its next block.
    _fdbk_target = fdbk;
}

void FlanchoChn::set_wf_shape(double shape)
{
    _wf_shape = shape;
    update_shape_coefs();
}

void FlanchoChn::set_phase_set(double phase)
{
    for (Voice& voice : _voice_arr)
    {
        // Puts every voice at the requested phase plus its channel offset and voice offset, so a
        // phase set of 0 gives the same start each time.
        voice._lfo.set_phase(frac(_chn_phase + phase + voice._phase_offset));
    }
}

void FlanchoChn::set_chn_phase(double offset)
{
    // Shifts every voice by the change, which keeps the spacing between the voices and the phase
    // set.
    const double delta = offset - _chn_phase;
    _chn_phase = offset;
    for (Voice& voice : _voice_arr)
    {
        voice._lfo.set_phase(frac(voice._lfo.get_phase() + delta));
    }
}

void FlanchoChn::set_mix_sub(bool sub_flag)
{
    _mix_sub_flag = sub_flag;
}

void FlanchoChn::process_block(float* dst, const float* src, int nbr_spl)
{
    // Per-sample feedback increment, so the feedback reaches the target on the block's last
    // sample.
    const double fdbk_step = (_fdbk_target - _fdbk_cur) / nbr_spl;
    const float gain = float(_mix_sub_flag ? -_voice_gain : _voice_gain);
    int pos = 0;
    while (pos < nbr_spl)
    {
        // A chunk never outruns the shortest delay, the scratch buffer or one LFO step, so the
        // LFOs are ticked once per chunk.
        const int len = std::min({ nbr_spl - pos, _max_proc_len, _lfo_step });
        const float fb0 = float(_fdbk_cur + fdbk_step * pos);
        const float fb1 = float(_fdbk_cur + fdbk_step * (pos + len));

        // Voices run from last to first, so that the scratch buffer ends up holding voice 0's tap
        // for the feedback below.
        for (int index = _nbr_voices - 1; index >= 0; --index)
        {
            Voice& voice = _voice_arr[index];
            voice._lfo.tick(len);
            voice._reader.set_delay_time(compute_delay(voice), len);
            voice._reader.read_data(_buf_tmp_ptr, len);
            if (index == _nbr_voices - 1)
            {
                // The first voice handled writes the output and the others add to it; the gain is
                // negated in subtract mode.
                dsp::mix::Fpu::copy_1_1_v(dst + pos, _buf_tmp_ptr, len, gain);
            }
            else
            {
                dsp::mix::Fpu::mix_1_1_v(dst + pos, _buf_tmp_ptr, len, gain);
            }
        }

        // Voice 0's tap, high-passed so no DC builds up in the loop.
        const float fb_inc = (fb1 - fb0) / float(len);
        float fb = fb0;
        for (int i = 0; i < len; ++i)
        {
            const float x = _buf_tmp_ptr[i] * fb;
            const float y = _hpf_b0 * x + _hpf_b1 * _hpf_x1 - _hpf_a1 * _hpf_y1;
            _hpf_x1 = x;
            _hpf_y1 = y;
            // The line receives the input plus the filtered feedback.
            _buf_tmp_ptr[i] = y + src[pos + i];
            fb += fb_inc;
        }
        // Pushed only after the reads, which the chunk limit keeps behind the writes.
        _delay_line.push_block(_buf_tmp_ptr, len);
        pos += len;
    }
    // Cancels float drift left by the ramp.
    _fdbk_cur = _fdbk_target;
}

void FlanchoChn::setup_voice_lfo(Voice& voice)
{
    const WfSetting& setting = kWfSettings[_wf_type];
    voice._lfo.set_type(setting._type);
    voice._lfo.set_sign(setting._invert);
    voice._lfo.set_chaos(setting._chaos);
    if (_wf_type == WfType_TRIANGLE)
    {
        voice._lfo.set_variation(0, (_wf_shape + 1) * 0.5);
        voice._lfo.set_variation(1, 0);
    }
}

// Chunks never outrun the shortest delay a voice can reach, nor the
// scratch buffer; at least one sample, so that a block always ends.
void FlanchoChn::update_max_proc_len()
{
    // With the bent LFO at -1 the delay is (1 - depth) times the delay: 4 ms at a depth of 0.5
    // reaches 2 ms.
    const double min_dly = std::max(_delay_line.get_min_delay_time(), (1 - _depth) * _delay);
    const int len = std::min(_delay_line.estimate_max_one_shot_proc_w_feedback(min_dly), _buf_tmp_len);
    _max_proc_len = std::max(1, len);
}

void FlanchoChn::update_lfo_step()
{
    // About one LFO tick per sixty-fourth of a period. A period of 1 s at 44100 Hz gives 689,
    // clamped to 256; a period of 1 ms gives 1, raised to 2.
    const int step = int(std::nearbyint(float(_period * _sample_freq) * 0.015625f));
    _lfo_step = std::clamp(step, kMinLfoStep, kMaxLfoStep);
}

void FlanchoChn::update_shape_coefs()
{
    // A positive shape moves g from 0.015625 up to 17 at shape 1 while f stays at -0.015625; a
    // negative shape moves f the same way.
    const double g_pos = std::max(0.0, _wf_shape);
    const double f_neg = std::max(0.0, -_wf_shape);
    const double g = (0.875 * g_pos * g_pos + 0.125) * g_pos * 16.984375 + 0.015625;
    const double f = -0.015625 - (0.875 * f_neg * f_neg + 0.125) * f_neg * 16.984375;
    // With these values a + b = g and b - a = f, so bend maps 1 to 1 and -1 to -1 whatever the
    // shape. A shape of 0 gives b = 0 and d = 0, a curve symmetric about 0.
    _a = (g - f) / 2;
    _b = _a + f;
    _c = 2 / (h(g) - h(f));
    _d = -1 - _c * h(f);
}

double FlanchoChn::bend(double v) const
{
    if (_wf_type == WfType_TRIANGLE)
    {
        // The triangle's shape is already set in its LFO variation.
        return v;
    }
    return _c * h(_a * v + _b) + _d;
}

double FlanchoChn::compute_delay(const Voice& voice) const
{
    const double y = bend(voice._lfo.get_val());
    // Clamped to the delay line's range: a depth of 0.5 and a delay of 4 ms give 2 to 6 ms.
    const double dly = std::max((y * _depth + 1) * _delay, _delay_line.get_min_delay_time());
    return std::min(dly, _delay_line.get_max_delay_time());
}

} // namespace flancho
} // namespace pi
} // namespace mfx
