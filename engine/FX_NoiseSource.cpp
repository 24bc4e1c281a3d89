/*
 * Scales 15 random bits: 0 gives -1 and 32767 just under 1.
 */
#include "engine/FX_NoiseSource.h"

float FX_NoiseSource::next()
{
    constexpr float kScale = 1.0f / 16384.0f;
    return static_cast<float>(generator() & 0x7FFF) * kScale - 1.0f;
}
