// Four envelope followers side by side in one SIMD register, each with its
// own attack, hold and release. The first stage follows rising input with
// the attack coefficient, holds a fall back for the hold time after the
// last rise and then releases; the second stage smooths the first with the
// same coefficients, so the output has no corners.
#pragma once

#include <emmintrin.h>

namespace mfx
{
namespace dsp
{
namespace dyn
{

class alignas(16) EnvFollowerAHR4SimdHelper
{
public:
    static constexpr int NBR_LANES = 4;

    EnvFollowerAHR4SimdHelper();

    void set_atk_coef(int lane, float coef);
    void set_rls_coef(int lane, float coef);
    void set_hold_time(int lane, int nbr_spl);
    void clear_buffers();

    // One sample for each lane; returns the second stage of each lane.
    inline __m128 process_sample(__m128 x);

private:
    __m128 _atk_coef;
    __m128 _rls_coef;
    __m128i _hold_time;
    __m128 _env_1;
    __m128 _env_2;
    __m128i _hold_count;
};

__m128 EnvFollowerAHR4SimdHelper::process_sample(__m128 x)
{
    const __m128i zero_i = _mm_setzero_si128();
    const __m128 rising = _mm_cmpgt_ps(x, _env_1);
    const __m128i holding = _mm_cmpgt_epi32(_hold_count, zero_i);

    // Attack when rising; otherwise release once the hold is over.
    const __m128 rls_1 = _mm_andnot_ps(_mm_castsi128_ps(holding), _rls_coef);
    const __m128 coef_1 = _mm_or_ps(_mm_and_ps(rising, _atk_coef), _mm_andnot_ps(rising, rls_1));
    _env_1 = _mm_add_ps(_env_1, _mm_mul_ps(coef_1, _mm_sub_ps(x, _env_1)));

    const __m128i count_down = _mm_and_si128(_mm_sub_epi32(_hold_count, _mm_set1_epi32(1)), holding);
    const __m128i rising_i = _mm_castps_si128(rising);
    _hold_count = _mm_or_si128(_mm_and_si128(rising_i, _hold_time), _mm_andnot_si128(rising_i, count_down));

    const __m128 above = _mm_cmpgt_ps(_env_1, _env_2);
    const __m128 coef_2 = _mm_or_ps(_mm_and_ps(above, _atk_coef), _mm_andnot_ps(above, _rls_coef));
    _env_2 = _mm_add_ps(_env_2, _mm_mul_ps(coef_2, _mm_sub_ps(_env_1, _env_2)));
    return _env_2;
}

} // namespace dyn
} // namespace dsp
} // namespace mfx
