#pragma once

#include <cstdint>

// One random generator as the random shape tools draw from it. Every call
// advances the generator by one output, so the order of the draws decides
// the pattern; the curve editor puts its own generators behind it, tests a
// script of values.
class ShapeRandom
{
public:
    virtual ~ShapeRandom() = default;

    // An integer 0 .. n - 1, for n of 1 or more.
    virtual int nextInt(int n) = 0;
    // 0 up to, not including, 1.
    virtual float nextFloat() = 0;
    // One output drawn and thrown away.
    virtual void discard() = 0;
    virtual void setSeed(std::int64_t seed) = 0;
    // A seed from outside the tools' own sequence.
    virtual void setSeedRandomly() = 0;
};
