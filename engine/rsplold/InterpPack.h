#pragma once

#include "engine/rsplold/InterpFlt.h"

namespace rsplold
{

// The two interpolators a player needs: 24 taps for reading at the output
// rate, 12 taps for reading at twice the output rate, both built from
// constant windowed-sinc impulses. The pack never changes once built.
class InterpPack
{
public:
    static constexpr int kFir1xLength = InterpFlt<2>::kTaps * InterpFlt<2>::kPhaseCount;   // 1536
    static constexpr int kFir2xLength = InterpFlt<1>::kTaps * InterpFlt<1>::kPhaseCount;   // 768

    // The 24-tap impulse, centre at index 768 (low-pass at 0.48 of the table rate).
    static const double _fir_1x_coef_arr[kFir1xLength];
    // The 12-tap impulse, centre at index 384 (low-pass at 0.58 of the table rate).
    static const double _fir_2x_coef_arr[kFir2xLength];

    InterpPack();
    virtual ~InterpPack() = default;

    // One pack for the whole process: every pack holds the same constants,
    // so players share this one, built on first use.
    static const InterpPack& use_shared();

    const InterpFlt<2>& use_interp_1x() const { return interp_1x; }
    const InterpFlt<1>& use_interp_2x() const { return interp_2x; }

private:
    InterpFlt<2> interp_1x;
    InterpFlt<1> interp_2x;
};

}   // namespace rsplold
