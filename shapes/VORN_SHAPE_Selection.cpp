// Point selection of the editable shape.
#include "shapes/VORN_SHAPE.h"

#include <algorithm>

namespace
{
struct Area
{
    float x, y, w, h;
    // Levels count upwards, the area's y downwards.
    bool holds(float px, float level) const
    {
        const float py = 1.0f - level;
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};
}

void VORN_SHAPE::clear_selection()
{
    for (auto& s : segments)
        s->clear_selection();
}

// A step at the selection's first x keeps its upper part's start, a step at
// its last x its lower part's end: the points on the outer side of a step
// belong to the neighbouring block.
void VORN_SHAPE::keep_inner_sides_of_steps()
{
    float lo = 2.0f, hi = -1.0f;
    auto widen = [&](bool selected, float x) {
        if (selected)
        {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    };
    for (const auto& s : segments)
    {
        widen(s->start_selected, s->x1);
        widen(s->end_selected, s->x2);
    }
    const int n = count();
    for (int i = 0; i < n; ++i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        if (s.x1 != s.x2)
            continue;
        if (s.x1 == lo)
        {
            s.start_selected = false;
            if (i > 0)
                segment(i - 1).end_selected = false;
        }
        if (s.x1 == hi && hi > lo)
        {
            s.end_selected = false;
            if (i + 1 < n)
                segment(i + 1).start_selected = false;
        }
    }
}

void VORN_SHAPE::Selection_Point_Select(float x, float y, float w, float h, bool with_handles, bool edge_rule,
                                        bool additive)
{
    if (! additive)
        clear_selection();
    if (! (w > 0.0f && h > 0.0f))
        return;
    const Area area { x, y, w, h };
    const int n = count();
    for (int i = 0; i < n; ++i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        s.start_selected = s.start_selected || area.holds(s.x1, s.y1);
        s.end_selected = s.end_selected || area.holds(s.x2, s.y2);
        if (with_handles)
            s.handle_selected = s.handle_selected || area.holds(s.x1 + s.c * s.width, s.y1 + s.d * s.height);
    }
    for (int i = 0; i + 1 < n; ++i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        const VORN_SHAPE_SEGMENT& next = segment(i + 1);
        if (next.start_selected && s.x2 == next.x1 && s.y2 == next.y1)
            s.end_selected = false;
    }
    if (edge_rule)
        keep_inner_sides_of_steps();
}
