/*
 * Checks the front panel's control helpers against small hand-built elements: knob step snapping,
 * how a button grid is cut into cells, and the two-way link between elements and host parameters.
 * Writes go out through Set_Parameter_from_GUI, which finds the element by its list index, then
 * its VORN_HOST_PARAM by the element's host_param_index, then the juce parameter that entry points
 * at. FFX_mirror_host_params carries parameter values back onto the elements. The fixture's
 * GestureLog on the float parameter records the gesture begins and ends these writes produce, one
 * letter per event.
 */
#include "gui/main_view/FFX_Controls.h"

#include "chain/VORN_HOST_PARAM.h"
#include "engine/FFX_Element.h"
#include "support/gui/GestureLog.h"

#include "support/gui/ParameterHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// A processor that owns one float and one choice parameter, as a host sees
// them, and records the gestures the front panel wraps its writes in.
struct TinyProcessor : ParameterHolder
{
    TinyProcessor()
    {
        // Runs 0 to 1 with default 0.5, so the 0-to-1 form the tests read back equals the plain
        // value.
        addParameter(knob = new juce::AudioParameterFloat({ "1", 1 }, "Knob", 0.0f, 1.0f, 0.5f));
        // Four items, so normalised 1.0 selects index 3, the last.
        addParameter(choice = new juce::AudioParameterChoice({ "2", 1 }, "Choice", { "A", "B", "C", "D" }, 0));
    }

    juce::AudioParameterFloat* knob = nullptr;
    juce::AudioParameterChoice* choice = nullptr;
};

// Links element 0 to host entry 0 (the float knob) and element 1 to entry 1 (the four-item
// choice); tests change these links or flags to reach other paths.
struct HostParamsFixture : ::testing::Test
{
    HostParamsFixture()
    {
        float_param.float_param = processor.knob;
        choice_param.is_choice = true;
        choice_param.choice = processor.choice;
        choice_param.item_count = 4;
        float_param.sg_index = 0;
        choice_param.sg_index = 1;
        host_params = { &float_param, &choice_param };
        knob.host_param_index = 0;
        selector.host_param_index = 1;
        elements = { &knob, &selector };
        processor.knob->addListener(&log);
    }
    // The log is destroyed before the processor, so the listener must come off first or the
    // parameter would keep a pointer to a dead log.
    ~HostParamsFixture() override { processor.knob->removeListener(&log); }

    // Returns what Set_Parameter_from_GUI returns, whose meaning
    // TheResultSaysWhetherTheLabelShowsTheValue pins down.
    bool set(int index, int mode, float value) { return Set_Parameter_from_GUI(&elements, &host_params, index, mode, value); }

    TinyProcessor processor;
    VORN_HOST_PARAM float_param, choice_param;
    std::vector<VORN_HOST_PARAM*> host_params;
    FFX_Element knob, selector;
    std::vector<FFX_Element*> elements;
    GestureLog log;
};
}

TEST(FFX_Controls, SteppedKnobsSnapToTheirStepsAndOthersStayContinuous)
{
    struct Case { float entry; float in; float out; };
    // style[48] picks the steps: with 0.05 they are 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25
    // and 0.1 to 0.0, while entries 1.0, 0.02 and 0.0 pass inputs through unchanged.
    const Case cases[] = {
        { 0.05f, 0.3f, 0.25f }, { 0.05f, 0.99f, 1.0f }, { 0.05f, 0.1f, 0.0f }, { 0.05f, 0.5f, 0.5f },
        { 1.0f, 0.3f, 0.3f },   { 0.02f, 0.3f, 0.3f },  { 0.0f, 0.37f, 0.37f },
    };
    for (const Case& c : cases)
    {
        FFX_Element e;
        e.style[48] = c.entry;
        EXPECT_EQ(FFX_quantise(c.in, FFX_step_count(e)), c.out) << c.entry << " " << c.in;
    }
}

TEST_F(HostParamsFixture, ADragIsOneGestureAndTheKnobFollowsOnlyInsideIt)
{
    set(0, FFX_SET, 0.2f);
    // A plain set outside a gesture reaches the parameter at once but leaves the element's values
    // alone.
    EXPECT_FLOAT_EQ(processor.knob->convertTo0to1(processor.knob->get()), 0.2f);
    EXPECT_EQ(knob.value_in, 0.0f);   // outside a gesture the editor's timer brings the value

    set(0, FFX_BEGIN_AND_SET, 0.4f);
    // Beginning a gesture marks the entry with force_update, which, as the mirror test shows,
    // stops FFX_mirror_host_params from overwriting the knob while the drag lasts.
    EXPECT_TRUE(float_param.force_update);
    set(0, FFX_SET, 0.6f);
    EXPECT_FLOAT_EQ(knob.value_in, 0.6f);
    EXPECT_FLOAT_EQ(knob.value_out, 0.6f);
    EXPECT_FLOAT_EQ(knob.value_follow, 0.6f);
    set(0, FFX_END, 0.9f);
    EXPECT_FALSE(float_param.force_update);
    // The 0.9 passed with FFX_END never reaches the element: value_in keeps the last set value,
    // and the flag is cleared.
    EXPECT_FLOAT_EQ(knob.value_in, 0.6f);
    EXPECT_EQ(log.gestures, "be");

    set(0, FFX_BEGIN_SET_END, 1.7f);
    // 1.7 is clamped to the parameter's top, and the single call adds a whole begin-end pair to
    // the log.
    EXPECT_EQ(processor.knob->convertTo0to1(processor.knob->get()), 1.0f);
    EXPECT_EQ(log.gestures, "bebe");
    EXPECT_FALSE(float_param.force_update);
}

TEST_F(HostParamsFixture, AFollowedKnobTakesOnlyItsInputAndAChoiceIsNeverWritten)
{
    // A follower knob takes a set only into value_in; value_out and value_follow stay at their 0
    // defaults.
    float_param.follower = true;
    set(0, FFX_BEGIN_AND_SET, 0.4f);
    EXPECT_FLOAT_EQ(knob.value_in, 0.4f);
    EXPECT_EQ(knob.value_out, 0.0f);
    EXPECT_EQ(knob.value_follow, 0.0f);

    set(1, FFX_BEGIN_AND_SET, 1.0f);
    // Normalised 1.0 on four items selects index 3; unlike the float knob, the selector's value_in
    // stays 0 even inside the gesture.
    EXPECT_EQ(processor.choice->getIndex(), 3);
    EXPECT_TRUE(choice_param.force_update);
    EXPECT_EQ(selector.value_in, 0.0f);
    set(0, FFX_END, 0.0f);
    set(1, FFX_END, 0.0f);
}

TEST_F(HostParamsFixture, TheResultSaysWhetherTheLabelShowsTheValue)
{
    // A label starting with + or * makes the call return true.
    std::strcpy(knob.label, "+Rate");
    EXPECT_TRUE(set(0, FFX_SET, 0.5f));
    std::strcpy(knob.label, "*Rate");
    knob.host_param_index = 7;   // no such parameter: nothing written, result still given
    EXPECT_TRUE(set(0, FFX_SET, 0.1f));
    // The parameter still holds the 0.5 set two calls earlier.
    EXPECT_FLOAT_EQ(processor.knob->convertTo0to1(processor.knob->get()), 0.5f);
    std::strcpy(knob.label, "Rate");
    EXPECT_FALSE(set(0, FFX_SET, 0.5f));
    // An index past the two elements, or a null host list, gives false.
    EXPECT_FALSE(set(2, FFX_SET, 0.5f));
    EXPECT_FALSE(Set_Parameter_from_GUI(&elements, nullptr, 0, FFX_SET, 0.5f));
}

TEST_F(HostParamsFixture, TheMirrorShowsAutomationButNotUnderTheFrontPanelsGesture)
{
    // Writes from the host side, as automation would, without going through the elements.
    processor.choice->setValueNotifyingHost(1.0f);
    processor.knob->setValueNotifyingHost(0.3f);
    FFX_mirror_host_params(elements, host_params);
    EXPECT_EQ(selector.value_in, 1.0f);   // the last choice gives exactly 1
    EXPECT_EQ(selector.value_out, 1.0f);
    EXPECT_EQ(selector.value_follow, 1.0f);
    EXPECT_FLOAT_EQ(knob.value_in, 0.3f);
    // For a float knob the mirror fills only value_in, unlike the choice, whose three values all
    // follow.
    EXPECT_EQ(knob.value_out, 0.0f);

    // With a gesture marked on the entry, the mirror leaves the knob at 0.3 though the parameter
    // now holds 0.8.
    float_param.force_update = true;
    processor.knob->setValueNotifyingHost(0.8f);
    FFX_mirror_host_params(elements, host_params);
    EXPECT_FLOAT_EQ(knob.value_in, 0.3f);
}

TEST(FFX_Controls, AGridIsCutIntoCellsExtraRowFirstThenFromTheBottomUp)
{
    FFX_Element grid;
    grid.x = 0.1f;
    grid.y = 0.2f;
    grid.w = 0.3f;
    grid.h = 0.3f;
    std::strcpy(grid.label, "grid");
    // Arguments 3, 2, 1 give three columns, two rows and one extra cell: 3 x 2 + 1 = 7 cells, each
    // 0.3 / 3 = 0.1 wide and 0.3 / 3 rows = 0.1 tall.
    const auto cells = get_Button_Sub_Element(grid, 3, 2, 1, 0.0f, 0.0f);
    ASSERT_EQ(cells.size(), 7u);
    // Rows sit at y 0.4, 0.3 and 0.2: the lone extra cell comes first, centred at x 0.2 in the y
    // 0.4 row, then each full row left to right in order of falling y.
    const float expected[7][2] = { { 0.2f, 0.4f }, { 0.1f, 0.3f }, { 0.2f, 0.3f }, { 0.3f, 0.3f },
                                   { 0.1f, 0.2f }, { 0.2f, 0.2f }, { 0.3f, 0.2f } };
    for (size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_NEAR(cells[i]->x, expected[i][0], 1e-6f) << i;
        EXPECT_NEAR(cells[i]->y, expected[i][1], 1e-6f) << i;
        EXPECT_FLOAT_EQ(cells[i]->w, 0.1f);   // margins 0: cells touch
        EXPECT_FLOAT_EQ(cells[i]->h, 0.1f);
        EXPECT_STREQ(cells[i]->label, "grid");
        EXPECT_EQ(cells[i]->shape, nullptr);
    }
    // No columns gives no cells at all, even with rows and an extra cell asked for.
    EXPECT_TRUE(get_Button_Sub_Element(grid, 0, 2, 1, 0.0f, 0.0f).empty());

    // Two columns, one row and three extra cells make 5; margin_x 1.0 trims 0.35 of the 0.15
    // column width from each side, leaving 0.045.
    const auto spread = get_Button_Sub_Element(grid, 2, 1, 3, 1.0f, 0.0f);
    ASSERT_EQ(spread.size(), 5u);
    EXPECT_NEAR(spread[1]->x, 0.1f * 1.0f + 0.35f * 0.15f + 0.1f, 1e-6f);
    EXPECT_NEAR(spread[0]->w, 0.15f - 2.0f * 0.35f * 0.15f, 1e-6f);
}

TEST(FFX_Controls, GridGeometryComesFromItsDisplayValuesInTenthsWhenLarge)
{
    FFX_Element grid;
    grid.style[15] = 0.12f;
    grid.style[16] = 0.23f;
    grid.style[17] = 0.34f;
    grid.style[18] = 0.5f;
    grid.style[19] = 0.25f;
    // The expected counts fit truncating each value times 9, with one added for columns and rows:
    // 0.12 gives 1 extra, 0.23 gives 2.07 and so 3 columns, 0.34 gives 4 rows; margins pass
    // through unchanged.
    FFX_ButtonGrid g = FFX_button_grid(grid);
    EXPECT_EQ(g.extra, 1);
    EXPECT_EQ(g.cols, 3);
    EXPECT_EQ(g.rows, 4);
    EXPECT_EQ(g.margin_x, 0.5f);
    EXPECT_EQ(g.margin_y, 0.25f);
    // With style[20] set the same values fit a factor of 90: 0.23 x 90 = 20.7 gives 21 columns.
    grid.style[20] = 1.0f;
    g = FFX_button_grid(grid);
    EXPECT_EQ(g.extra, 10);
    EXPECT_EQ(g.cols, 21);
    EXPECT_EQ(g.rows, 31);
}

// Style values from a crafted document: no count past the largest grid the
// engine lists, none from a value that is no positive number, and the cells
// of the largest grid fit the room the render thread keeps.
TEST(FFX_Controls, GridCountsStayWithinTheLargestGridAndItsCellsInTheRoomKept)
{
    struct Case { float value; int count; };
    // 1.0 fits the factor 9 above; huge and infinite values stop at kFFXMaxGridSteps, while NaN
    // and negatives count 0 and leave a one-by-one grid.
    const Case cases[] = {
        { 1.0f, 9 },
        { 1e30f, kFFXMaxGridSteps },
        { std::numeric_limits<float>::infinity(), kFFXMaxGridSteps },
        { std::nanf(""), 0 },
        { -5.0f, 0 },
    };
    for (const Case& c : cases)
    {
        FFX_Element grid;
        grid.style[15] = grid.style[16] = grid.style[17] = c.value;
        const FFX_ButtonGrid g = FFX_button_grid(grid);
        EXPECT_EQ(g.extra, c.count) << c.value;
        EXPECT_EQ(g.cols, c.count + 1) << c.value;
        EXPECT_EQ(g.rows, c.count + 1) << c.value;
    }

    FFX_Element largest;
    largest.style[15] = largest.style[16] = largest.style[17] = 1e30f;
    std::vector<FFX_Cell> cells;
    // Reserving kMaxButtonCells up front lets the pointer check below show that FFX_button_cells
    // wrote the largest grid without reallocating the vector.
    cells.reserve(kMaxButtonCells);
    const FFX_Cell* room = cells.data();
    FFX_button_cells(largest, FFX_button_grid(largest), cells);
    // The largest grid fills exactly the reserved room.
    EXPECT_EQ(cells.size(), static_cast<size_t>(kMaxButtonCells));
    EXPECT_EQ(cells.data(), room);   // filled in place: nothing allocated
}
