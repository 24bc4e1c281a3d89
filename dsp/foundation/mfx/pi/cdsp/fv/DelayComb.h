#pragma once

#include <vector>

namespace mfx
{
namespace pi
{
namespace cdsp
{
namespace fv
{

// Freeverb comb: a delay whose feedback path goes through a one-pole
// low-pass. The buffer is a power of two at least twice the delay, so
// blocks run in long pieces with masked wrapping.
class DelayComb
{
public:
    // Also clears. A delay below 1 sample is taken as 1.
    void set_delay(int len);
    void set_feedback(float fdbk);
    void set_damp(float damp);
    void clear_buffers();

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

    int get_delay() const { return _delay; }
    int get_buf_len() const { return _buf_len; }

private:
    void update_filter_gain() { _filter_gain = _feedback * (1 - _damp); }

    int _delay = 1;
    int _write_pos = 0;
    int _buf_len = 0;
    int _buf_mask = 0;
    std::vector<float> _buf;

    float _feedback = 0;
    float _damp = 0;
    float _filter_gain = 0;   // feedback x (1 - damping)
    float _filter_state = 0;
};

} // namespace fv
} // namespace cdsp
} // namespace pi
} // namespace mfx
