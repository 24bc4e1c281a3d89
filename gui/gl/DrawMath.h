#pragma once

#include "gui/gl/PixelCast.h"
#include "shapes/ShapeMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

// Clamping and rounding shared by the editor's draw lists and painting.
// clamp01 lets NaN through, as std::clamp does: the values it sees are the
// editor's own. Pixel positions truncate; rounding goes to the nearest even;
// both are bounded as PixelCast explains.

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline int trunc_int(float v) { return pixel_trunc(v); }

inline int round_int(float v) { return pixel_round(v); }

// The alpha byte of a black veil drawn over a panel at level 0..1.
inline juce::uint8 veil_alpha(float level) { return (juce::uint8) juce::roundToInt(juce::jlimit(0.0f, 1.0f, level) * 255.0f); }
