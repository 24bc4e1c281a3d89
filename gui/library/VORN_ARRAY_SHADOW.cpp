/*
 * Paints one vertical gradient over the whole component, starting at the top edge and ending
 * slightly below the bottom edge; its default size is 200 by 100.
 */
#include "gui/library/VORN_ARRAY_SHADOW.h"

VORN_ARRAY_SHADOW::VORN_ARRAY_SHADOW() { setSize(200, 100); }

VORN_ARRAY_SHADOW::~VORN_ARRAY_SHADOW() = default;

void VORN_ARRAY_SHADOW::paint(juce::Graphics& g)
{
    const float h = (float) getHeight();
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xf0000000), 0, 0, juce::Colour(0x00000000), 0, 1.0096f * h,
                                           false));
    g.fillAll();
}
