#pragma once

#include <juce_graphics/juce_graphics.h>

// The muted display colour of a shape generator's colour index 0 to 19;
// grey for any other index. Safe on any thread.
juce::Colour _get_Level_Color(int index);
