/*
 * Tests VORN_SHAPE_PREVIEW_CONTAINER_RATE, a speed field made of previous and next arrows around
 * an editable label. It reads typed text as a number within 1 to 1000, colours itself by speed and
 * editing state, and posts 5196 to its parent for each entered or stepped value. FieldOnParent
 * puts a fresh field under a ParentSpy. Messages are read only after pumping, because they arrive
 * asynchronously.
 */
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER_RATE.h"

#include "MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
using Messages = std::vector<int>;

struct FieldOnParent
{
    // The field is declared before the spy that takes it, so it is constructed first.
    FieldOnParent() : parent(field)
    {
        parent.setSize(300, 100);
        field.setBounds(0, 0, 150, 30);
    }

    std::vector<int> messages(size_t expected)
    {
        // Waits up to a second for the expected count, then 20 ms more. With an expected count of
        // 0 it simply pumps, so an unwanted message would still appear.
        pump_until([&] { return parent.messages.size() >= expected; }, 1000);
        pump_for(20);
        return parent.messages;
    }

    // Types `text` into the label as its editor would leave it.
    void enter(const juce::String& text) { field.label.setText(text, juce::sendNotificationSync); }

    VORN_SHAPE_PREVIEW_CONTAINER_RATE field;
    ParentSpy parent;
};
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER_RATE, TypedTextIsReadAsANumberWithinOneToAThousand)
{
    struct Case
    {
        const char* typed;
        float speed;
        const char* shown;
    };
    // The leading number is read: "7x" gives 7, and text with no number gives 1. Values below 1
    // become 1 and values above 1000 become 1000, and 12.345678 is shown as 12.3457. Every case
    // posts exactly one 5196, even when the value is clamped.
    const Case cases[] = {
        { "0", 1, "1" }, { "letters", 1, "1" }, { "", 1, "1" }, { "-5", 1, "1" },
        { "2500", 1000, "1000" }, { "2.5", 2.5f, "2.5" }, { "7x", 7, "7" }, { "12.345678", 12.3457f, "12.3457" },
    };
    for (const Case& c : cases)
    {
        FieldOnParent f;
        // Starting at 3 without notification keeps that setup out of the message count.
        f.field.set_CURRENT_SHAPE_SPEED(3, false);
        f.enter(c.typed);
        EXPECT_NEAR(f.field.speed, c.speed, 1e-4f) << c.typed;
        EXPECT_EQ(f.field.label.getText(), c.shown) << c.typed;
        EXPECT_EQ(f.messages(1), Messages{ 5196 }) << c.typed;
    }
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER_RATE, ArrowsStepByOneAndReportEvenAtTheLimits)
{
    FieldOnParent f;
    // At 1, previous stays at 1 but still posts. Likewise, at 1000 next stays at 1000 and still
    // posts, making the fourth message.
    press(f.field.previous);
    EXPECT_EQ(f.messages(1), Messages{ 5196 });
    EXPECT_EQ(f.field.speed, 1.0f);

    press(f.field.next);
    press(f.field.next);
    EXPECT_EQ(f.messages(3), (Messages{ 5196, 5196, 5196 }));
    EXPECT_EQ(f.field.speed, 3.0f);

    f.field.set_CURRENT_SHAPE_SPEED(1000, false);
    press(f.field.next);
    EXPECT_EQ(f.messages(4).size(), 4u);
    EXPECT_EQ(f.field.speed, 1000.0f);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER_RATE, TheSpeedStandsOnYellowAboveOneAndIsInvisibleAtOne)
{
    FieldOnParent f;
    auto background = [&] { return f.field.label.findColour(juce::Label::backgroundColourId); };
    auto text = [&] { return f.field.label.findColour(juce::Label::textColourId); };
    // At speed 1 both background and text are fully transparent, while the label itself stays
    // visible.
    EXPECT_EQ(background(), juce::Colour(0x00000000));
    EXPECT_EQ(text(), juce::Colour(0x00000000));
    EXPECT_TRUE(f.field.label.isVisible());
    save_png(snapshot(f.parent), "rate_field_at_1");

    f.field.set_CURRENT_SHAPE_SPEED(7, false);
    // Above 1, the text is black on yellow at alpha 0xbf, and setting the value without
    // notification posts nothing.
    EXPECT_EQ(background(), juce::Colour(0xbfffff00));
    EXPECT_EQ(text(), juce::Colours::black);
    EXPECT_EQ(f.field.label.findColour(juce::TextEditor::highlightColourId), juce::Colour(0xff0000ff));
    save_png(snapshot(f.parent), "rate_field_at_7");
    EXPECT_EQ(f.messages(0), Messages{});
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER_RATE, TheXStandsOnlyBesideWholeSpeedsFromTwoToNinetyNine)
{
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER_RATE::x_offset(7, 30), 9);    // 33 %
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER_RATE::x_offset(42, 30), 7);   // 26 %
    // The offset is truncated: 0.33 × 30 = 9.9 gives 9, and 0.26 × 30 = 7.8 gives 7. Speeds that
    // are not whole, or that lie outside 2 to 99, give -1.
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER_RATE::x_offset(99, 100), 26);
    for (float speed : { 1.0f, 2.5f, 100.0f, 1000.0f })
        EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER_RATE::x_offset(speed, 30), -1) << speed;
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER_RATE, EditingSwitchesToWhiteOnBlackAndAnUnchangedEditPostsNothing)
{
    FieldOnParent f;
    // The label's editor takes the keyboard focus, which needs a window.
    f.parent.addToDesktop(0);
    f.parent.setVisible(true);
    f.field.set_CURRENT_SHAPE_SPEED(4, false);
    f.field.label.showEditor();
    ASSERT_TRUE(f.field.label.isBeingEdited());
    // Colours switch only at a timer tick. The editor text becomes white while editing and stays
    // white afterwards, and closing the editor with the value unchanged posts nothing.
    f.field.timerCallback();
    EXPECT_TRUE(f.field.editing_colours);
    EXPECT_EQ(f.field.label.findColour(juce::TextEditor::textColourId), juce::Colours::white);

    f.field.label.hideEditor(false);
    f.field.timerCallback();
    EXPECT_FALSE(f.field.editing_colours);
    EXPECT_EQ(f.field.label.findColour(juce::TextEditor::textColourId), juce::Colours::white);
    EXPECT_EQ(f.messages(0), Messages{});
    f.parent.removeFromDesktop();
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER_RATE, LayoutSplitsArrowsAndLabel)
{
    FieldOnParent f;
    f.field.setBounds(0, 0, 300, 50);
    // At 300 × 50 each arrow is 56 wide, and the label spans 56 to 235, leaving a 9-pixel gap
    // before the next arrow at 244. The label font height is round(0.93 × 50) = 47.
    EXPECT_EQ(f.field.previous.getBounds(), juce::Rectangle<int>(0, 0, 56, 50));
    EXPECT_EQ(f.field.label.getBounds(), juce::Rectangle<int>(56, 0, 179, 50));
    EXPECT_EQ(f.field.next.getBounds(), juce::Rectangle<int>(244, 0, 56, 50));
    EXPECT_EQ(f.field.label.getFont().getHeight(), (float) juce::roundToInt(0.93f * 50));
}
