/*
 * Runs the stereo delay plugin. Parameter changes set cascaded notification flags. While a change
 * is pending, process_block cuts the block into sub-blocks of at most 64 samples and reapplies the
 * changed filter, level and time groups before each one. Each sub-block is cut again into chunks
 * no longer than BUF_LEN or either channel's get_max_chunk_len, so each line is read before that
 * chunk's input and feedback are written into it. Levels pass through Glide objects, which give
 * begin and end gains per chunk to the ramped mixers. Linked channels feeding one destination take
 * a mono path that runs only the left line.
 */
#include "dsp/effects/dly1/Delay.h"

#include "fstb/Approx.h"
#include "mfx/dsp/mix/Fpu.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace dly1
{

namespace
{

constexpr double kGlideTime = 0.00125;  // s
constexpr int kMaxSubBlockLen = 64;     // While parameters change

using Fpu = dsp::mix::Fpu;

// Corners of the feedback band for a filter value v, -1 .. +1: below 0 the
// band closes from above (20 Hz at -1), above 0 from below (20480 Hz at
// +1); 0 leaves 5 Hz .. 0.48 x the rate.
void compute_band(float v, double sample_freq, double& freq_lo, double& freq_hi)
{
    const float v2 = v * v;
    // Maps v so that ±1 stays ±1 and the middle is flatter. Example: v = 0.5 gives s ≈ 0.266.
    const float s = 0.5f * v * (1 + v2 * v2);
    const float freq_top = float(0.48 * sample_freq);
    float lo = 5;
    float hi = freq_top;
    if (s < -0.1f)
    {
        // s from -1 to -0.1 moves the top corner exponentially, from 20 Hz to 20 x 2^10 = 20480
        // Hz.
        hi = 20 * fstb::Approx::exp2(10 * (s + 1) / 0.9f);
    }
    else if (s < 0)
    {
        // Between -0.1 and 0 the top corner goes linearly from 20480 Hz to 0.48 x the rate, which
        // is about 21168 Hz at 44.1 kHz.
        hi = 20480 + (freq_top - 20480) * (s + 0.1f) / 0.1f;
    }
    else if (s < 0.1f)
    {
        // Between 0 and 0.1 the low corner goes linearly from 5 to 20 Hz.
        lo = 5 + 15 * s / 0.1f;
    }
    else
    {
        // Above 0.1 the low corner rises exponentially, to 20480 Hz at s = 1. Example: s ≈ 0.266
        // gives 20 x 2^1.84, about 72 Hz.
        lo = 20 * fstb::Approx::exp2(10 * (s - 0.1f) / 0.9f);
    }
    freq_lo = lo;
    freq_hi = hi;
}

} // namespace

Delay::Delay()
: _param_proc(_state_set)
, _buf_write(BUF_LEN, 0)
, _buf_dly_l(BUF_LEN, 0)
, _buf_dly_r(BUF_LEN, 0)
, _chn_arr{ { DelayChn(_interp, _buf_write.data(), BUF_LEN), DelayChn(_interp, _buf_write.data(), BUF_LEN) } }
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    // The values follow the Param enum order: input level 1, delay level 0.5, left time 0.375 s,
    // left feedback 0.5, filter open, link on, then the same for the right channel, and no
    // ping-pong.
    const double defaults[Param_NBR_ELT] = { 1, 0.5, 0.375, 0.5, 0, 1, 0.375, 0.5, 0, 0 };
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.set_val_nat(desc_set, index, defaults[index]);
    }

    // Each parameter notifies its group's flag, and each group flag cascades into
    // _param_change_flag, which process_block polls. update_param can then redo only the groups
    // that changed.
    _state_set.use_notif(Param_LINK).add_observer(_param_change_flag_link);
    for (int index : { Param_FILT_L, Param_FILT_R })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_filter);
    }
    for (int index : { Param_LVL_IN, Param_LVL_OUT, Param_FDBK_L, Param_FDBK_R, Param_XFDBK })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_levels);
    }
    for (int index : { Param_TIME_L, Param_TIME_R })
    {
        _state_set.use_notif(index).add_observer(_param_change_flag_time);
    }
    _param_change_flag_link.add_observer(_param_change_flag);
    _param_change_flag_filter.add_observer(_param_change_flag);
    _param_change_flag_levels.add_observer(_param_change_flag);
    _param_change_flag_time.add_observer(_param_change_flag);

    for (Glide& glide : _glide_arr)
    {
        glide.set_time(kGlideTime);
    }
}

piapi::PluginInterface::State Delay::do_get_state() const
{
    return _state;
}

double Delay::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Delay::do_reset(double sample_freq, int, int& latency)
{
    latency = 0;
    // The rate is kept at float precision, and this value reaches the state set, the glides and
    // both channels.
    _sample_freq = double(float(sample_freq));
    _state_set.set_sample_freq(_sample_freq);
    _state_set.clear_buffers();
    for (Glide& glide : _glide_arr)
    {
        glide.set_sample_freq(_sample_freq);
    }
    for (DelayChn& chn : _chn_arr)
    {
        chn.set_sample_freq(_sample_freq);
    }

    // Forcing recomputes every group. Snapping and clearing then start from the targets, with
    // empty lines.
    update_param(true);
    snap_glides();
    clear_channels();

    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Delay::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_dst = std::min(proc._dst_chn_count, NBR_CHN);
    // A change in destination count, including the first block when _nbr_dst_prev is still 0,
    // reapplies all settings and empties the lines.
    if (nbr_dst != _nbr_dst_prev)
    {
        _nbr_dst_prev = nbr_dst;
        update_param(true);
        snap_glides();
        clear_channels();
    }
    const int nbr_src = std::min(proc._src_chn_count, NBR_CHN);
    _param_proc.handle_msg(proc);
    bool clear_flag = _param_proc.is_clear_requested();

    // With one channel, both entries point at channel 0. A mono source then feeds both lines, and
    // a mono destination appears twice.
    const float* src[NBR_CHN] = { proc._src_buf_arr[0], proc._src_buf_arr[nbr_src - 1] };
    float* dst[NBR_CHN] = { proc._dst_buf_arr[0], proc._dst_buf_arr[nbr_dst - 1] };
    const int nbr_spl = proc._spl_count;
    int pos = 0;
    while (pos < nbr_spl)
    {
        int sub_len = nbr_spl - pos;
        if (_param_change_flag.get_state())
        {
            _param_change_flag.reset();
            // Parameters are only stepped in sub-blocks of at most 64 samples while something
            // changes. _state_set is advanced by exactly that length.
            sub_len = std::min(sub_len, kMaxSubBlockLen);
            _state_set.process_block(sub_len);
            update_param(false);
            // The clear runs after the new settings, so the lines start empty at the new delay
            // times.
            if (clear_flag)
            {
                snap_glides();
                clear_channels();
                clear_flag = false;
            }
        }

        // Chunks short enough to be read whole before they are written back
        const int sub_end = pos + sub_len;
        while (pos < sub_end)
        {
            const int len = std::min({ sub_end - pos, BUF_LEN,
                                       _chn_arr[0].get_max_chunk_len(), _chn_arr[1].get_max_chunk_len() });
            // The mono path is used only when linked with one destination. An unlinked single
            // destination still runs both lines and sums them.
            if (_link_flag && nbr_dst == 1)
            {
                process_mono(dst[0] + pos, src[0] + pos, len);
            }
            else
            {
                float* const dst_chunk[NBR_CHN] = { dst[0] + pos, dst[1] + pos };
                const float* const src_chunk[NBR_CHN] = { src[0] + pos, src[1] + pos };
                process_stereo(dst_chunk, src_chunk, nbr_dst, len);
            }
            pos += len;
        }
    }
}

void Delay::update_param(bool force)
{
    if (_param_change_flag_link.get_state() || force)
    {
        _param_change_flag_link.reset();
        // Link switching re-marks the other three groups, so the right channel takes or drops the
        // left one's settings in this same call.
        _link_flag = (_state_set.get_target_nat(Param_LINK) >= 0.5);
        _param_change_flag_filter.set();
        _param_change_flag_levels.set();
        _param_change_flag_time.set();
    }
    // These come after the link check, so they see the new _link_flag.
    if (_param_change_flag_filter.get_state() || force)
    {
        _param_change_flag_filter.reset();
        update_filter();
    }
    if (_param_change_flag_levels.get_state() || force)
    {
        _param_change_flag_levels.reset();
        update_levels();
    }
    if (_param_change_flag_time.get_state() || force)
    {
        _param_change_flag_time.reset();
        update_times();
    }
}

void Delay::update_filter()
{
    double freq_lo;
    double freq_hi;
    compute_band(float(_state_set.get_target_nat(Param_FILT_L)), _sample_freq, freq_lo, freq_hi);
    _chn_arr[0].set_filter_freq(freq_lo, freq_hi);
    // When linked, the right channel reuses the band just computed for the left one.
    if (!_link_flag)
    {
        compute_band(float(_state_set.get_target_nat(Param_FILT_R)), _sample_freq, freq_lo, freq_hi);
    }
    _chn_arr[1].set_filter_freq(freq_lo, freq_hi);
}

void Delay::update_levels()
{
    // The value is rounded through float, like the rate.
    const auto level = [this](int index) { return double(float(_state_set.get_target_nat(index))); };
    _glide_arr[Glide_LVL_IN].set_target(level(Param_LVL_IN));
    _glide_arr[Glide_LVL_OUT].set_target(level(Param_LVL_OUT));
    _glide_arr[Glide_FDBK_L].set_target(level(Param_FDBK_L));
    _glide_arr[Glide_FDBK_R].set_target(level(_link_flag ? Param_FDBK_L : Param_FDBK_R));
    _glide_arr[Glide_XFDBK].set_target(level(Param_XFDBK));
}

void Delay::update_times()
{
    const float time_l = float(_state_set.get_target_nat(Param_TIME_L));
    const float time_r = float(_state_set.get_target_nat(Param_TIME_R));
    _chn_arr[0].set_delay_time(time_l);
    _chn_arr[1].set_delay_time(_link_flag ? time_l : time_r);
}

void Delay::snap_glides()
{
    for (Glide& glide : _glide_arr)
    {
        glide.snap();
    }
}

void Delay::clear_channels()
{
    for (DelayChn& chn : _chn_arr)
    {
        chn.clear_buffers();
    }
}

Delay::Ramp Delay::advance(GlideIndex index, int nbr_spl)
{
    Glide& glide = _glide_arr[index];
    // The begin value is taken before advancing and the end value after. Example: a glide from 0
    // to 1 at 44.1 kHz steps 1 / 55.125 per sample. Over 64 samples it passes 1 and snaps, giving
    // {0, 1}.
    const float beg = float(glide.get_val());
    glide.advance(nbr_spl);
    return { beg, float(glide.get_val()) };
}

// Both lines run. A single source feeds both, a single destination gets
// the sum of the two delayed signals.
void Delay::process_stereo(float* const* dst, const float* const* src, int nbr_dst, int nbr_spl)
{
    float* const dly_l = _buf_dly_l.data();
    float* const dly_r = _buf_dly_r.data();
    _chn_arr[0].read(dly_l, nbr_spl);
    _chn_arr[1].read(dly_r, nbr_spl);

    const Ramp xfdbk = advance(Glide_XFDBK, nbr_spl);
    // With no ping-pong at either end, the crossfeed loop is skipped.
    if (xfdbk._beg != 0 || xfdbk._end != 0)
    {
        const float step = (xfdbk._end - xfdbk._beg) / float(nbr_spl);
        float p = xfdbk._beg;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            const float l = dly_l[pos];
            const float r = dly_r[pos];
            // p = 0 keeps the lines apart, p = 1 swaps them and p = 0.5 gives each the average.
            dly_l[pos] = (1 - p) * l + p * r;
            dly_r[pos] = p * l + (1 - p) * r;
            p += step;
        }
    }

    // _buf_write is also the readers' scratch buffer given in the constructor. It is filled only
    // after both reads are done.
    float* const buf_w = _buf_write.data();
    const Ramp fdbk_l = advance(Glide_FDBK_L, nbr_spl);
    Fpu::copy_1_1(buf_w, src[0], nbr_spl);
    // The line receives the input plus its own filtered echo scaled by feedback. After the
    // ping-pong, that echo already holds the crossfed share.
    Fpu::mix_1_1_vlrauto(buf_w, dly_l, nbr_spl, fdbk_l._beg, fdbk_l._end);
    _chn_arr[0].write(buf_w, nbr_spl);
    const Ramp fdbk_r = advance(Glide_FDBK_R, nbr_spl);
    Fpu::copy_1_1(buf_w, src[1], nbr_spl);
    Fpu::mix_1_1_vlrauto(buf_w, dly_r, nbr_spl, fdbk_r._beg, fdbk_r._end);
    _chn_arr[1].write(buf_w, nbr_spl);

    const Ramp lvl_in = advance(Glide_LVL_IN, nbr_spl);
    const Ramp lvl_out = advance(Glide_LVL_OUT, nbr_spl);
    if (nbr_dst == 2)
    {
        // Output is the dry input at the input level plus both echoes at the delay level.
        Fpu::copy_2_2_vlrauto(dst[0], dst[1], src[0], src[1], nbr_spl, lvl_in._beg, lvl_in._end);
        Fpu::mix_2_2_vlrauto(dst[0], dst[1], dly_l, dly_r, nbr_spl, lvl_out._beg, lvl_out._end);
    }
    else
    {
        Fpu::copy_1_1_vlrauto(dst[0], src[0], nbr_spl, lvl_in._beg, lvl_in._end);
        Fpu::mix_1_1_vlrauto(dst[0], dly_l, nbr_spl, lvl_out._beg, lvl_out._end);
        // With one destination, both echoes are summed at the full delay level.
        Fpu::mix_1_1_vlrauto(dst[0], dly_r, nbr_spl, lvl_out._beg, lvl_out._end);
    }
}

// Linked channels into one destination: only the left line runs, and its
// echo stands for both halves.
void Delay::process_mono(float* dst, const float* src, int nbr_spl)
{
    float* const dly = _buf_dly_l.data();
    float* const buf_w = _buf_write.data();

    _chn_arr[0].read(dly, nbr_spl);
    const Ramp fdbk = advance(Glide_FDBK_L, nbr_spl);
    Fpu::copy_1_1(buf_w, src, nbr_spl);
    Fpu::mix_1_1_vlrauto(buf_w, dly, nbr_spl, fdbk._beg, fdbk._end);
    _chn_arr[0].write(buf_w, nbr_spl);

    const Ramp lvl_in = advance(Glide_LVL_IN, nbr_spl);
    const Ramp lvl_out = advance(Glide_LVL_OUT, nbr_spl);
    Fpu::copy_1_1_vlrauto(dst, src, nbr_spl, lvl_in._beg, lvl_in._end);
    // The left echo is taken at half the delay level, standing in for both halves summed.
    Fpu::mix_1_1_vlrauto(dst, dly, nbr_spl, 0.5f * lvl_out._beg, 0.5f * lvl_out._end);
}

} // namespace dly1
} // namespace pi
} // namespace mfx
