#pragma once

#include "chain/VORN_UNIT.h"

// The text that UNIT_get_LABEL gives x in `unit`, written into an empty string.
inline juce::String unit_label(int unit, float x)
{
    juce::String text;
    UNIT_get_LABEL(text, unit, x);
    return text;
}
