#include "dsp/effects/dclip/PreClipper.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace dclip
{

void PreClipper::process_block(float buf[], int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        buf[pos] = process_sample(buf[pos]);
    }
}

float PreClipper::process_sample(float x)
{
    _out[_pos] = std::min(std::max(x, -_level), _level);
    _evt[_pos]._nbr = 0;

    // Parabola through the last three inputs, t = 0 on the middle one
    const float a = (_x2 + x) * 0.5f - _x1;
    const float b = (x - _x2) * 0.5f;
    // Within half a sample of its centre the parabola stays below this
    // bound: below the level, it crosses neither threshold.
    const float bound = std::fabs(_x1) + std::fabs(b) * 0.5f + std::fabs(a) * 0.25f;
    if (bound >= _level)
    {
        find_crossings(a, b, _x1, _level);
        find_crossings(a, b, _x1, -_level);
    }

    apply_events(_evt[(_pos - 1) & RING_MASK]);

    _x2 = _x1;
    _x1 = x;
    const float y = _out[(_pos - DELAY) & RING_MASK];
    _pos = (_pos + 1) & RING_MASK;
    return y;
}

// Roots of a t^2 + b t + c = thr within half a sample of the middle input.
void PreClipper::find_crossings(float a, float b, float c, float thr)
{
    const float disc = b * b - 4 * a * (c - thr);
    if (!(disc > 0) || a == 0)
    {
        return;
    }
    const float sq = std::sqrt(disc);
    const float inv_2a = 1 / (2 * a);
    for (const float t : { (sq - b) * inv_2a, (-sq - b) * inv_2a })
    {
        if (t >= -0.5f && t < 0.5f)
        {
            const float slope = 2 * a * t + b;
            if (t < 0)
            {
                add_event((_pos - 1) & RING_MASK, t + 1, thr, slope);
            }
            else
            {
                add_event(_pos, t, thr, slope);
            }
        }
    }
}

void PreClipper::add_event(int pos, float frac, float thr, float slope)
{
    EventList& list = _evt[pos];
    if (list._nbr < MAX_EVENTS)
    {
        list._arr[list._nbr] = { frac, thr, slope };
        ++list._nbr;
    }
}

// The four-point polyBLAMP residuals of a corner at fraction d after the
// oldest of the three samples before the newest.
void PreClipper::apply_events(const EventList& list)
{
    for (int i = 0; i < list._nbr; ++i)
    {
        const Event& evt = list._arr[i];
        const float d = evt._frac;
        const float d2 = d * d;
        const float d3 = d2 * d;
        const float d4 = d2 * d2;
        const float d5 = d4 * d;
        const float amp = std::copysign(std::min(std::fabs(evt._slope), MAX_SLOPE), evt._thr);
        const float r0 = d5 / 120;
        const float r1 = -d5 / 40 + d4 / 24 + d3 / 12 + d2 / 12 + d / 24 + 1.0f / 120;
        const float r2 = d5 / 40 - d4 / 12 + d2 / 3 - d / 2 + 7.0f / 30;
        const float r3 = -d5 / 120 + d4 / 24 - d3 / 12 + d2 / 12 - d / 24 + 1.0f / 120;
        _out[_pos] -= amp * r0;
        _out[(_pos - 1) & RING_MASK] -= amp * r1;
        _out[(_pos - 2) & RING_MASK] -= amp * r2;
        _out[(_pos - 3) & RING_MASK] -= amp * r3;
    }
}

} // namespace dclip
} // namespace pi
} // namespace mfx
