#pragma once

// Constant data of the Ring/Amp Mod oscillator bank.

// Half kernel of the mip maps' decimation filter, centre tap first (DC gain
// of the full kernel 1.0024).
constexpr int kRingModKernelLength = 41;
extern const double kRingModMipMapKernel[kRingModKernelLength];

// One segment of a drawn wave in the units of shape documents: x in 1/64 of
// the cycle, y and the curve controls c, d in 1e-5.
struct RingMod_ShapeSegment
{
    double x1, y1, c, d, x2, y2;
};

struct RingMod_Shape
{
    const RingMod_ShapeSegment* segments;
    int count;
};

// The drawn waves, shape numbers 10 to 17 (index = number - 10).
constexpr int kRingModFirstShape = 10;
constexpr int kRingModShapeCount = 8;
extern const RingMod_Shape kRingModShapes[kRingModShapeCount];
