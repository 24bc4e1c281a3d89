#include "gui/main_view/FFX_Interaction.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/FFX_Controls.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Moves a knob by a run of pointer positions measured from one press, as
// the view does: each move starts from the reference the last one left.
float drag_through(float start, std::initializer_list<int> dys, float s)
{
    float value = start;
    for (int dy : dys)
    {
        const FFX_DragResult r = FFX_drag(start, dy, s);
        start = r.start;
        value = r.value;
    }
    return value;
}
}

TEST(FFX_Interaction, DragTableMovesKnobsAndTurnsBackAtOnceAtALimit)
{
    const float continuous = FFX_drag_sensitivity(false, -1);
    EXPECT_FLOAT_EQ(continuous, 0.0058f);
    EXPECT_FLOAT_EQ(FFX_drag_sensitivity(true, -1), 0.0001f);
    EXPECT_FLOAT_EQ(FFX_drag_sensitivity(true, 5), 0.0001f);
    EXPECT_NEAR(FFX_drag_sensitivity(false, 5), 0.0174f, 1e-6f);
    EXPECT_FLOAT_EQ(FFX_drag_sensitivity(false, 2), continuous);   // two choices move as a continuous knob

    EXPECT_NEAR(drag_through(0.2f, { -100 }, continuous), 0.78f, 1e-5f);
    // On past the top, then 10 px back down: the value turns at once.
    EXPECT_EQ(drag_through(0.2f, { -100, -200 }, continuous), 1.0f);
    EXPECT_NEAR(drag_through(0.2f, { -100, -200, -190 }, continuous), 1.0f - 0.058f, 1e-5f);
    EXPECT_NEAR(drag_through(0.1f, { 100, 90 }, continuous), 0.058f, 1e-5f);
}

TEST(FFX_Interaction, AFiveStepKnobFirstMovesAfterAboutSevenPixels)
{
    // The view hands every value to the host parameter, which snaps it to
    // the nearest of the 5 steps: the first change comes halfway to a step.
    const float s = FFX_drag_sensitivity(false, 5);
    int first_change = 0;
    for (int px = 1; px < 20 && first_change == 0; ++px)
        if (FFX_quantise(FFX_drag(0.0f, -px, s).value, 5) > 0.0f)
            first_change = px;
    EXPECT_EQ(first_change, 8);   // 7.2 px rounds up to the next whole pixel
}

TEST(FFX_Interaction, NoteKnobDoubleClickMovesAnOctaveTowardTheClickedHalf)
{
    struct Case { float value; bool up; float expected; };
    const Case cases[] = {
        { 60.0f / 127.0f, true, 72.0f * (1.0f / 127.0f) },
        { 120.0f / 127.0f, true, 1.0f },
        { 5.0f / 127.0f, false, 0.0f },
        { 1.0f, false, 115.0f * (1.0f / 127.0f) },
        { 0.0f, true, 12.0f * (1.0f / 127.0f) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FFX_note_octave(c.value, c.up), c.expected) << c.value << c.up;

    EXPECT_TRUE(FFX_is_note_knob("Center NOTE:Note:: help"));
    EXPECT_FALSE(FFX_is_note_knob("Rate:Note"));   // only the name before the first ":" counts
}

TEST(FFX_Interaction, OnlyAQuietFineClickOnTheMorphKnobAsksForTheMenu)
{
    const juce::Point<float> down(40.0f, 40.0f);
    EXPECT_TRUE(FFX_asks_morph_menu(true, down, down, "Morph:morphmenusrc1"));
    EXPECT_TRUE(FFX_asks_morph_menu(true, down, { 40.4f, 40.2f }, "Morph:MORPHMENUSRC1"));
    EXPECT_FALSE(FFX_asks_morph_menu(true, down, { 41.0f, 40.0f }, "Morph:MORPHMENUSRC1"));   // 1 px moved
    EXPECT_FALSE(FFX_asks_morph_menu(false, down, down, "Morph:MORPHMENUSRC1"));
    EXPECT_FALSE(FFX_asks_morph_menu(true, down, down, "Morph"));
}

TEST(FFX_Interaction, AnInsertedMorphGoesAfterTheNearestShapeAndTheKnobShowsIt)
{
    struct Case { int count; float position; int index; float knob; };
    const Case cases[] = {
        { 4, 0.4f, 1, 0.5f }, { 2, 0.0f, 0, 0.5f }, { 2, 1.0f, 0, 0.5f }, { 1, 0.7f, 0, 1.0f },
        { 4, 1.0f, 2, 0.75f }, { 4, 0.0f, 0, 0.25f }, { 10, 0.99f, 8, 0.9f },
    };
    for (const Case& c : cases)
    {
        const FFX_MorphInsert insert = FFX_morph_insert(c.count, c.position);
        EXPECT_EQ(insert.index, c.index) << c.count << " " << c.position;
        EXPECT_FLOAT_EQ(insert.knob, c.knob) << c.count << " " << c.position;
    }
}

TEST(FFX_Interaction, HitAreasAreRectanglesDiscsAndCellsInListOrder)
{
    FFX_Element display, knob, grid, panel;
    display.kind = FFX_KIND_SHAPE;
    display.x = 0.0f, display.y = 0.0f, display.w = 0.1f, display.h = 0.5f;
    knob.kind = FFX_KIND_KNOB;
    knob.x = 0.25f, knob.y = 0.0f, knob.w = 0.1f, knob.h = 1.0f;  // centre (30, 25), radius 3 px
    grid.kind = FFX_KIND_BUTTONS;
    grid.x = 0.5f, grid.y = 0.0f, grid.w = 0.2f, grid.h = 1.0f;
    grid.style[16] = 1.0f / 9.0f;                                 // two columns, full margins
    grid.style[18] = 1.0f;
    grid.style[19] = 1.0f;
    panel.kind = FFX_KIND_BACK;
    panel.w = panel.h = 1.0f;
    const std::vector<FFX_Element*> list { &panel, &display, &knob, &grid };
    const float W = 100.0f, H = 50.0f;

    struct Case { juce::Point<int> at; int hit; };
    const Case cases[] = {
        { { 0, 0 }, 1 },   { { 9, 24 }, 1 },   { { 10, 24 }, -1 },   // right edge outside
        { { 30, 25 }, 2 }, { { 32, 25 }, 2 },  { { 34, 25 }, -1 },
        { { 52, 25 }, -1 },                                          // in the grid's margin
        { { 55, 25 }, 3 }, { { 65, 25 }, 3 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FFX_find_hit(list, W, H, c.at), c.hit) << c.at.toString();
    EXPECT_EQ(FFX_hit_cell(grid, W, H, { 65, 25 }), 1);

    display.kind = FFX_KIND_SHAPE_NONE;   // a morph display without shape never reacts
    EXPECT_EQ(FFX_find_hit(list, W, H, { 5, 5 }), -1);
}
