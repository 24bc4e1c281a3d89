/*
 * Stores the dry input with keep and mixes it back with mix. keep must come before mix in the same
 * sub-block, and count must not exceed kFXSubBlock, the size of the copies.
 */
#include "engine/FX_DryWet.h"

#include <algorithm>
#include <cstring>

void FX_DryWet::keep(const float* left, const float* right, int count)
{
    std::memcpy(dry_left, left, sizeof(float) * static_cast<size_t>(count));
    std::memcpy(dry_right, right, sizeof(float) * static_cast<size_t>(count));
}

void FX_DryWet::mix(float* left, float* right, const FX_Param& dry_wet, int count) const
{
    if (dry_wet.is_block_value(1.0f))
        return;
    for (int n = 0; n < count; ++n)
    {
        const float d = dry_wet.at(n);
        // At d = 0.25 the wet gain is 0.5 and the dry gain 1. At d = 0.75 they are 1 and 0.5.
        const float wet_gain = std::min(1.0f, 2.0f * d);
        const float dry_gain = std::min(1.0f, 2.0f - 2.0f * d);
        left[n] = left[n] * wet_gain + dry_left[n] * dry_gain;
        right[n] = right[n] * wet_gain + dry_right[n] * dry_gain;
    }
}
