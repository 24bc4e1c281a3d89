/*
 * Runs the all-pass filter in pieces cut so that neither position wraps and no sample written in a
 * piece is read in that same piece. set_delay sizes the ring buffer to a power of two and clears
 * it. process_block then only needs masking to wrap positions.
 */
#include "mfx/pi/cdsp/fv/DelayAllPassSimd.h"

#include "fstb/fnc.h"

#include <algorithm>
#include <xmmintrin.h>

namespace mfx
{
namespace pi
{
namespace cdsp
{
namespace fv
{

void DelayAllPassSimd::set_delay(int len)
{
    // A zero delay would make every processing piece empty and never end.
    _delay = std::max(len, 1);
    // Example: a delay of 5 gives 10, which becomes a 16-sample buffer with mask 15. The doubling
    // keeps each piece's write region clear of its read region, even across the wrap.
    _buf_len = int(fstb::get_next_pow_2(uint32_t(_delay) * 2));
    _buf_mask = _buf_len - 1;
    _buf.resize(size_t(_buf_len), 0.0f);
    clear_buffers();
}

void DelayAllPassSimd::clear_buffers()
{
    std::fill(_buf.begin(), _buf.end(), 0.0f);
    _write_pos = 0;
}

void DelayAllPassSimd::process_block(float* dst, const float* src, int nbr_spl)
{
    float* const buf = _buf.data();
    const float coef = _coef;
    const __m128 coef_v = _mm_set1_ps(coef);
    int pos = 0;
    while (pos < nbr_spl)
    {
        // Masking also wraps negative values. With write 14 and delay 5, the read starts at 9 and
        // the piece stops after 2 samples at the buffer end. Next, write 0 reads from (-5) & 15 =
        // 11.
        const int read_pos = (_write_pos - _delay) & _buf_mask;
        const int len = std::min({ _delay, _buf_len - read_pos, _buf_len - _write_pos, nbr_spl - pos });
        const float* rd = buf + read_pos;
        float* wr = buf + _write_pos;
        const float* in = src + pos;
        float* out = dst + pos;

        // Largest multiple of four. The remaining 0 to 3 samples go through the scalar loop.
        const int len_vec = len & ~3;
        for (int i = 0; i < len_vec; i += 4)
        {
            const __m128 x = _mm_loadu_ps(in + i);
            const __m128 v = _mm_loadu_ps(rd + i);
            _mm_storeu_ps(out + i, _mm_sub_ps(v, x));
            _mm_storeu_ps(wr + i, _mm_add_ps(_mm_mul_ps(v, coef_v), x));
        }
        for (int i = len_vec; i < len; ++i)
        {
            const float x = in[i];
            const float v = rd[i];
            out[i] = v - x;
            wr[i] = v * coef + x;
        }

        _write_pos = (_write_pos + len) & _buf_mask;
        pos += len;
    }
}

} // namespace fv
} // namespace cdsp
} // namespace pi
} // namespace mfx
