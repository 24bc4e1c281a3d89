#pragma once

#include "shapes/VORN_SHAPE_SEGMENT_Short.h"

#include <vector>

// The compact drawing copy of a shape kept by the views.
class VORN_SHAPE_Short
{
public:
    std::vector<VORN_SHAPE_SEGMENT_Short> segments;
    bool LI = false;
    float ST = 0.0f;
    float SP = 1.0f;
};
