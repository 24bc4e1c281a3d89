#pragma once

#include <algorithm>
#include <cmath>

// Float-to-int conversions of view positions computed from document values
// (shape points, phase offsets, display records). A plain cast of a value
// outside int's range is undefined, and a crafted document can give one, so
// positions are kept within +-kPixelLimit: far beyond any view, yet small
// enough that a rectangle's sums cannot overflow. NaN gives 0.
constexpr float kPixelLimit = 1.0e6f;

inline int pixel_trunc(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit)); }

inline int pixel_floor(float v) { return pixel_trunc(std::floor(v)); }

// To the nearest integer, ties to even.
inline int pixel_round(float v) { return pixel_trunc(std::nearbyint(v)); }
