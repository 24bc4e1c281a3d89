#include "shapes/VORN_SHAPE.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// Segments from (x1, y1) to (x2, y2), straight.
VORN_SHAPE shape_of(std::initializer_list<std::array<float, 4>> segments)
{
    VORN_SHAPE shape;
    for (const auto& s : segments)
        shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(s[0], s[1], 0.5f, 0.5f, s[2], s[3]));
    return shape;
}

// One letter per segment: start, handle and end marks as "s", "h", "e", "-" for none.
std::string marks(const VORN_SHAPE& shape)
{
    std::string text;
    for (const auto& s : shape.segments)
    {
        text += s->start_selected ? 's' : '-';
        text += s->handle_selected ? 'h' : '-';
        text += s->end_selected ? 'e' : '-';
        text += ' ';
    }
    return text;
}
}

TEST(VORN_SHAPE_Selection, MarksWhatLiesInTheRectangleAndLeavesEndsOnSelectedStarts)
{
    // A ramp up to the middle and down again.
    struct Case
    {
        const char* what;
        float x, y, w, h;
        bool handles, additive;
        const char* expected;
    };
    const Case cases[] = {
        { "everything", -0.0001f, -0.0001f, 1.0002f, 1.0002f, true, false, "sh- she " },
        { "without handles", -0.0001f, -0.0001f, 1.0002f, 1.0002f, false, false, "s-- s-e " },
        { "right of the middle, x from its left edge", 0.5f, -0.01f, 0.6f, 1.02f, false, false, "--- s-e " },
        { "the right edge is outside", 0.0f, -0.01f, 0.5f, 1.02f, false, false, "s-- --- " },
        { "levels count upwards: only the top", 0.0f, 0.0f, 1.0f, 0.1f, false, false, "--- s-- " },
        { "an empty rectangle only clears", 0.0f, 0.0f, 0.0f, 1.0f, true, false, "--- --- " },
        { "added to what was there", 0.0f, 0.0f, 0.0f, 1.0f, true, true, "--e --- " },
    };
    VORN_SHAPE shape = shape_of({ { 0.0f, 0.0f, 0.5f, 1.0f }, { 0.5f, 1.0f, 1.0f, 0.0f } });
    for (const Case& c : cases)
    {
        shape.clear_selection();
        shape.segment(0).end_selected = true;   // what an earlier selection left
        shape.Selection_Point_Select(c.x, c.y, c.w, c.h, c.handles, false, c.additive);
        EXPECT_EQ(marks(shape), c.expected) << c.what;
    }
}

TEST(VORN_SHAPE_Selection, EdgeRuleKeepsOnlyTheInnerPointOfAStepAtEitherEndOfTheSelection)
{
    // Low, a step up at 0.25, high, a step down at 0.75, low.
    VORN_SHAPE shape = shape_of({ { 0.0f, 0.2f, 0.25f, 0.2f },
                                  { 0.25f, 0.2f, 0.25f, 0.8f },
                                  { 0.25f, 0.8f, 0.75f, 0.8f },
                                  { 0.75f, 0.8f, 0.75f, 0.2f },
                                  { 0.75f, 0.2f, 1.0f, 0.2f } });
    shape.Selection_Point_Select(0.25f, -0.01f, 0.5f, 1.02f, false, false, false);
    EXPECT_EQ(marks(shape), "--- s-- s-- --- --- ");
    shape.Selection_Point_Select(0.25f, -0.01f, 0.5f, 1.02f, false, true, false);
    EXPECT_EQ(marks(shape), "--- --- s-- --- --- ");   // the step's low start lies outside the block

    shape.Selection_Point_Select(0.25f, -0.01f, 0.5001f, 1.02f, false, true, false);
    EXPECT_EQ(marks(shape), "--- --- s-- s-- --- ");   // the high side of the step down stays
}
