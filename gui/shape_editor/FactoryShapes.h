#pragma once

#include "shapes/VORN_SHAPE_Store.h"

#include <memory>

// The twelve shapes the shape library always offers: squares, pulses, ramps
// and triangles written as segments, and sine, cosine, arches and semicircle
// waves fitted with eight computed segments each.
namespace FactoryShapes
{
constexpr int kCount = 12;

// f(x) of the computed shapes (2, 3, 6, 7, 8 and 9); 0.5 for every other index.
float get_Factory_Shapes_Y(int index, float x);

// Factory shape `index` (0 to 11): LI false, ST 0, SP 1.
std::unique_ptr<VORN_SHAPE_Store> build(int index);
}
