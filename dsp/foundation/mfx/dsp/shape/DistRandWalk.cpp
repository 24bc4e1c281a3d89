/*
 * Accumulates the input over each segment and ramps the output by a fixed slope. When a segment's
 * length is reached, start_segment draws the next length and aims the output at the ended
 * segment's mean.
 */
#include "mfx/dsp/shape/DistRandWalk.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

namespace
{

constexpr float SEG_RATE = 2300;   // segments per second, on average

} // namespace

void DistRandWalk::set_sample_freq(double sample_freq)
{
    _sample_freq = float(sample_freq);
    // 44100 Hz gives about 19.17 samples.
    _base_len = _sample_freq / SEG_RATE;
}

void DistRandWalk::clear_buffers()
{
    _spl_count = 0;
    _sum = 0;
    _val = 0;
    _slope = 0;
    _seg_len = 1;
}

void DistRandWalk::process_block(float* dst, const float* src, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        _sum += src[pos];
        _val += _slope;
        ++_spl_count;
        if (_spl_count >= _seg_len)
        {
            start_segment();
        }
        dst[pos] = _val;
    }
}

void DistRandWalk::start_segment()
{
    // Sum of four uniform draws: a bell-shaped exponent of about -2 .. 2.
    int32_t acc = 0;
    for (int i = 0; i < 4; ++i)
    {
        acc += int32_t(_rnd.gen() >> 15);
    }
    const float a = float(acc - _rnd_centre) * _rnd_scale;
    // ceil makes any positive product at least 1, so the slope division has a length. At a = 0 and
    // 44100 Hz the segment is 20 samples.
    const int32_t new_len = int32_t(std::ceil(fstb::Approx::exp2(a) * _base_len));
    // Uses the old _seg_len, so it must come before the assignment below. A mean of 0.5 from _val
    // 0.1 over 20 samples gives a slope of 0.02.
    _slope = (_sum / float(_seg_len) - _val) / float(new_len);
    _sum = 0;
    _spl_count = 0;
    _seg_len = new_len;
}

} // namespace shape
} // namespace dsp
} // namespace mfx
