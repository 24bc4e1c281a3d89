#include "mfx/pi/cdsp/fv/DelayComb.h"

#include "fstb/fnc.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace cdsp
{
namespace fv
{

void DelayComb::set_delay(int len)
{
    // A zero delay would make every processing piece empty and never end.
    _delay = std::max(len, 1);
    _buf_len = int(fstb::get_next_pow_2(uint32_t(_delay) * 2));
    _buf_mask = _buf_len - 1;
    _buf.resize(size_t(_buf_len), 0.0f);
    clear_buffers();
}

void DelayComb::set_feedback(float fdbk)
{
    _feedback = fdbk;
    update_filter_gain();
}

void DelayComb::set_damp(float damp)
{
    _damp = damp;
    update_filter_gain();
}

void DelayComb::clear_buffers()
{
    std::fill(_buf.begin(), _buf.end(), 0.0f);
    _write_pos = 0;
    _filter_state = 0;
}

void DelayComb::process_block(float* dst, const float* src, int nbr_spl)
{
    float* const buf = _buf.data();
    float state = _filter_state;
    int pos = 0;
    while (pos < nbr_spl)
    {
        // Neither position wraps inside a piece, and no sample written in
        // the piece is read in it.
        const int read_pos = (_write_pos - _delay) & _buf_mask;
        const int len = std::min({ _delay, _buf_len - read_pos, _buf_len - _write_pos, nbr_spl - pos });
        const float* rd = buf + read_pos;
        float* wr = buf + _write_pos;
        for (int i = 0; i < len; ++i)
        {
            const float x = src[pos + i];
            const float v = rd[i];
            dst[pos + i] = v;
            state = state * _damp + v * _filter_gain;
            wr[i] = x + state;
        }
        _write_pos = (_write_pos + len) & _buf_mask;
        pos += len;
    }
    _filter_state = state;
}

} // namespace fv
} // namespace cdsp
} // namespace pi
} // namespace mfx
