// Inputs that the slot tests give an effect by hand: trigger words and noise.
#pragma once

#include "engine/FX_NoiseSource.h"
#include "shapes/SG_TRIG_BLOCK.h"

#include <cstdint>

namespace ondrix_test
{

// A trigger block with `bits` set at one sample.
inline SG_TRIG_BLOCK trigger_at(int sample, int32_t bits)
{
    SG_TRIG_BLOCK trig;
    trig.words[sample] |= bits;
    trig.words[SG_TRIG_BLOCK::kSummaryWord] |= bits;
    return trig;
}

// Noise that is always the same value.
class FixedNoise : public FX_NoiseSource
{
public:
    explicit FixedNoise(float v)
        : fixed(v)
    {
    }
    float next() override { return fixed; }

private:
    float fixed;
};

} // namespace ondrix_test
