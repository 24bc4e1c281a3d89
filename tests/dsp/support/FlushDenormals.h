// Flushes denormal numbers to zero for its lifetime, as the engine's blocks
// run; DSP tests that process signals hold one.
#pragma once

#include <xmmintrin.h>

namespace ondrix_test
{

class FlushDenormals
{
public:
    FlushDenormals() : _saved(_mm_getcsr()) { _mm_setcsr(_saved | FTZ_DAZ); }
    ~FlushDenormals() { _mm_setcsr(_saved); }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    static constexpr unsigned int FTZ_DAZ = 0x8040;
    unsigned int _saved;
};

} // namespace ondrix_test
