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

// Freeverb all-pass: output = delayed - input, written back as
// delayed x g + input. Pieces never exceed the delay, so four samples at a
// time can be computed in one vector without reading what they write.
class DelayAllPassSimd
{
public:
    // Also clears. A delay below 1 sample is taken as 1.
    void set_delay(int len);
    void set_coef(float coef) { _coef = coef; }
    void clear_buffers();

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

    int get_delay() const { return _delay; }
    int get_buf_len() const { return _buf_len; }

private:
    int _delay = 1;
    int _write_pos = 0;
    int _buf_len = 0;
    int _buf_mask = 0;
    std::vector<float> _buf;

    float _coef = 0.5f;
};

} // namespace fv
} // namespace cdsp
} // namespace pi
} // namespace mfx
