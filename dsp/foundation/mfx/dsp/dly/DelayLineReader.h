#pragma once

#include "mfx/dsp/dly/DelayLineReadInterface.h"

namespace mfx
{
namespace dsp
{
namespace dly
{

// Reads a delay line at a delay time that may change. A change either
// glides the read head (the line is resampled) when the implied reading
// speed stays within the allowed range, or crossfades between a read at
// the old delay and one at the new delay. A change requested during a
// crossfade waits until it ends.
class DelayLineReader
{
public:
    void set_delay_line(const DelayLineReadInterface& delay_line) { _delay_line_ptr = &delay_line; }
    // Scratch buffer for the second read of a crossfade; not owned.
    void set_tmp_buf(float* buf_ptr, int len);
    void set_resampling_range(double rate_min, double rate_max);
    // Crossfade length in samples (at least 1) and an optional gain table
    // of that many values going from 0 to 1; null means linear.
    void set_crossfade(int nbr_spl, const float* shape_ptr);
    // Delay in seconds, reached over transition_time samples.
    void set_delay_time(double delay_time, int transition_time);
    double get_delay_time() const { return _dly_cur; }

    void read_data(float* dst, int nbr_spl, int unused = 0);
    // Settles any pending or running change at its target delay.
    void clear_buffers();
    // Brings the current, start, end and requested delays into the line's
    // range (after the line changed rate); a change under way keeps running.
    void clamp_delay_times();

private:
    void start_transition(double delay_time, int transition_time);
    int read_transition_piece(float* dst, int pos, int nbr_spl);

    const DelayLineReadInterface* _delay_line_ptr = nullptr;
    const float* _xfade_shape_ptr = nullptr;
    float* _tmp_buf_ptr = nullptr;
    int _tmp_buf_len = 0;
    double _rate_min = -2;
    double _rate_max = 2;

    double _dly_cur = 0;
    double _dly_start = 0;
    double _dly_end = 0;
    double _dly_req = 0;
    int _trans_len = 0;
    int _trans_pos = -1;     // -1: no transition running
    int _pending_len = -1;   // -1: nothing pending
    int _xfade_len = 64;
    bool _xfade_flag = false;
};

} // namespace dly
} // namespace dsp
} // namespace mfx
