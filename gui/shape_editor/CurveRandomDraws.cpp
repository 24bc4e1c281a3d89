/*
 * Forwards each draw to the generator reference: discard spends one integer draw, and
 * setSeedRandomly reseeds the generator from seed_source, which advances that source too.
 */
#include "gui/shape_editor/CurveRandomDraws.h"

CurveRandomDraws::CurveRandomDraws(juce::Random& generator_, juce::Random& seed_source_)
    : generator(generator_), seed_source(seed_source_)
{
}

int CurveRandomDraws::nextInt(int n) { return generator.nextInt(n); }

float CurveRandomDraws::nextFloat() { return generator.nextFloat(); }

void CurveRandomDraws::discard() { generator.nextInt(); }

void CurveRandomDraws::setSeed(std::int64_t seed) { generator.setSeed(seed); }

void CurveRandomDraws::setSeedRandomly() { generator.setSeed(seed_source.nextInt64()); }
