#include "chain/FFX_Element.h"

#include "shapes/VORN_SHAPE_Store.h"

#include <cstring>
#include <type_traits>

FFX_Element::FFX_Element(const FFX_Element* source)
{
    // Every field is a plain value but the owned shape, so a byte copy with
    // the shape cleared is a whole copy.
    static_assert(std::is_trivially_copyable<FFX_Trace>::value, "FFX_Trace is plain data");
    std::memcpy(static_cast<void*>(this), source, sizeof(FFX_Element));
    shape = nullptr;
}

FFX_Element::~FFX_Element() { delete shape; }

void FFX_colour_components(uint32_t argb, float (&rgba)[4])
{
    rgba[0] = static_cast<float>((argb >> 16) & 0xFFu);
    rgba[1] = static_cast<float>((argb >> 8) & 0xFFu);
    rgba[2] = static_cast<float>(argb & 0xFFu);
    rgba[3] = static_cast<float>(argb >> 24);
}
