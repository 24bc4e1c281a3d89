/*
 * A power-of-two ring buffer whose write position runs DELAY samples ahead of its read position,
 * so each read_block returns what write_block stored DELAY samples earlier; a sub-block should
 * read before it writes.
 */
#include "dsp/effects/dist3/FeedbackDelay.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace dist3
{

namespace
{

constexpr int kInitLen = 64;

} // namespace

FeedbackDelay::FeedbackDelay()
: _buf(kInitLen, 0)
, _mask(kInitLen - 1)
{
}

void FeedbackDelay::reset(int max_buf_len)
{
    int len = 1;
    // The loop ends at the smallest power of two above max_buf_len + DELAY - 1. For example, 64
    // gives 128, since 64 is still not above 79.
    while (len <= max_buf_len + DELAY - 1)
    {
        len *= 2;
    }
    _buf.assign(len, 0);
    _mask = len - 1;
    // Both positions are masked into the new length, and the read position is put back DELAY
    // samples behind the write position.
    _pos_write &= _mask;
    _pos_read = (_pos_write - DELAY) & _mask;
}

void FeedbackDelay::clear_buffers()
{
    std::fill(_buf.begin(), _buf.end(), 0.0f);
    _pos_read = 0;
    _pos_write = DELAY;
}

void FeedbackDelay::read_block(float* dst, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        dst[pos] = _buf[size_t(_pos_read)];
        _pos_read = (_pos_read + 1) & _mask;
    }
}

void FeedbackDelay::write_block(const float* src, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        _buf[size_t(_pos_write)] = src[pos];
        _pos_write = (_pos_write + 1) & _mask;
    }
}

} // namespace dist3
} // namespace pi
} // namespace mfx
