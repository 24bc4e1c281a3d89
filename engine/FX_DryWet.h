#pragma once

#include "engine/FX_Param.h"

// The dry copies of one effect kind and the common dry/wet law: wet gain
// min(1, 2d), dry gain min(1, 2 - 2d). Both are at full level at d = 0.5,
// so the middle of the knob is a sum, not an average.
class FX_DryWet
{
public:
    // Keeps the sub-block's dry signal.
    void keep(const float* left, const float* right, int count);
    // Mixes the processed signal in left and right with the kept dry
    // signal. A block value of exactly 1 leaves the buffers as they are.
    void mix(float* left, float* right, const FX_Param& dry_wet, int count) const;

private:
    float dry_left[kFXSubBlock] = {};
    float dry_right[kFXSubBlock] = {};
};
