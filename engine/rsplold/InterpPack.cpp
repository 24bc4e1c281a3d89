/*
 * Builds both interpolators once from the constant impulses, and use_shared hands out one
 * function-local static pack.
 */
#include "engine/rsplold/InterpPack.h"

namespace rsplold
{

InterpPack::InterpPack()
{
    interp_1x.set_impulse(_fir_1x_coef_arr);
    interp_2x.set_impulse(_fir_2x_coef_arr);
}

const InterpPack& InterpPack::use_shared()
{
    static const InterpPack pack;
    return pack;
}

}   // namespace rsplold
