#pragma once

#include "engine/FFX_Element.h"
#include "gui/gl/PixelCast.h"

// A colour of a display record as the front panel's programs take it.
struct ElementColour
{
    float r, g, b, a;
};

// A stored colour component as a byte: its low byte. The engine stores 0 to
// 255; anything else, NaN or far outside int's range, still casts safely.
inline int element_byte(float v) { return pixel_trunc(v) & 0xFF; }

// A stored colour component: its low byte over 255.
inline float element_component(float v) { return static_cast<float>(element_byte(v)) / 255.0f; }

inline ElementColour element_colour(const FFX_Element& e, int k)
{
    return { element_component(e.colours[k][0]), element_component(e.colours[k][1]),
             element_component(e.colours[k][2]), element_component(e.colours[k][3]) };
}

inline int element_alpha_byte(const FFX_Element& e, int k) { return element_byte(e.colours[k][3]); }
