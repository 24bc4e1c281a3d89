#pragma once

#include "gui/gl/GlDrawList.h"

#include <vector>

namespace ondrix_test
{

// The draws of one program in a draw list, in drawing order.
inline std::vector<const GlDrawItem*> draws_of(const GlDrawList& list, int program)
{
    std::vector<const GlDrawItem*> items;
    for (const GlDrawItem& i : list)
        if (i.program == program)
            items.push_back(&i);
    return items;
}

}   // namespace ondrix_test
