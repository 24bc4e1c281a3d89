/*
 * Sets the per-lane parameters and resets the state of the four-lane follower; process_sample in
 * the header uses them all at once.
 */
#include "mfx/dsp/dyn/EnvFollowerAHR4SimdHelper.h"

namespace mfx
{
namespace dsp
{
namespace dyn
{

namespace
{

// Changes one lane by a round trip through aligned memory. lane must be in 0..3, since nothing
// checks it.
void set_lane(__m128& vec, int lane, float val)
{
    alignas(16) float lanes[EnvFollowerAHR4SimdHelper::NBR_LANES];
    _mm_store_ps(lanes, vec);
    lanes[lane] = val;
    vec = _mm_load_ps(lanes);
}

void set_lane(__m128i& vec, int lane, int val)
{
    alignas(16) int lanes[EnvFollowerAHR4SimdHelper::NBR_LANES];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), vec);
    lanes[lane] = val;
    vec = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
}

} // namespace

// Coefficients of 1 make both stages follow the input instantly, and a hold time of 0 lets the
// release start at once.
EnvFollowerAHR4SimdHelper::EnvFollowerAHR4SimdHelper()
: _atk_coef(_mm_set1_ps(1))
, _rls_coef(_mm_set1_ps(1))
, _hold_time(_mm_setzero_si128())
, _env_1(_mm_setzero_ps())
, _env_2(_mm_setzero_ps())
, _hold_count(_mm_setzero_si128())
{
}

void EnvFollowerAHR4SimdHelper::set_atk_coef(int lane, float coef)
{
    set_lane(_atk_coef, lane, coef);
}

void EnvFollowerAHR4SimdHelper::set_rls_coef(int lane, float coef)
{
    set_lane(_rls_coef, lane, coef);
}

void EnvFollowerAHR4SimdHelper::set_hold_time(int lane, int nbr_spl)
{
    // The hold count restarts at this value on every rising sample and is counted down once per
    // sample.
    set_lane(_hold_time, lane, nbr_spl);
}

// The parameters survive; only the envelopes and hold counts reset.
void EnvFollowerAHR4SimdHelper::clear_buffers()
{
    _env_1 = _mm_setzero_ps();
    _env_2 = _mm_setzero_ps();
    _hold_count = _mm_setzero_si128();
}

} // namespace dyn
} // namespace dsp
} // namespace mfx
