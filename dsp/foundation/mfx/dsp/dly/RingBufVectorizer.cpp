/*
 * Splits work on several ring positions into pieces that never cross the ring's end. start stores
 * the positions and the count, compute_curr_len takes the shortest distance to the end, and next
 * advances every position. Positions must start in 0..ring_len-1, because wrapping happens only on
 * reaching exactly ring_len.
 */
#include "mfx/dsp/dly/RingBufVectorizer.h"

#include <algorithm>
#include <cassert>

namespace mfx
{
namespace dsp
{
namespace dly
{

RingBufVectorizer::RingBufVectorizer(int ring_len)
: _ring_len(ring_len)
{
    assert(ring_len > 0);
}

void RingBufVectorizer::start(int nbr_spl, std::initializer_list<int> pos_list)
{
    start(nbr_spl, pos_list.begin(), int(pos_list.size()));
}

void RingBufVectorizer::start(int nbr_spl, const int pos_arr[], int nbr_pos)
{
    assert(nbr_pos >= 1 && nbr_pos <= MAX_NBR_POS);
    _nbr_pos = nbr_pos;
    std::copy(pos_arr, pos_arr + nbr_pos, _pos_arr);
    _rem_len = nbr_spl;
    compute_curr_len();
}

void RingBufVectorizer::next()
{
    _rem_len -= _curr_len;
    for (int i = 0; i < _nbr_pos; ++i)
    {
        _pos_arr[i] += _curr_len;
        if (_pos_arr[i] == _ring_len)
        {
            _pos_arr[i] = 0;
        }
    }
    compute_curr_len();
}

void RingBufVectorizer::compute_curr_len()
{
    _curr_len = _rem_len;
    for (int i = 0; i < _nbr_pos; ++i)
    {
        // For example, with a ring of 8, positions 6 and 3, and 5 samples, the pieces are 2
        // samples and then 3 samples.
        _curr_len = std::min(_curr_len, _ring_len - _pos_arr[i]);
    }
}

} // namespace dly
} // namespace dsp
} // namespace mfx
