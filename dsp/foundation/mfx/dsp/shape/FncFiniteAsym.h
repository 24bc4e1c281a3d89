#pragma once

#include <array>
#include <cmath>
#include <mutex>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Tabulated transfer curve F over [MIN, MAX], RES segments per unit, each
// segment a cubic (Hermite between the end values and slopes of F) stored
// as a polynomial in the absolute input. Inputs outside the range give the
// end values. The table is shared by all instances of one instantiation and
// built, once per process, by the first constructor.
template <int MIN, int MAX, class F, int RES>
class FncFiniteAsym
{
    static_assert(MIN < MAX && RES > 0, "non-empty range");

public:
    static constexpr int NBR_SEG = (MAX - MIN) * RES;

    FncFiniteAsym() { std::call_once(_init_flag, &build_table); }
    virtual ~FncFiniteAsym() = default;

    float operator()(float x) const { return process_sample(x); }
    static inline float process_sample(float x);

    static float get_val_min() { return _val_min; }
    static float get_val_max() { return _val_max; }

private:
    static void build_table();

    static std::array<std::array<float, 4>, NBR_SEG> _coef_arr;   // c0 .. c3
    static float _val_min;
    static float _val_max;
    static std::once_flag _init_flag;
};

template <int MIN, int MAX, class F, int RES>
std::array<std::array<float, 4>, FncFiniteAsym<MIN, MAX, F, RES>::NBR_SEG> FncFiniteAsym<MIN, MAX, F, RES>::_coef_arr;
template <int MIN, int MAX, class F, int RES>
float FncFiniteAsym<MIN, MAX, F, RES>::_val_min = 0;
template <int MIN, int MAX, class F, int RES>
float FncFiniteAsym<MIN, MAX, F, RES>::_val_max = 0;
template <int MIN, int MAX, class F, int RES>
std::once_flag FncFiniteAsym<MIN, MAX, F, RES>::_init_flag;

template <int MIN, int MAX, class F, int RES>
float FncFiniteAsym<MIN, MAX, F, RES>::process_sample(float x)
{
    // Twice the segment index, rounded; clamped first so that infinities
    // and huge values land on their end (NaN on the lower one) instead of
    // overflowing the integer conversion.
    float t = 2 * (x - float(MIN)) * float(RES) - 0.5f;
    if (!(t >= -1.0f))
    {
        t = -1.0f;
    }
    else if (t > float(NBR_SEG * 2))
    {
        t = float(NBR_SEG * 2);
    }
    const int j = int(std::lrint(t));
    if (j < 0)
    {
        return _val_min;
    }
    if (j >= NBR_SEG * 2)
    {
        return _val_max;
    }
    const std::array<float, 4>& c = _coef_arr[size_t(j >> 1)];
    return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
}

template <int MIN, int MAX, class F, int RES>
void FncFiniteAsym<MIN, MAX, F, RES>::build_table()
{
    const double w = 1.0 / RES;
    const double h = std::ldexp(1.0, -11) / RES;
    const auto pt = [w](int i) { return MIN + i * w; };
    const auto slope = [h](double x) { return (F::eval(x + h) - F::eval(x - h)) / (2 * h); };

    double y_k = F::eval(pt(0));
    double d_k = slope(pt(0));
    _val_min = float(y_k);
    for (int k = 0; k < NBR_SEG; ++k)
    {
        const double x_k = pt(k);
        const double y_n = F::eval(pt(k + 1));
        const double d_n = slope(pt(k + 1));
        const double dy = y_n - y_k;
        const double c3 = (d_k + d_n) / (w * w) - 2 * dy / (w * w * w);
        const double c2 = 3 * dy / (w * w) - (2 * d_k + d_n) / w;
        // Expanded from powers of (x - x_k) to powers of x.
        _coef_arr[size_t(k)] = {
            float(y_k - d_k * x_k + c2 * x_k * x_k - c3 * x_k * x_k * x_k),
            float(d_k - 2 * c2 * x_k + 3 * c3 * x_k * x_k),
            float(c2 - 3 * c3 * x_k),
            float(c3)
        };
        y_k = y_n;
        d_k = d_n;
    }
    _val_max = float(y_k);
}

} // namespace shape
} // namespace dsp
} // namespace mfx
