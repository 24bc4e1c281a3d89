// Reads a delay line with two heads that are cross-faded. At a resampling
// rate of 1 one still head reads at the set delay, and a delay change fades
// to a head at the new delay. At any other rate the heads are grains: each
// fade starts a new head at the set delay, moving by (1 - rate) seconds per
// second so that it plays the input back transposed, and the head it
// replaces fades out while it goes on moving.
#pragma once

#include "mfx/dsp/dly/DelayLineReadInterface.h"

#include <array>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace dly
{

template <typename T>
class DelayLineReaderPitch
{
public:
    // Not owned. The line's delay range is read again at the next block.
    void set_delay_line(const DelayLineReadInterface& delay_line)
    {
        _delay_line_ptr = &delay_line;
        _dly_min = -1;
        _dly_max = -1;
    }
    // Scratch for the fading-out head; not owned.
    void set_tmp_buf(T* buf_ptr, int len)
    {
        _tmp_buf_ptr = buf_ptr;
        _tmp_buf_len = len;
    }
    // Fade length in samples and its gain table of nbr_spl values rising
    // from 0 to 1 (null: linear). A running fade keeps its progress.
    void set_crossfade(int nbr_spl, const T* shape_ptr);
    void set_resampling_rate(float rate)
    {
        _rate = rate;
        _pitch_flag = (std::fabs(1 - rate) > kPitchTol);
    }
    // Delay in seconds of the heads started from now on.
    void set_delay_time(float dly, int transition_time)
    {
        _dly_req = dly;
        _req_time = transition_time;
    }

    // Reads nbr_spl samples ending at the line's last written sample.
    void read_data(T* dst, int nbr_spl);
    // One still head at the set delay, no fade.
    void clear_buffers();

    // Starts a grain or takes a pending delay, once no fade runs.
    void check_and_start_transition();

private:
    // Rates this close to 1 read with a still head.
    static constexpr float kPitchTol = 0.001f;

    struct Head
    {
        float _dly_cur = 0;    // s
        float _dly_end = 0;    // s
        float _step = 0;       // s per sample
        int _spl_done = -1;
        int _ramp_len = 0;     // 0 or less: still

        bool is_ramping() const { return _ramp_len > 0; }
        int get_ramp_left() const { return _ramp_len - _spl_done; }
    };

    int get_xfade_len() const { return _pitch_flag ? _xfade_len_pitch : _xfade_len_norm; }
    void read_head(Head& head, T* dst, int nbr_spl, int pos_in_block);

    const DelayLineReadInterface* _delay_line_ptr = nullptr;
    float _dly_min = -1;   // s; -1: to be read from the line
    float _dly_max = -1;
    const T* _xfade_shape_norm_ptr = nullptr;
    const T* _xfade_shape_pitch_ptr = nullptr;
    T* _tmp_buf_ptr = nullptr;
    int _tmp_buf_len = 0;
    std::array<Head, 2> _head_arr {};
    float _rate = 1;
    float _dly_nominal = 0;   // Where the current head started
    float _dly_req = 0;
    int _req_time = -1;       // -1: no request pending
    int _xfade_len_norm = 64;
    int _xfade_len_pitch = 4096;
    int _xfade_pos = -1;      // -1: no fade running
    int _head_cur = 0;
    bool _pitch_flag = false;
};

} // namespace dly
} // namespace dsp
} // namespace mfx
