/*
 * Checks the knob tab and the close cross on their own. Each component gets a ParentSpy as its
 * parent, so the command messages it posts can be collected with wait_for. The tests drive it with
 * handleCommandMessage or with mouse events from mouse_event. They then read public fields, child
 * bounds or a snapshot image, checking pixels by alpha or by PixelProbe averages. Two renders are
 * saved as PNG files so they can be looked at.
 */
#include "gui/shape_editor/VORN_KNOB_SHOW.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CLOSE.h"

#include "MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
using Messages = std::vector<int>;
}

TEST(VORN_KNOB_SHOW, CaptionsNameTheEighteenInputs)
{
    // Indexes 0 to 17 have captions; 18 and -1 both fall outside and give an empty string.
    EXPECT_EQ(VORN_KNOB_SHOW::caption(0), "In");
    EXPECT_EQ(VORN_KNOB_SHOW::caption(4), "Morph");
    EXPECT_EQ(VORN_KNOB_SHOW::caption(17), "Mixer");
    EXPECT_EQ(VORN_KNOB_SHOW::caption(18), "");
    EXPECT_EQ(VORN_KNOB_SHOW::caption(-1), "");
}

TEST(VORN_KNOB_SHOW, KnobChangeAndReleaseBecomeTheInputsMessages)
{
    VORN_KNOB_SHOW tab(4);
    ParentSpy parent(tab);
    // The value is written before the change message arrives, and Last_Value is expected to hold
    // 0.7 once the three messages are handled.
    tab.Knob_Data->value = 0.7f;
    tab.handleCommandMessage(VORN_SG_KNOB::kPressed);
    tab.handleCommandMessage(VORN_SG_KNOB::kChanged);
    tab.handleCommandMessage(VORN_SG_KNOB::kReleased);
    // Four events are sent but only three messages are awaited; wait_for returns them in the order
    // they were posted.
    tab.mouseEnter(mouse_event(tab));
    EXPECT_EQ(wait_for(parent, 3), (Messages{ 5125, 5163, 5027 }));
    EXPECT_EQ(tab.Last_Value, 0.7f);
}

TEST(VORN_KNOB_SHOW, A50By100TabOutlinesItsCaptionBandAndPlacesTheKnobLower)
{
    VORN_KNOB_SHOW tab(17);
    ParentSpy parent(tab);
    tab.setBounds(0, 0, 50, 100);
    // The knob is larger than the tab: 82 by 82, starting 16 pixels left of it, so it spills past
    // both sides by 16, and its top is 28 down.
    EXPECT_EQ(tab.Tab_Knob->getBounds(), juce::Rectangle<int>(-16, 28, 82, 82));
    EXPECT_EQ(VORN_KNOB_SHOW::caption_font(50).getHeight(), 15.0f);

    const juce::Image image = snapshot(tab);
    juce::Image on_panel(juce::Image::RGB, 50, 100, true);   // the dark panel it sits on
    {
        juce::Graphics g(on_panel);
        g.fillAll(juce::Colours::black);
        g.drawImageAt(image, 0, 0);
    }
    save_png(on_panel, "knob_show_mixer_50x100");
    auto alpha = [&](int x, int y) { return image.getPixelAt(x, y).getAlpha(); };
    // Alpha is read from the raw snapshot, not the copy on black. Row 15 is opaque at both edges,
    // and at x = 2 the band ends at row 29 with nothing drawn on rows 30 and 31.
    EXPECT_GT(alpha(0, 15), 0);
    EXPECT_GT(alpha(49, 15), 0);
    EXPECT_GT(alpha(2, 29), 0);
    EXPECT_EQ(alpha(2, 30), 0);
    EXPECT_EQ(alpha(2, 31), 0);
}

TEST(VORN_SG_EDITOR_CLOSE, A20By20CrossDrawsTwoDiagonalsLitUnderThePointer)
{
    VORN_SG_EDITOR_CLOSE cross;
    ParentSpy parent(cross);
    cross.setBounds(0, 0, 20, 20);
    juce::Image image = snapshot(cross);
    // The centre and the upper-right corner of a 20 by 20 cross lie on its diagonals and average
    // to grey; (10, 3) and (0, 10) lie off both and stay transparent.
    EXPECT_EQ(PixelProbe::mean_colour(image, { 9, 9, 2, 2 }), juce::Colours::grey);
    EXPECT_EQ(PixelProbe::mean_colour(image, { 16, 2, 2, 2 }), juce::Colours::grey);
    EXPECT_EQ(image.getPixelAt(10, 3).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(0, 10).getAlpha(), 0);
    // Every pixel within 60 of grey must stay inside the 20 pixel width.
    const juce::Rectangle<int> extent = PixelProbe::bounding_box(image, juce::Colours::grey, 60);
    EXPECT_GE(extent.getX(), 0);
    EXPECT_LE(extent.getRight(), 20);

    cross.mouseEnter(mouse_event(cross));
    image = snapshot(cross);
    save_png(image, "sg_editor_close_lit");
    EXPECT_EQ(PixelProbe::mean_colour(image, { 9, 9, 2, 2 }), juce::Colours::white);
    cross.mouseExit(mouse_event(cross));
    // Exit clears the hover flag that entry set.
    EXPECT_FALSE(cross.Close_Hover);
}

TEST(VORN_SG_EDITOR_CLOSE, EnteringThenPressingPostsEnterThenClose)
{
    VORN_SG_EDITOR_CLOSE cross;
    ParentSpy parent(cross);
    cross.setBounds(0, 0, 20, 20);
    cross.mouseEnter(mouse_event(cross));
    cross.mouseDown(mouse_event(cross));
    // Entry posts before the press, so the order is 5030 then 5000.
    EXPECT_EQ(wait_for(parent, 2), (Messages{ 5030, 5000 }));
}

TEST(VORN_SG_EDITOR_CLOSE, ACrossWithoutHeightDrawsNothing)
{
    VORN_SG_EDITOR_CLOSE cross;
    cross.setSize(20, 0);
    juce::Image image(juce::Image::ARGB, 20, 20, true);
    juce::Graphics g(image);
    // paint is called straight onto a 20 by 20 image, so the zero height is the only thing that
    // can leave it empty.
    cross.paint(g);
    EXPECT_EQ(PixelProbe::share_near(image, image.getBounds(), juce::Colours::grey, 60), 0.0f);
}
