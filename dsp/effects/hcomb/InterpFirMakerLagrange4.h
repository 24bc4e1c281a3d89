// Weights of the 4-point Lagrange fractional delay. For a fraction t in
// 0..1, taps 0..3 taken at positions -1, 0, 1, 2 relative to the point
// t behind tap 1 give the interpolated value.
#pragma once

namespace mfx
{
namespace dsp
{
namespace rspl
{

template <typename T>
class InterpFirMakerLagrange4
{
public:
    static constexpr int NBR_TAPS = 4;

    static void make_interpolator(T coef[NBR_TAPS], double t)
    {
        const double tm1 = t - 1;
        const double tm2 = t - 2;
        const double tp1 = t + 1;
        coef[0] = T(-t * tm1 * tm2 / 6);
        coef[1] = T(tm1 * tm2 * tp1 / 2);
        coef[2] = T(-t * tm2 * tp1 / 2);
        coef[3] = T(t * tm1 * tp1 / 6);
    }
};

} // namespace rspl
} // namespace dsp
} // namespace mfx
