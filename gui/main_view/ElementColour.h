#pragma once

#include "engine/FFX_Element.h"

// A colour of a display record as the front panel's programs take it.
struct ElementColour
{
    float r, g, b, a;
};

// A stored colour component: its low byte over 255.
inline float element_component(float v) { return static_cast<float>(static_cast<int>(v) & 0xFF) / 255.0f; }

inline ElementColour element_colour(const FFX_Element& e, int k)
{
    return { element_component(e.colours[k][0]), element_component(e.colours[k][1]),
             element_component(e.colours[k][2]), element_component(e.colours[k][3]) };
}

inline int element_alpha_byte(const FFX_Element& e, int k) { return static_cast<int>(e.colours[k][3]) & 0xFF; }
