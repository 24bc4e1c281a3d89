/*
 * Runs a stereo pitch shifter as a plug-in: each channel pushes its input into a delay line, and a
 * DelayLineReaderPitch reads it back as cross-faded grains. update_param turns the pitch into a
 * resampling rate and a start delay and passes them, with the window length and its fade table, to
 * both readers. do_reset sizes the buffers, sets up the lines and runs a forced update before
 * clearing the readers. Any parameter change sets _param_flag, and the next block updates the
 * readers from it.
 */
#include "dsp/effects/psh1/PitchShift1.h"

#include "fstb/Approx.h"
#include "fstb/fnc.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace psh1
{

namespace
{

// Added to the line's minimum delay so that a still head never reads a
// sample not written yet.
constexpr float kDlyMargin = 1e-6f;   // s
constexpr double kWinDurDefault = 0.1;   // s

} // namespace

PitchShift1::PitchShift1()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_PITCH, 0);
    _state_set.set_val_nat(desc_set, Param_WIN_DUR, kWinDurDefault);
    // All parameters notify the same flag, so any change re-runs update_param.
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(_param_flag);
    }
}

void PitchShift1::build_fade_table(float* table, int len)
{
    if (len <= 0)
    {
        return;
    }
    // One quarter of a sine cycle on each side of 0 spans the fade.
    const float h = 0.25f;
    // The phase runs from -0.25 up to +0.25 over len samples. For len 4 the phases are -0.25,
    // -0.125, 0 and 0.125, so the gain starts at 0 and is 0.5 at the middle.
    const float inc = 2 * h / float(len);
    // Rounded up to a multiple of 4. Entries from len on clamp to phase +0.25 and hold a gain of
    // 1, which is why the table has len + 3 entries.
    const int len_4 = (len + 3) & ~3;
    for (int i = 0; i < len_4; ++i)
    {
        const float u = -h + float(i) * inc;
        const float v = std::min(std::max(u, -0.25f), 0.25f);
        table[i] = 0.5f * fstb::Approx::sin_parabolic(v) + 0.5f;
    }
}

piapi::PluginInterface::State PitchShift1::do_get_state() const
{
    return _state;
}

double PitchShift1::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // An index out of range reads 0; any other gives the target's normalized value.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int PitchShift1::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    // The scratch is rounded up to a multiple of 4; the readers cap each run at its length.
    _tmp_buf.resize(size_t((max_buf_len + 3) & ~3));
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    _sample_freq = sample_freq;
    // Room for the longest window, so that no window change allocates
    // while processing.
    const int win_len_max = fstb::conv_int_nearest(float(sample_freq * kWinDurMax));
    _fade_table.reserve(size_t(win_len_max + 3));
    set_win_len(fstb::conv_int_nearest(float(sample_freq * _win_dur)));

    for (Channel& chn : _chn_arr)
    {
        chn._reader.set_delay_line(chn._line);
        chn._reader.set_tmp_buf(_tmp_buf.data(), int(_tmp_buf.size()));
        chn._reader.set_crossfade(_win_len, _fade_table.data());
        chn._line.set_interpolator(_interp);
        chn._line.set_sample_freq(sample_freq, 0);
        // The reader clamps any delay past this maximum.
        chn._line.set_max_delay_time(max_buf_len / sample_freq + kWinDurMax);
    }
    // Both lines get the same settings, so channel 0's minimum stands for both.
    _dly_min = float(_chn_arr[0]._line.get_min_delay_time()) + kDlyMargin;

    _param_flag.set();
    // Forced, so the readers get the rate, delay and fade before clear_buffers makes the requested
    // delay the heads' start.
    update_param(true);

    for (Channel& chn : _chn_arr)
    {
        chn._reader.clear_buffers();
    }
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void PitchShift1::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_spl = proc._spl_count;
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);

    if (_param_proc.is_clear_requested())
    {
        for (Channel& chn : _chn_arr)
        {
            chn._reader.clear_buffers();
        }
    }

    // Only channels that have an input, an output and a line are processed. Extra outputs copy
    // output 0.
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, NBR_CHN });
    for (int c = 0; c < nbr_chn; ++c)
    {
        Channel& chn = _chn_arr[size_t(c)];
        chn._line.push_block(proc._src_buf_arr[c], nbr_spl);
        chn._reader.read_data(proc._dst_buf_arr[c], nbr_spl);
    }
    for (int c = nbr_chn; c < proc._dst_chn_count; ++c)
    {
        std::memcpy(proc._dst_buf_arr[c], proc._dst_buf_arr[0], sizeof(float) * size_t(nbr_spl));
    }
}

void PitchShift1::update_param(bool force)
{
    if (!_param_flag.get_state() && !force)
    {
        return;
    }
    _param_flag.reset();

    const float pitch = float(_state_set.get_block_end_nat(Param_PITCH));
    // The window is taken from its target, because a change rebuilds the table instead of ramping.
    const double win_dur = _state_set.get_target_nat(Param_WIN_DUR);
    if (win_dur != _win_dur)
    {
        _win_dur = win_dur;
        if (_sample_freq > 0)
        {
            set_win_len(fstb::conv_int_nearest(float(_sample_freq * win_dur)));
        }
    }

    // A grain going up starts far enough back to end near the present.
    const float rate = fstb::Approx::exp2(pitch);
    // Example: pitch +1 gives rate 2, and with a 0.1 s window the grain starts at 0.2 s. It moves
    // by -1/fs per sample over two windows and ends at delay 0. At rate 1 or below the product is
    // 0 or negative, so the minimum delay is used.
    const float dly = std::max(_dly_min, (rate - 1) * 2 * float(_win_dur));
    for (Channel& chn : _chn_arr)
    {
        chn._reader.set_resampling_rate(rate);
        // A running fade keeps its share of progress across the new length.
        chn._reader.set_crossfade(_win_len, _fade_table.data());
        chn._reader.set_delay_time(dly, 0);
    }
}

void PitchShift1::set_win_len(int win_len)
{
    if (win_len == _win_len)
    {
        return;
    }
    _win_len = win_len;
    // win_len + 3 entries hold build_fade_table's rounding up to 4; within the capacity reserved
    // at reset, no allocation happens.
    _fade_table.resize(size_t(win_len + 3));
    build_fade_table(_fade_table.data(), win_len);
}

} // namespace psh1
} // namespace pi
} // namespace mfx
