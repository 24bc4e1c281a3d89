/*
 * Checks how PreviewRow turns engine records into previews inside its draggable array: which slots
 * it accepts, how shapes, speeds and highlights reach a preview, how clearing and close requests
 * empty slots, and how a dragged order or a press becomes slot numbers. Each test builds a fresh
 * PanelWithRow, so no preview or clock state carries over between tests.
 */
#include "gui/library/PreviewRow.h"

#include "support/gui/FakeClock.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace
{
struct PanelWithRow
{
    // Members are initialised in declaration order, so bezier exists before row takes its address.
    // The array is 120 wide, and each preview is two thirds of that, 80 pixels tall, as the bounds
    // check below expects.
    PanelWithRow() : row(&bezier)
    {
        sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>());
        sg.block->SG_COLOR_[1] = 0xff203040;
        // A morph input of 1.0 makes the preview in slot 1 the lit one, which the first test
        // relies on.
        sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 1.0f;
        row.shape_generator = &sg;
        row.rate_visible = true;
        panel.addAndMakeVisible(row.array);
        panel.setSize(120, 400);
        row.array.setBounds(0, 0, 120, 400);
    }

    fast_Bezier bezier;
    SG sg;
    juce::Component panel;
    PreviewRow row;
};
}

TEST(PreviewRow, TheEnginesRecordsFillTheSlotsOfTheRow)
{
    PanelWithRow p;
    PreviewRow& row = p.row;
    EXPECT_FALSE(row.has_preview(0));
    // Slot 1 is added twice and slot kSlots once, but neither extra call adds a preview. The count
    // therefore stays at 2, and get_Current_Size counts previews here rather than pixels.
    row.add_preview(0, 1, 2, 3, 4);
    row.add_preview(1, 1, 2, 3, 4);
    row.add_preview(1, 1, 2, 3, 4);
    row.add_preview(PreviewRowReceiver::kSlots, 1, 2, 3, 4);
    EXPECT_TRUE(row.has_preview(1));
    EXPECT_FALSE(row.has_preview(-1));
    EXPECT_EQ(row.get_Current_Size(), 2);
    EXPECT_EQ(row.preview(1)->getBounds(), juce::Rectangle<int>(0, 80, 120, 80));
    EXPECT_EQ(row.preview(1)->index, 1);
    EXPECT_EQ(row.preview(0)->ID_LV, 2);
    EXPECT_TRUE(row.preview(1)->rate.isVisible());

    VORN_SHAPE_Store ramp;
    ramp.push_segment({ 0, 0, 0.5f, 0.5f, 1, 1 });
    ramp.SP = 3;
    row.Update_Shape_from_engine(1, ramp);
    EXPECT_EQ(row.preview(1)->displayed_shape().segments.size(), 1u);
    EXPECT_EQ(row.preview(1)->rate.speed, 3.0f);
    EXPECT_TRUE(row.preview(1)->is_lit());
    save_png(snapshot(p.panel), "preview_row_two_shapes");

    // The fake clock stands at 5000 ms, so a highlight started now records 5000 as its start, at
    // full level 1.
    FakeClock clock(5000);
    row.start_highlight(0);
    EXPECT_EQ(row.preview(0)->highlight_level, 1.0f);
    EXPECT_EQ(row.preview(0)->highlight_start, 5000u);
}

TEST(PreviewRow, ClearingEmptiesTheRowAndDeletesThePreviews)
{
    PanelWithRow p;
    for (int slot = 0; slot < PreviewRowReceiver::kSlots; ++slot)
        p.row.add_preview(slot, 0, 0, 0, 0);
    EXPECT_EQ(p.row.get_Current_Size(), PreviewRowReceiver::kSlots);
    p.row.clear_previews();
    EXPECT_EQ(p.row.get_Current_Size(), 0);
    EXPECT_FALSE(p.row.has_preview(3));
    EXPECT_EQ(p.row.array.getNumChildComponents(), 1);   // the shadow
    p.row.add_preview(0, 0, 0, 0, 0);
    EXPECT_EQ(p.row.preview(0)->getY(), 0);
}

TEST(PreviewRow, RemovalTakesTheHighestClosedSlotAndKeepsTheLastShape)
{
    PanelWithRow p;
    // With a single preview the close flag stays set and nothing is taken. With three previews,
    // the highest flagged slot, 2, is taken and every flag is cleared, so a second call finds
    // nothing.
    p.row.add_preview(0, 0, 0, 0, 0);
    p.row.preview(0)->close_requested = true;
    EXPECT_EQ(p.row.take_removed_slot(), -1);   // a generator keeps one shape
    EXPECT_TRUE(p.row.preview(0)->close_requested);

    p.row.add_preview(1, 0, 0, 0, 0);
    p.row.add_preview(2, 0, 0, 0, 0);
    p.row.preview(2)->close_requested = true;
    EXPECT_EQ(p.row.take_removed_slot(), 2);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(p.row.preview(slot)->close_requested) << slot;
    EXPECT_EQ(p.row.take_removed_slot(), -1);
}

TEST(PreviewRow, ADraggedOrderBecomesTheRecordsBytesAndAPressItsSlot)
{
    PanelWithRow p;
    for (int slot = 0; slot < 3; ++slot)
        p.row.add_preview(slot, 0, 0, 0, 0);
    int count = -1;
    p.row.array.final_order = { 2, 0, 1 };
    p.row.array.final_order_count = 1;
    // new_order refuses a count of 1, which does not match the three previews, and a count of 4,
    // which runs past the three entries. Only a matching count yields three int32 values in
    // dragged order, in a char[] buffer the caller owns.
    EXPECT_EQ(p.row.new_order(count), nullptr);
    p.row.array.final_order_count = 4;   // more than the order holds
    EXPECT_EQ(p.row.new_order(count), nullptr);
    p.row.array.final_order_count = 3;
    std::unique_ptr<char[]> order(p.row.new_order(count));
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(count, 3);
    int32_t indexes[3] = {};
    std::memcpy(indexes, order.get(), sizeof(indexes));
    EXPECT_EQ(indexes[0], 2);
    EXPECT_EQ(indexes[1], 0);
    EXPECT_EQ(indexes[2], 1);

    // A selected index of -1, or one past the last of the three previews such as 3, gives no
    // pressed slot; 0 and 2 map to themselves.
    for (const auto& [selected, pressed] : { std::pair { -1, -1 }, { 0, 0 }, { 2, 2 }, { 3, -1 } })
    {
        p.row.array.selected_index = selected;
        EXPECT_EQ(p.row.pressed_slot(), pressed) << selected;
    }
}
