/*
 * start empties the build list, keep_built swaps it into view, and forget clears the shown list.
 */
#include "gui/gl/GlWholeFrame.h"

#include <utility>

GlDrawList& GlWholeFrame::start()
{
    built_list.clear();
    return built_list;
}

void GlWholeFrame::keep_built() { std::swap(built_list, shown_list); }

void GlWholeFrame::forget() { shown_list.clear(); }
