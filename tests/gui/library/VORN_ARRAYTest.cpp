/*
 * Drives VORN_ARRAY, a row of child components laid end to end that can be reordered by dragging,
 * with a lift animation, a shadow and messages posted to its parent and items. The Row fixture
 * gives each item a distinct colour and a tag equal to its first position. It calls the mouse
 * handlers and timerCallback directly, and steps a FakeClock so the animation can be timed to the
 * millisecond. Messages are read only after pumping the message loop, because they arrive
 * asynchronously at the ParentSpy.
 */
#include "gui/library/VORN_ARRAY.h"

#include "MessagePump.h"
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER.h"
#include "support/gui/FakeClock.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace
{
using Messages = std::vector<int>;

// Records every command message id it receives, so tests can see what the array sent to each item,
// and paints one flat colour so snapshots show the order.
struct RecordingItem : juce::Component
{
    void handleCommandMessage(int message) override { messages.push_back(message); }
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
    std::vector<int> messages;
    juce::Colour colour = juce::Colours::darkgrey;
};

// The event's down position and current position are separate, so the distance the array measures
// for a drag is now minus down.
juce::MouseEvent event_at(juce::Component& component, juce::Point<float> down, juce::Point<float> now,
                          juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
{
    const juce::Time time = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), now, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                            time, down, time, 1, false);
}

// A vertical row 300 wide on a parent that records its messages.
struct Row
{
    // clock is declared before row, and row before parent, so each exists before the next one uses
    // it. The parent is 40 pixels taller than the row.
    explicit Row(int count) : parent(row)
    {
        parent.setSize(400, 200 * count + 100);
        row.setBounds(0, 0, 300, 200 * count + 60);   // room for the shadow under the last item
        for (int i = 0; i < count; ++i)
        {
            items.push_back(std::make_unique<RecordingItem>());
            items.back()->colour = juce::Colour::fromHSV((float) i / (float) count, 0.6f, 0.6f, 1.0f);
            row.COMP_ADD(items.back().get(), 1.0f, i);
        }
    }

    void press(juce::Point<float> at) { row.mouseDown(event_at(row, at, at)); }
    void drag(juce::Point<float> from, juce::Point<float> to) { row.mouseDrag(event_at(row, from, to)); }
    void release(juce::Point<float> at) { row.mouseUp(event_at(row, at, at)); }
    // Runs the row's animation in 5 ms steps.
    void run(int ms)
    {
        // Each step covers 5 ms, and a duration that is not a multiple of 5 rounds up: run(345)
        // makes 69 steps, exactly 345 ms.
        for (int t = 0; t < ms; t += 5)
        {
            clock.advance(5);
            row.timerCallback();
        }
    }
    // Steps until the finished reorder is reported; its time in ms, or -1.
    int ms_until_reported(int limit_ms)
    {
        // reorder_done stays true after a release until the row reports the reorder. The result is
        // therefore the first 5 ms step, up to the limit, at which it has cleared.
        for (int t = 5; t <= limit_ms; t += 5)
        {
            run(5);
            if (! row.reorder_done)
                return t;
        }
        return -1;
    }
    std::vector<int> tags() const
    {
        std::vector<int> result;
        for (const auto& item : row.items)
            result.push_back(item.tag);
        return result;
    }
    std::vector<int> messages()
    {
        // Waits 30 ms so that messages posted by the row reach the spy before they are read.
        pump_for(30);
        return parent.messages;
    }

    FakeClock clock;
    VORN_ARRAY row;
    ParentSpy parent;
    std::vector<std::unique_ptr<RecordingItem>> items;
};

juce::Rectangle<int> rect(int x, int y, int w, int h) { return { x, y, w, h }; }
}

// Items are two thirds of the cross size long: 300 wide gives 200-pixel items and a 600-pixel
// total. At 150 wide the items are 100 long, so the third sits at y 200. A horizontal row 60 tall
// gives 40-wide items, so the second starts at x 40 and the total is 80.
TEST(VORN_ARRAY, ItemsLieEndToEndTwoThirdsOfTheWidthLong)
{
    Row r(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.items[(size_t) i]->getBounds(), rect(0, 200 * i, 300, 200)) << i;
    EXPECT_EQ(r.row.get_Current_Size(), 600);

    r.row.setSize(150, 600);
    EXPECT_EQ(r.items[2]->getBounds(), rect(0, 200, 150, 100));

    VORN_ARRAY across(0, 0, 1, 1, 1, 0, false);
    across.setSize(600, 60);
    RecordingItem a, b;
    across.COMP_ADD(&a, 1, 0);
    across.COMP_ADD(&b, 1, 1);
    EXPECT_EQ(b.getBounds(), rect(40, 0, 40, 60));
    EXPECT_EQ(across.get_Current_Size(), 80);
}

// A fifth of the 200-pixel item is 40, so a 40-pixel move starts nothing and a 41-pixel move lifts
// item 0.
TEST(VORN_ARRAY, ADragStartsOnlyPastAFifthOfTheItemsHeight)
{
    Row r(3);
    r.press({ 150, 100 });
    r.drag({ 150, 100 }, { 150, 140 });
    EXPECT_EQ(r.row.drag_index, -1);
    r.drag({ 150, 100 }, { 150, 141 });
    EXPECT_EQ(r.row.drag_index, 0);
    EXPECT_TRUE(r.row.items[0].lifted);
}

// run(345) stays short of 350 ms, and the next 10 ms pass it, so the item under y 300 (item 1)
// starts dragging in its own slot.
TEST(VORN_ARRAY, HoldingStillStartsADragAfterThirtyFiveHundredths)
{
    Row r(3);
    r.press({ 150, 300 });
    r.run(345);
    EXPECT_EQ(r.row.drag_index, -1);
    r.run(10);
    EXPECT_EQ(r.row.drag_index, 1);
    EXPECT_EQ(r.row.target_slot, 1);
}

// The lifted item sits at its target slot, not at the pointer. Slot 2 at y 400 grows 15 pixels on
// each side and 10 at top and bottom, giving (-15, 390, 330, 220). The shadow starts at the lifted
// item's bottom edge, 610, and is 17 tall in the last slot. After release, the tags and
// final_order both read 1, 2, 0. The reorder is reported 55 to 65 ms later, exactly once, with the
// pressed message first.
TEST(VORN_ARRAY, TheFirstItemDraggedBelowTheThirdEndsLastAndTheReorderIsReportedOnceSettled)
{
    Row r(3);
    r.press({ 150, 100 });
    r.drag({ 150, 100 }, { 150, 450 });
    EXPECT_EQ(r.row.target_slot, 2);
    r.run(300);
    EXPECT_EQ(r.row.items[1].current.getY(), 0);
    EXPECT_EQ(r.row.items[2].current.getY(), 200);
    // Lifted by 5 % on each side, over a shadow of the last slot.
    EXPECT_EQ(r.items[0]->getBounds(), rect(-15, 390, 330, 220));
    EXPECT_TRUE(r.row.shadow.isVisible());
    EXPECT_EQ(r.row.shadow.getBounds(), rect(0, 610, 300, 17));
    save_png(snapshot(r.parent), "array_item_lifted_to_last_slot");

    r.release({ 150, 450 });
    EXPECT_EQ(r.tags(), (std::vector<int>{ 1, 2, 0 }));
    EXPECT_EQ(r.row.final_order, (std::vector<int>{ 1, 2, 0 }));
    EXPECT_EQ(r.row.final_order_count, 3);
    const int reported_after = r.ms_until_reported(500);
    EXPECT_GE(reported_after, 55);
    EXPECT_LE(reported_after, 65);
    r.run(100);
    const Messages messages = r.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), VORN_ARRAY::kReordered), 1);
    EXPECT_GT(std::count(messages.begin(), messages.end(), VORN_ARRAY::kAnimating), 0);
    EXPECT_EQ(messages.front(), VORN_ARRAY::kPressed);
    EXPECT_EQ(r.items[0]->getBounds(), rect(0, 400, 300, 200));
    EXPECT_FALSE(r.row.shadow.isVisible());
}

// For target slot 1 the lifted box is slot 200 grown the same way, and the shadow starts at its
// bottom, 410, with the full 32-pixel height.
TEST(VORN_ARRAY, ALiftedItemOutsideTheLastSlotCastsAThirtyTwoPixelShadow)
{
    Row r(3);
    r.press({ 150, 100 });
    r.drag({ 150, 100 }, { 150, 250 });
    EXPECT_EQ(r.row.target_slot, 1);
    r.run(300);
    EXPECT_EQ(r.items[0]->getBounds(), rect(-15, 190, 330, 220));
    EXPECT_EQ(r.row.shadow.getBounds(), rect(0, 410, 300, 32));
}

// The pointer at 8050 is still inside the 8060-tall row but below slot 39. Item 0 therefore ends
// at y 7800, and the tags read 1 to 39 followed by 0.
TEST(VORN_ARRAY, AFortyItemRowReordersCleanly)
{
    Row r(40);
    r.press({ 150, 100 });
    r.drag({ 150, 100 }, { 150, 200 * 40 + 50 });
    EXPECT_EQ(r.row.target_slot, 39);
    r.run(300);
    r.release({ 150, 200 * 40 + 50 });
    r.run(200);
    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end() - 1, 1);
    expected.back() = 0;
    EXPECT_EQ(r.tags(), expected);
    EXPECT_EQ(r.row.final_order_count, 40);
    EXPECT_EQ(r.items[0]->getY(), 200 * 39);
}

// A press at y 250 selects item 1, while a right press at 650, past the three 200-pixel items,
// selects nothing. After mouseExit, item 2 keeps its single message while item 0 receives a second
// 5200.
TEST(VORN_ARRAY, PressesDoubleClicksAndHoverReachParentAndItems)
{
    Row r(3);
    r.press({ 150, 250 });
    EXPECT_EQ(r.row.selected_index, 1);
    r.release({ 150, 250 });
    r.row.mouseDown(event_at(r.row, { 150, 650 }, { 150, 650 }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ(r.row.selected_index, -1);
    r.release({ 150, 650 });
    r.row.mouseDoubleClick(event_at(r.row, { 150, 50 }, { 150, 50 }));
    r.row.mouseDoubleClick(event_at(r.row, { 150, 650 }, { 150, 650 }));
    r.row.mouseEnter(event_at(r.row, { 150, 450 }, { 150, 450 }));
    EXPECT_EQ(r.messages(), (Messages{ 5188, 5189, 5190, 5029 }));
    EXPECT_EQ(r.items[2]->messages, Messages{ 5199 });
    EXPECT_EQ(r.items[0]->messages, Messages{ 5200 });

    r.row.mouseExit(event_at(r.row, { 150, 450 }, { 150, 450 }));
    pump_for(30);
    EXPECT_EQ(r.items[2]->messages, Messages{ 5199 });
    EXPECT_EQ(r.items[0]->messages, (Messages{ 5200, 5200 }));
}

// Row(2) is resized to 600 tall, so y 250 lies over item 1 and y 500 lies past both items, where
// plus_wanted is set. A preview holding more than one shape hides the row's items while it is
// dragged over the row and shows them again when it leaves. The numbers the previews were given
// reach the parent in order.
TEST(VORN_ARRAY, LibraryShapesDropOnItemsOrOnTheRowsEnd)
{
    fast_Bezier bezier;
    SG library_sg;
    VORN_SHAPE_PREVIEW_CONTAINER single(&library_sg, 0, 0, 0, 0, 0, &bezier);
    single.drop_number = 20003;
    single.double_click_number = 30003;
    VORN_SHAPE_PREVIEW_CONTAINER multi(&library_sg, 0, 0, 0, 0, 0, &bezier);
    multi.drop_number = 50001;
    multi.add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>());

    Row r(2);
    r.row.setSize(300, 600);
    auto details = [](juce::Component& source, int y) {
        return juce::DragAndDropTarget::SourceDetails("shape", &source, { 150, y });
    };
    r.row.itemDragMove(details(single, 250));
    EXPECT_EQ(r.row.selected_index, 1);
    EXPECT_FALSE(r.row.plus_wanted);
    r.row.itemDragMove(details(single, 500));
    EXPECT_TRUE(r.row.plus_wanted);
    r.row.itemDropped(details(single, 250));
    r.row.itemDropped(details(single, 500));

    r.row.itemDragEnter(details(multi, 100));
    r.row.itemDragMove(details(multi, 100));
    EXPECT_TRUE(r.row.items_hidden);
    EXPECT_FALSE(r.items[0]->isVisible());
    r.row.itemDropped(details(multi, 100));
    r.row.itemDragExit(details(multi, 100));
    EXPECT_TRUE(r.items[0]->isVisible());
    EXPECT_EQ(r.messages(), (Messages{ 5188, 20003, 30003, 50001 }));
}
