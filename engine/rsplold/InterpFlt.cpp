/*
 * Reorders one impulse into 64 phases, each holding a coefficient per tap and that tap's slope
 * towards the next impulse value.
 */
#include "engine/rsplold/InterpFlt.h"

namespace rsplold
{

template <int SC>
void InterpFlt<SC>::set_impulse(const double* impulse)
{
    constexpr int kLength = kTaps * kPhaseCount;
    const auto at = [impulse](int index) { return index < kLength ? impulse[index] : 0.0; };
    for (int g = 0; g < kPhaseCount; ++g)
    {
        Phase& phase = phases[g];
        for (int k = 0; k < kTaps; ++k)
        {
            // For SC = 1, phase 0 takes index 704 for tap 0 and index 0 for tap 11.
            const int index = kPhaseCount * (kTaps - 1 - k) + g;
            phase.coef[k] = static_cast<float>(at(index));
            phase.slope[k] = static_cast<float>(at(index + 1) - phase.coef[k]);
        }
    }
}

template class InterpFlt<1>;
template class InterpFlt<2>;

}   // namespace rsplold
