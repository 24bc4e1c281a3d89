#include "chain/FFX_Element.h"

#include "shapes/VORN_SHAPE_Store.h"

FFX_Element::~FFX_Element() { delete shape; }

void FFX_colour_components(uint32_t argb, float (&rgba)[4])
{
    rgba[0] = static_cast<float>((argb >> 16) & 0xFFu);
    rgba[1] = static_cast<float>((argb >> 8) & 0xFFu);
    rgba[2] = static_cast<float>(argb & 0xFFu);
    rgba[3] = static_cast<float>(argb >> 24);
}
