/*
 * Reads a delay line at a delay that changes over time. set_delay_time starts a transition at
 * once, unless a crossfade is running; in that case the request waits in _dly_req and
 * _pending_len. read_data cuts each call into pieces: a constant-delay read when idle, or one
 * transition piece. After each piece it counts down the waiting time and starts the waiting change
 * once the running transition ends. The delay line must be set before set_delay_time, read_data,
 * clear_buffers or clamp_delay_times.
 */
#include "mfx/dsp/dly/DelayLineReader.h"

#include <algorithm>
#include <cassert>

namespace mfx
{
namespace dsp
{
namespace dly
{

void DelayLineReader::set_tmp_buf(float* buf_ptr, int len)
{
    assert(buf_ptr != nullptr && len > 0);
    _tmp_buf_ptr = buf_ptr;
    _tmp_buf_len = len;
}

void DelayLineReader::set_resampling_range(double rate_min, double rate_max)
{
    _rate_min = rate_min;
    _rate_max = rate_max;
}

void DelayLineReader::set_crossfade(int nbr_spl, const float* shape_ptr)
{
    // A crossfade of 0 samples would never end.
    _xfade_len = std::max(nbr_spl, 1);
    _xfade_shape_ptr = shape_ptr;
}

void DelayLineReader::set_delay_time(double delay_time, int transition_time)
{
    // A glide can be replaced mid-way and restarts from the current delay. A running crossfade
    // cannot, so the request waits, and a second request during the same crossfade replaces the
    // first.
    if (_xfade_flag && _trans_pos > 0)
    {
        _dly_req = delay_time;
        _pending_len = transition_time;
    }
    else
    {
        start_transition(delay_time, transition_time);
    }
}

void DelayLineReader::read_data(float* dst, int nbr_spl, int)
{
    int pos = 0;
    while (pos < nbr_spl)
    {
        int len = nbr_spl - pos;
        if (_trans_pos < 0)
        {
            // pos is passed as pos_in_block, so every piece reads relative to the write position
            // at the start of this block.
            _delay_line_ptr->read_block(dst + pos, len, _dly_cur, _dly_cur, pos);
        }
        else
        {
            // This may return 0 when no scratch buffer exists. The transition has then ended, so
            // the next pass does a plain read.
            len = read_transition_piece(dst, pos, len);
        }

        if (_pending_len >= 0)
        {
            // Waiting time elapses while the crossfade runs, so the waiting change gets only what
            // is left. For example, 100 samples requested with 30 crossfade samples still to go
            // starts with 70.
            _pending_len = std::max(_pending_len - len, 0);
            if (_trans_pos < 0)
            {
                start_transition(_dly_req, _pending_len);
            }
        }
        pos += len;
    }
}

void DelayLineReader::clear_buffers()
{
    if (_pending_len >= 0)
    {
        // A waiting request becomes the target, so the reader settles where the last request
        // pointed.
        _dly_end = _dly_req;
    }
    _dly_cur = _dly_end;
    _dly_start = _dly_end;
    clamp_delay_times();
    _trans_pos = -1;
    _pending_len = -1;
}

void DelayLineReader::clamp_delay_times()
{
    const double dly_min = _delay_line_ptr->get_min_delay_time();
    const double dly_max = _delay_line_ptr->get_max_delay_time();
    for (double* dly : { &_dly_cur, &_dly_start, &_dly_end, &_dly_req })
    {
        *dly = std::clamp(*dly, dly_min, dly_max);
    }
}

void DelayLineReader::start_transition(double delay_time, int transition_time)
{
    _dly_start = _dly_cur;
    _dly_end = delay_time;
    _trans_len = transition_time;
    _trans_pos = 0;
    _pending_len = -1;

    // The transition length is turned into base-rate samples to match the line's sample frequency.
    const int len_base = transition_time >> _delay_line_ptr->get_ovrspl_l2();
    // A change shorter than one base sample always crossfades.
    _xfade_flag = true;
    if (len_base != 0)
    {
        // This is the head speed a linear glide would imply. For example, going from 0.1 to 0.05 s
        // at 48000 Hz over 4800 samples gives 1.5, which is inside the default range of -2 to 2.
        const double speed = 1 + (_dly_start - _dly_end) * _delay_line_ptr->get_sample_freq() / len_base;
        _xfade_flag = (speed < _rate_min || speed > _rate_max);
    }
    if (_xfade_flag)
    {
        // A crossfade lasts the configured crossfade length, whatever transition_time was.
        _trans_len = _xfade_len;
    }
}

// Returns the number of samples written.
int DelayLineReader::read_transition_piece(float* dst, int pos, int nbr_spl)
{
    int len = std::min(_trans_len - _trans_pos, nbr_spl);
    if (_xfade_flag && _tmp_buf_len < 1)
    {
        // No scratch buffer to crossfade with: jump to the new delay.
        _trans_pos = _trans_len;
        len = 0;
    }
    else if (_xfade_flag)
    {
        // The piece is limited by the scratch buffer, and the rest comes in later pieces of
        // read_data.
        len = std::min(len, _tmp_buf_len);
        float* const old_buf = _tmp_buf_ptr;
        float* const new_buf = dst + pos;
        _delay_line_ptr->read_block(old_buf, len, _dly_start, _dly_start, pos);
        // The new read goes straight into the output and the old one into scratch, then they are
        // mixed in place.
        _delay_line_ptr->read_block(new_buf, len, _dly_end, _dly_end, pos);
        if (_xfade_shape_ptr != nullptr)
        {
            // The table is indexed by the position in the crossfade, so it needs _xfade_len
            // values.
            const float* shape = _xfade_shape_ptr + _trans_pos;
            for (int k = 0; k < len; ++k)
            {
                new_buf[k] = old_buf[k] + (new_buf[k] - old_buf[k]) * shape[k];
            }
        }
        else
        {
            // The gains ramp linearly across pieces. For example, with a 64-sample crossfade, a
            // piece from 32 to 48 moves the new gain from 0.5 to 0.75.
            const float g_beg = float(_trans_pos) / float(_trans_len);
            const float g_end = float(_trans_pos + len) / float(_trans_len);
            const float step = (g_end - g_beg) / float(len);
            float g_new = g_beg;
            float g_old = 1 - g_beg;
            for (int k = 0; k < len; ++k)
            {
                new_buf[k] = new_buf[k] * g_new + old_buf[k] * g_old;
                g_new += step;
                g_old -= step;
            }
        }
    }
    else
    {
        // A glide piece ends at its share of the linear path, and _dly_cur carries that point to
        // the next piece.
        const double t = double(_trans_pos + len) / double(_trans_len);
        const double dly_piece_end = _dly_start + t * (_dly_end - _dly_start);
        _delay_line_ptr->read_block(dst + pos, len, _dly_cur, dly_piece_end, pos);
        _dly_cur = dly_piece_end;
    }

    _trans_pos += len;
    if (_trans_pos >= _trans_len)
    {
        _trans_pos = -1;
        // On completion the delay snaps exactly to the target.
        _dly_cur = _dly_end;
        _dly_start = _dly_end;
    }
    return len;
}

} // namespace dly
} // namespace dsp
} // namespace mfx
