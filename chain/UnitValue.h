#pragma once

#include <algorithm>

// Values in 0..1 that arrive from a host, a document or a record. NaN and
// everything at or below zero become +0, so no bad value survives.
inline float unit_value(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

// True when b is not the same value as a; NaN always differs.
inline bool differs(float a, float b) { return !(a == b); }
