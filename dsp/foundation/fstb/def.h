// Mathematical constants shared by the DSP library.
#pragma once

namespace fstb
{

constexpr double PI    = 3.1415926535897932384626433832795;
constexpr double TAU   = 2 * PI;
constexpr double LN2   = 0.69314718055994530941723212145818;
constexpr double LN10  = 2.3025850929940456840179914546844;
constexpr double SQRT2 = 1.4142135623730950488016887242097;

} // namespace fstb
