#pragma once

#include "shapes/ShapeRandom.h"

#include <juce_core/juce_core.h>

// One of the curve editor's random generators as the random shape tools draw
// from it. A fresh seed comes from the editor's seed source, which is itself
// seeded at construction, so that an editor made with fixed seeds repeats
// every pattern.
class CurveRandomDraws : public ShapeRandom
{
public:
    CurveRandomDraws(juce::Random& generator, juce::Random& seed_source);

    int nextInt(int n) override;
    float nextFloat() override;
    void discard() override;
    void setSeed(std::int64_t seed) override;
    void setSeedRandomly() override;

private:
    juce::Random& generator;
    juce::Random& seed_source;
};
