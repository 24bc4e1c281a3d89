#pragma once

#include <random>

// The noise of an effect's noise blend: 15 random bits scaled to [-1, 1).
// Each effect owns its source, so no generator is shared between threads;
// tests derive from it to put known values in place of the noise.
class FX_NoiseSource
{
public:
    virtual ~FX_NoiseSource() = default;

    // The next noise sample, in [-1, 1).
    virtual float next();

private:
    std::minstd_rand generator;
};
