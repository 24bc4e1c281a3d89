/*
 * Reads a delay line through two heads: the current head is written straight into the output, and
 * while a fade runs the other head is read into the scratch buffer and blended in under the fade
 * gain. read_data cuts each block into runs that end wherever a head's ramp, the fade or the
 * scratch buffer ends, so each run sees one fixed state. check_and_start_transition runs before
 * the first run and after each one; when a grain is due or a new delay is pending, it swaps the
 * heads and starts a fade. read_head moves a head's delay over a run and passes the start and end
 * delays, clamped to the line's range, to the line.
 */
#include "dsp/effects/psh1/DelayLineReaderPitch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mfx
{
namespace dsp
{
namespace dly
{

template <typename T>
void DelayLineReaderPitch<T>::set_crossfade(int nbr_spl, const T* shape_ptr)
{
    // The old length is picked by the current pitch mode. A running fade keeps its share of
    // progress: position 100 of 400 becomes 50 of 200.
    const int old_len = get_xfade_len();
    if (_xfade_pos >= 0 && old_len > 0)
    {
        // 64 bits: at 192 kHz the product overflows 32 bits from windows of
        // about 0.24 s on.
        _xfade_pos = int(int64_t(_xfade_pos) * nbr_spl / old_len);
    }
    _xfade_len_norm = nbr_spl;
    _xfade_len_pitch = nbr_spl;
    _xfade_shape_norm_ptr = shape_ptr;
    _xfade_shape_pitch_ptr = shape_ptr;
}

template <typename T>
void DelayLineReaderPitch<T>::read_data(T* dst, int nbr_spl)
{
    // A negative minimum marks a range still to be read, as set_delay_line leaves it; the first
    // block reads it here.
    if (_dly_min < 0)
    {
        _dly_min = float(_delay_line_ptr->get_min_delay_time());
        _dly_max = float(_delay_line_ptr->get_max_delay_time());
    }
    // A request or a grain may be due from before this block.
    check_and_start_transition();

    int pos = 0;
    while (pos < nbr_spl)
    {
        Head& head_new = _head_arr[size_t(_head_cur)];
        Head& head_old = _head_arr[size_t(1 - _head_cur)];
        const int xfade_len = get_xfade_len();

        // Each run stops where a ramp, the fade or the scratch buffer ends, so read_head and the
        // gain loop need no checks inside it. Example: with 100 samples left and 30 ramp samples
        // left on the new head, len is 30.
        int len = nbr_spl - pos;
        if (head_new.is_ramping())
        {
            len = std::min(len, head_new.get_ramp_left());
        }
        if (_xfade_pos >= 0)
        {
            len = std::min({ len, xfade_len - _xfade_pos, _tmp_buf_len });
            if (head_old.is_ramping())
            {
                len = std::min(len, head_old.get_ramp_left());
            }
        }

        // pos - nbr_spl is the run's offset back from the block end, since the block ends at the
        // last written sample.
        read_head(head_new, dst + pos, len, pos - nbr_spl);

        if (_xfade_pos >= 0)
        {
            read_head(head_old, _tmp_buf_ptr, len, pos - nbr_spl);
            const T* shape_ptr = _pitch_flag ? _xfade_shape_pitch_ptr : _xfade_shape_norm_ptr;
            T* dst_ptr = dst + pos;
            for (int i = 0; i < len; ++i)
            {
                // The gain of the new head is the table entry at the fade position or, with no
                // table, position over length: 16 of 64 gives 0.25. The output is old + (new -
                // old) g.
                const T g = (shape_ptr != nullptr) ? shape_ptr[_xfade_pos + i] : T(_xfade_pos + i) / T(xfade_len);
                const T old_val = _tmp_buf_ptr[i];
                dst_ptr[i] = old_val + (dst_ptr[i] - old_val) * g;
            }
            _xfade_pos += len;
            // Once the fade reaches its length it ends, and the old head is no longer read.
            if (_xfade_pos >= xfade_len)
            {
                _xfade_pos = -1;
            }
        }

        // A pending request's time counts down but never below 0, so the request stays pending
        // until a transition takes it.
        if (_req_time >= 0)
        {
            _req_time = std::max(_req_time - len, 0);
        }
        // Checked after each run, so in pitch mode the next grain starts in the sample right after
        // a fade ends.
        check_and_start_transition();
        pos += len;
    }
}

template <typename T>
void DelayLineReaderPitch<T>::clear_buffers()
{
    // A pending delay is taken at once, with no fade, and head 0 becomes the only head, still.
    if (_req_time >= 0)
    {
        _dly_nominal = _dly_req;
    }
    _req_time = -1;
    _xfade_pos = -1;
    _head_cur = 0;
    Head& head = _head_arr[0];
    head._dly_cur = _dly_nominal;
    head._dly_end = _dly_nominal;
    head._step = 0;
    head._spl_done = -1;
}

template <typename T>
void DelayLineReaderPitch<T>::check_and_start_transition()
{
    const bool req_flag = (_req_time >= 0);
    const float dly_new = req_flag ? _dly_req : _dly_nominal;
    // In pitch mode a transition starts whenever no fade runs, so grains follow one another with
    // no gap. Otherwise only a pending delay that differs from the current one starts it.
    const bool start_flag = _pitch_flag || (req_flag && dly_new != _dly_nominal);
    if (!start_flag || _xfade_pos >= 0)
    {
        return;
    }

    Head& head_old = _head_arr[size_t(_head_cur)];
    // The heads swap roles: the current head becomes the one fading out, and the other restarts at
    // the new delay.
    _head_cur = 1 - _head_cur;
    Head& head_new = _head_arr[size_t(_head_cur)];
    head_new._dly_cur = dly_new;
    head_new._dly_end = dly_new;
    head_new._step = 0;
    head_new._spl_done = -1;

    if (_pitch_flag)
    {
        // Both heads move for one fade: the old one while it fades out,
        // the new one while it fades in.
        const int len = _xfade_len_pitch;
        // The delay change per sample. At rate 2 and 48 kHz the step is -1/48000 s, so the delay
        // shrinks by one sample per sample and the head reads twice as fast.
        const float step = (1 - _rate) / float(_delay_line_ptr->get_sample_freq());
        // A head whose ramp has ended gets a new one, the length of a fade, so it keeps moving
        // while it fades out.
        if (!head_old.is_ramping())
        {
            head_old._step = step;
            head_old._dly_end = head_old._dly_cur + float(len) * step;
            head_old._ramp_len = len;
            head_old._spl_done = 0;
        }
        head_new._step = step;
        head_new._dly_end = dly_new + float(len) * step;
        head_new._ramp_len = len;
        head_new._spl_done = 0;
    }
    else if (head_old._step != 0)
    {
        // A grain still moving ends its ramp within the fade and rests
        // at its end delay.
        head_old._ramp_len = _xfade_len_norm;
        // Clamping to len - 1 leaves at least one ramp sample, so read_head still ends the ramp
        // and sets the delay to _dly_end.
        head_old._spl_done = std::min(head_old._spl_done, _xfade_len_norm - 1);
    }

    _xfade_pos = 0;
    _dly_nominal = dly_new;
    _req_time = -1;
}

template <typename T>
void DelayLineReaderPitch<T>::read_head(Head& head, T* dst, int nbr_spl, int pos_in_block)
{
    const float dly_beg = head._dly_cur;
    float dly_end = dly_beg;
    // The run that completes the ramp lands exactly on _dly_end, so rounding in the summed steps
    // does not build up from grain to grain.
    if (head.is_ramping())
    {
        dly_end = dly_beg + float(nbr_spl) * head._step;
        head._spl_done += nbr_spl;
        if (head._spl_done >= head._ramp_len)
        {
            head._ramp_len = -1;
            dly_end = head._dly_end;
        }
    }
    head._dly_cur = dly_end;
    _delay_line_ptr->read_block(dst, nbr_spl, std::clamp(dly_beg, _dly_min, _dly_max),
                                std::clamp(dly_end, _dly_min, _dly_max), pos_in_block);
}

template class DelayLineReaderPitch<float>;

} // namespace dly
} // namespace dsp
} // namespace mfx
