#pragma once

#include "engine/NV_KindConfig.h"

// The wiring of the library kinds, ids 60 to 87.
class NV_Kinds
{
public:
    static constexpr int kFirstType = 60;
    static constexpr int kLastType = 87;

    static bool is_library_type(int type) { return type >= kFirstType && type <= kLastType; }
    // The kind's row; nullptr outside 60..87.
    static const NV_KindConfig* row(int type);
};
