#include "engine/Cycler_FX_OldFilter.h"

void Cycler_FX_OldFilter::process(const FX_Param* params, bool on, int count)
{
    // As in the Filter, a Dry/Wet of exactly 0 freezes the fade.
    if (params[kDryWet].is_block_value(0.0f))
        return;
    if (!fade.start(on))
        return;
    fade.advance(on, count);
}
