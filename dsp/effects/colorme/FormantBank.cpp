#include "dsp/effects/colorme/FormantBank.h"

#include <algorithm>
#include <iterator>

#include <emmintrin.h>

namespace mfx
{
namespace pi
{
namespace colorme
{

namespace
{

class Lanes
{
public:
    __m128 _g0;
    __m128 _g1;
    __m128 _g2;
    __m128 _b;
    __m128 _ic1;
    __m128 _ic2;
};

// Every stage on its own input; returns the stage outputs.
inline __m128 step(Lanes& l, __m128 x)
{
    const __m128 t0 = _mm_sub_ps(x, l._ic2);
    const __m128 t1 = _mm_add_ps(_mm_mul_ps(l._g0, t0), _mm_mul_ps(l._g1, l._ic1));
    const __m128 t2 = _mm_add_ps(_mm_mul_ps(l._g2, t0), _mm_mul_ps(l._g0, l._ic1));
    const __m128 band = _mm_add_ps(l._ic1, t1);
    l._ic1 = _mm_add_ps(l._ic1, _mm_add_ps(t1, t1));
    l._ic2 = _mm_add_ps(l._ic2, _mm_add_ps(t2, t2));
    return _mm_add_ps(x, _mm_mul_ps(l._b, band));
}

inline __m128 select(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// The same, with only the stages of the mask moving on: the others have no
// sample to work on yet, or no more.
inline __m128 step_masked(Lanes& l, __m128 x, __m128 mask)
{
    const __m128 ic1 = l._ic1;
    const __m128 ic2 = l._ic2;
    const __m128 y = step(l, x);
    l._ic1 = select(mask, l._ic1, ic1);
    l._ic2 = select(mask, l._ic2, ic2);
    return y;
}

// Stage i is busy at step s when it has sample s - i, within 0 .. nbr_spl - 1.
inline __m128 make_mask(int s, int nbr_spl)
{
    int m[FormantBank::NBR_STAGES];
    for (int i = 0; i < FormantBank::NBR_STAGES; ++i)
    {
        m[i] = (s - i >= 0 && s - i < nbr_spl) ? -1 : 0;
    }
    return _mm_castsi128_ps(_mm_setr_epi32(m[0], m[1], m[2], m[3]));
}

// Each stage's output becomes the next stage's input, x the first stage's.
inline __m128 feed(__m128 y, float x)
{
    const __m128 shifted = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(y), 4));
    return _mm_move_ss(shifted, _mm_set_ss(x));
}

inline float last_lane(__m128 y)
{
    return _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 3, 3)));
}

} // namespace

void FormantBank::set_stage(int stage, float g0, float g1, float g2, float b)
{
    _g0[stage] = g0;
    _g1[stage] = g1;
    _g2[stage] = g2;
    _b[stage] = b;
}

void FormantBank::set_pass(int stage)
{
    _b[stage] = 0;
}

void FormantBank::set_all_pass()
{
    for (int stage = 0; stage < NBR_STAGES; ++stage)
    {
        set_stage(stage, 0, 0, 0, 0);
    }
}

void FormantBank::clear_buffers()
{
    std::fill(std::begin(_ic1), std::end(_ic1), 0.0f);
    std::fill(std::begin(_ic2), std::end(_ic2), 0.0f);
}

void FormantBank::process_block(float dst[], const float src[], int nbr_spl)
{
    constexpr int fill_len = NBR_STAGES - 1;
    const int nbr_steps = nbr_spl + fill_len;
    Lanes l { _mm_load_ps(_g0), _mm_load_ps(_g1), _mm_load_ps(_g2), _mm_load_ps(_b),
              _mm_load_ps(_ic1), _mm_load_ps(_ic2) };
    __m128 y = _mm_setzero_ps();

    // Filling: the later stages wait for their first sample.
    int s = 0;
    for ( ; s < fill_len; ++s)
    {
        y = step_masked(l, feed(y, (s < nbr_spl) ? src[s] : 0.0f), make_mask(s, nbr_spl));
    }
    // Sample s - fill_len leaves the last stage as sample s enters the first.
    for ( ; s < nbr_spl; ++s)
    {
        y = step(l, feed(y, src[s]));
        dst[s - fill_len] = last_lane(y);
    }
    // Draining: the earlier stages are done.
    for ( ; s < nbr_steps; ++s)
    {
        y = step_masked(l, feed(y, 0.0f), make_mask(s, nbr_spl));
        dst[s - fill_len] = last_lane(y);
    }

    _mm_store_ps(_ic1, l._ic1);
    _mm_store_ps(_ic2, l._ic2);
}

} // namespace colorme
} // namespace pi
} // namespace mfx
