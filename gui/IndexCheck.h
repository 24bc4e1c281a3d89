#pragma once

#include <cstddef>

// True when index names an element of a list of `size` elements; indexes
// come from records and documents and are checked before use.
inline bool in_range(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }
