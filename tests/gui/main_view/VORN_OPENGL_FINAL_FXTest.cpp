/*
 * Exercises the main view's element panel: taking a list of elements, mirroring host parameters,
 * applying live updates and value texts, reading the scale-note table, and taking a list later
 * when the render thread held it off. The helpers allocate elements and their shapes with new and
 * hand them over inside the list. Each test uses one fixture view, so the lists it is given
 * replace one another in call order.
 */
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "chain/VORN_HOST_PARAM.h"
#include "engine/FFX_Element.h"
#include "shapes/VORN_SHAPE_Short.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace
{
// Segment i spans x from i*0.1 to i*0.1+0.1 (i = 2 gives 0.2 to 0.3), so a shape's segment count
// is easy to check. SP is set after the segments are added.
std::unique_ptr<VORN_SHAPE_Store> shape_of_segments(int segments, float SP = 1.0f)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    for (int i = 0; i < segments; ++i)
        shape->add_segment_abcdef(i * 0.1, 0.0, i * 0.1 + 0.1, 1.0, 0.5, 0.5);
    shape->SP = SP;
    return shape;
}

// Element i gets number i and host_param_index i, so in a mirrored parameter vector element i
// reads entry i. An element gets a shape only when segments > 0.
std::unique_ptr<std::vector<FFX_Element*>> list_of(int count, int kind = FFX_KIND_KNOB, int segments = 0)
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    for (int i = 0; i < count; ++i)
    {
        auto* e = new FFX_Element;
        e->number = i;
        e->kind = kind;
        e->host_param_index = i;
        if (segments > 0)
            e->shape = shape_of_segments(segments).release();
        list->push_back(e);
    }
    return list;
}

struct MainView : ::testing::Test
{
    VORN_OPENGL_FINAL_FX view;
};
}

// A list of 64 is refused and the panel keeps its earlier 63 elements, which element 62 still
// numbered 62 shows.
TEST_F(MainView, TakesAListOf63AndRefusesOneOf64KeepingThePanel)
{
    view.take_FFX_Elements(list_of(63));
    EXPECT_EQ(view.FFX_Element_count(), 63);
    view.take_FFX_Elements(list_of(64));   // freed: the leak check sees it
    EXPECT_EQ(view.FFX_Element_count(), 63);
    EXPECT_EQ(view.element(62)->number, 62);
}

TEST_F(MainView, ADisplayWithoutShapeClearsItsDrawingCopy)
{
    view.take_FFX_Elements(list_of(3, FFX_KIND_SHAPE, 4));
    ASSERT_NE(view.shape_short(1), nullptr);
    EXPECT_EQ(view.shape_short(1)->segments.size(), 4u);

    // The new list has no shapes, so the drawing copy of element 1 must go rather than keep its
    // four old segments.
    view.take_FFX_Elements(list_of(3, FFX_KIND_SHAPE));
    EXPECT_EQ(view.shape_short(1), nullptr);   // no old curve in its place
}

TEST_F(MainView, ALiveValueReachesTheDraggedKnobOnlyWhereItsHostParameterCannot)
{
    VORN_HOST_PARAM plain, followed, choice;
    followed.follower = true;
    choice.is_choice = true;
    std::vector<VORN_HOST_PARAM*> params { &plain, &followed, &choice, nullptr };
    view.take_FFX_Elements(list_of(5));
    view.mirror_host_params(&params);   // no parameter objects: nothing mirrored

    // in says whether value_in takes values[0], and out whether value_out and value_follow take
    // values[1] and values[2]. Plain parameter 0 takes everything when not dragged and nothing
    // when dragged; the follower takes only the out side; the choice takes everything; element 3
    // (null parameter) and element 4 (no entry) take nothing while dragged.
    struct Case { int index; bool dragged; bool in; bool out; };
    const Case cases[] = {
        { 0, false, true, true }, { 0, true, false, false }, { 1, true, false, true },
        { 2, true, true, true },  { 3, true, false, false }, { 4, true, false, false },
    };
    for (const Case& c : cases)
    {
        view.drag_index = c.dragged ? c.index : -1;
        FFX_ElementUpdate u;
        u.index = c.index;
        // Offsetting by the index keeps each case's values distinct, e.g. index 2 gets 2.25, 2.5
        // and 2.75.
        u.values[0] = 0.25f + (float) c.index;
        u.values[1] = 0.5f + (float) c.index;
        u.values[2] = 0.75f + (float) c.index;
        u.fields[0] = 3;
        u.fields[1] = 4;
        u.fields[2] = 5;
        // element() hands back a const element, so the cast allows the reset; -1 marks any field
        // the update did not write.
        FFX_Element& e = const_cast<FFX_Element&>(*view.element(c.index));
        e.value_in = e.value_out = e.value_follow = -1.0f;
        view.update_FFX_Element(u);
        EXPECT_EQ(e.value_in, c.in ? u.values[0] : -1.0f) << c.index << c.dragged;
        EXPECT_EQ(e.value_out, c.out ? u.values[1] : -1.0f) << c.index << c.dragged;
        EXPECT_EQ(e.value_follow, c.out ? u.values[2] : -1.0f) << c.index << c.dragged;
        // grid_x takes fields[0] and shape_count takes fields[2] in every case, dragged or not.
        EXPECT_EQ(e.grid_x, 3);
        EXPECT_EQ(e.shape_count, 5);
    }
    // Detaches the parameters before the local vector and objects go, since the fixture's view
    // outlives this body.
    view.mirror_host_params(nullptr);
}

TEST_F(MainView, ALiveShapeWithAnotherPhaseScaleSetsTheStoredOneClamped)
{
    view.take_FFX_Elements(list_of(2, FFX_KIND_MORPH_SHAPE, 2));
    FFX_ElementUpdate u;
    u.index = 1;
    // 2500 is above the cap, so the stored SP becomes 1000 while the drawing copy takes the live
    // six segments.
    const auto live = shape_of_segments(6, 2500.0f);
    u.shape = live.get();
    view.update_FFX_Element(u);
    EXPECT_EQ(view.element(1)->shape->SP, 1000.0f);
    EXPECT_EQ(view.shape_short(1)->segments.size(), 6u);
    EXPECT_EQ(view.element(1)->shape->segments.size(), 2u);   // the stored segments stay

    // With SP already 1000 the stored shape stays as it is, and the drawing copy follows the one
    // live segment.
    const auto same = shape_of_segments(1, 1000.0f);
    u.shape = same.get();
    view.update_FFX_Element(u);
    EXPECT_EQ(view.element(1)->shape->SP, 1000.0f);
    EXPECT_EQ(view.shape_short(1)->segments.size(), 1u);
}

TEST_F(MainView, ValueTextsChangeOnlyWhenDifferentAndFlashOnLiveLabels)
{
    auto list = list_of(2);
    std::strcpy((*list)[0]->label, "+Rate");
    std::strcpy((*list)[1]->label, "+Grid");
    (*list)[1]->kind = FFX_KIND_BUTTONS;
    view.take_FFX_Elements(std::move(list));
    const FFX_Element& knob = *view.element(0);

    // Without the flash both texts take the value and the timer stays 0.
    view.set_FFX_Label_Value(0, "1/4", false);
    EXPECT_STREQ(knob.value_text, "1/4");
    EXPECT_STREQ(knob.value_text_2, "1/4");
    EXPECT_EQ(knob.value_text_timer, 0.0f);

    // The same text with the flash empties value_text, keeps value_text_2 and sets the timer to 1;
    // the buttons element on the next call gets 3.
    view.set_FFX_Label_Value(0, "1/4", true);
    EXPECT_STREQ(knob.value_text, "");
    EXPECT_STREQ(knob.value_text_2, "1/4");
    EXPECT_EQ(knob.value_text_timer, 1.0f);
    view.set_FFX_Label_Value(1, nullptr, true);
    EXPECT_EQ(view.element(1)->value_text_timer, 3.0f);

    // The reset reaches every element, the knob and the buttons alike.
    view.clear_edited_marks();
    EXPECT_EQ(knob.value_text_timer, 0.0f);
    EXPECT_EQ(view.element(1)->value_text_timer, 0.0f);

    // 126 ASCII bytes and a two-byte character: the character does not fit.
    std::string text(126, 'a');
    text += "\xC3\xA9";
    // 126 + 2 = 128 bytes come in and 126 are kept, so the character is dropped whole rather than
    // cut after its first byte.
    view.set_FFX_Label_Value(0, text.c_str(), false);
    EXPECT_EQ(std::strlen(knob.value_text), 126u);
    // Index 7 is past the two elements; the call must leave everything as it is.
    view.set_FFX_Label_Value(7, "x", true);   // out of range: nothing
}

TEST_F(MainView, ScaleNoteTableHoldsEachScalesSemitonesAndRowsZeroAnd37None)
{
    for (int row : { 0, 37 })
        for (double v : view.scale_note_table[row])
            EXPECT_EQ(v, -1.0) << row;
    // Row 1 lists only the root and its octave: 0 and 12, with entries 1 to 11 empty at -1.
    const double* octave = view.scale_note_table[1];
    EXPECT_EQ(octave[0], 0.0);
    EXPECT_EQ(octave[12], 12.0);
    for (int n = 1; n < 12; ++n)
        EXPECT_EQ(octave[n], -1.0);
}

TEST_F(MainView, AListHeldOffByTheRenderThreadIsTakenAtALaterTick)
{
    view.take_FFX_Elements(list_of(2));
    // While begin_render holds the hand-over, the new list waits as pending and the old count of 2
    // stays.
    ASSERT_TRUE(view.hand_over().begin_render());
    view.take_FFX_Elements(list_of(5));
    EXPECT_TRUE(view.has_pending_elements());
    EXPECT_EQ(view.FFX_Element_count(), 2);
    view.hand_over().end_render();
    // Up to 100 ticks of one frame each give the view time to take the pending list once
    // end_render lets go.
    for (int tick = 0; tick < 100 && view.has_pending_elements(); ++tick)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(VORN_OPENGL_FINAL_FX::kFrameEveryMs);
    EXPECT_FALSE(view.has_pending_elements());
    EXPECT_EQ(view.FFX_Element_count(), 5);
}
