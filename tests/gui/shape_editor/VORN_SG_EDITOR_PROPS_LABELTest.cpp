/*
 * Tests for the shape editor's caption label. ShownLabel stops the label's own timer and parents
 * it in a component. Each tick_after then advances a FakeClock and calls timerCallback by hand, so
 * opacity can be checked at exact elapsed times. set_caption resets the opacity Label_Alpha to 4,
 * and each tick lowers it by 3 per elapsed second: a one-second hold down to 1, then a
 * third-second fade to 0. Painting is checked by rendering the label into an image and reading
 * pixels.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS_LABEL.h"

#include "support/gui/FakeClock.h"
#include "support/gui/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
using Label = VORN_SG_EDITOR_PROPS_LABEL;

// A shown label with its timer stopped: tests tick it by hand.
struct ShownLabel
{
    ShownLabel()
    {
        // The timer is stopped before the label is shown, so real time never moves the opacity and
        // only tick_after does.
        label.stopTimer();
        parent.addAndMakeVisible(label);
    }

    void tick_after(uint32_t ms)
    {
        // The clock moves first so the callback that follows sees exactly ms more elapsed time.
        clock.advance(ms);
        label.timerCallback();
    }

    FakeClock clock;
    juce::Component parent;
    Label label;
};

// The label painted at w x h.
juce::Image painted(Label& label, int w, int h)
{
    label.setSize(w, h);
    // A cleared ARGB image starts fully transparent, so any pixel the label leaves alone reads as
    // transparent black.
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    label.paint(g);
    return image;
}
}

TEST(VORN_SG_EDITOR_PROPS_LABEL, ANewCaptionHoldsForOneSecondThenFadesOverAThird)
{
    ShownLabel shown;
    // With no caption yet, the label starts fully faded.
    EXPECT_EQ(shown.label.Label_Alpha, 0.0f);
    shown.label.set_caption("Rate : 1.00");
    EXPECT_EQ(shown.label.Label_Text, "Rate : 1.00");
    EXPECT_EQ(shown.label.Label_Alpha, 4.0f);
    // At 3 per second, 1000 ms takes the opacity from 4 down to 1, the end of the hold.
    shown.tick_after(1000);
    EXPECT_FLOAT_EQ(shown.label.Label_Alpha, 1.0f);
    // From 1 the fade needs about 333 ms: still above 0 after 330 ms, at or below 0 after 360 ms.
    shown.tick_after(330);
    EXPECT_GT(shown.label.Label_Alpha, 0.0f);
    shown.tick_after(30);
    const float faded = shown.label.Label_Alpha;
    EXPECT_LE(faded, 0.0f);
    shown.tick_after(30);
    // Once faded, further ticks leave the value exactly as it was.
    EXPECT_EQ(shown.label.Label_Alpha, faded);
}

TEST(VORN_SG_EDITOR_PROPS_LABEL, AHiddenOrDisabledLabelKeepsItsCaptionAndFadesWithoutAJumpWhenShown)
{
    // Both routes to an unseen label are tried: the label hidden itself, or its parent disabled.
    for (const bool disable_parent : { false, true })
    {
        SCOPED_TRACE(disable_parent);
        ShownLabel shown;
        if (disable_parent)
            shown.parent.setEnabled(false);
        else
            shown.label.setVisible(false);
        shown.label.set_caption("Morph : 0.50");
        // Five seconds of ticks while unseen leave the opacity at 4, so the caption is still fully
        // held when it appears.
        shown.tick_after(5000);
        EXPECT_EQ(shown.label.Label_Alpha, 4.0f);
        shown.parent.setEnabled(true);
        shown.label.setVisible(true);
        shown.tick_after(30);
        // The first tick after showing counts only its own 30 ms: 4 − 3 × 0.03 = 3.91, not 4 minus
        // the hidden 5 seconds.
        EXPECT_FLOAT_EQ(shown.label.Label_Alpha, 4.0f - 0.09f);
    }
}

TEST(VORN_SG_EDITOR_PROPS_LABEL, AnEmptyCaptionStillResetsTheOpacityAndLatin1BytesAreKept)
{
    ShownLabel shown;
    // A single byte above 0x7F is taken as a Latin-1 character, so it equals the same character
    // built from its two-byte UTF-8 form.
    shown.label.set_caption("Gain \xB5");
    EXPECT_EQ(shown.label.Label_Text, juce::String(juce::CharPointer_UTF8("Gain \xC2\xB5")));
    shown.tick_after(2000);
    // Two seconds after the first caption the label has faded; an empty caption still brings the
    // opacity back to 4.
    shown.label.set_caption("");
    EXPECT_EQ(shown.label.Label_Text, "");
    EXPECT_EQ(shown.label.Label_Alpha, 4.0f);
}

TEST(VORN_SG_EDITOR_PROPS_LABEL, PaintsARedGroundInsideBlackOutlinesWithHatchLinesOnlyAboveSixPixels)
{
    Label label;
    const juce::Image tall = painted(label, 40, 20);
    // Outer outline black; inside, the hatch makes even columns redder than odd ones.
    EXPECT_EQ(tall.getPixelAt(0, 10), juce::Colours::black);
    EXPECT_EQ(tall.getPixelAt(20, 0), juce::Colours::black);
    const juce::Colour even = tall.getPixelAt(10, 10);
    const juce::Colour odd = tall.getPixelAt(11, 10);
    // An odd column inside shows only the base ground: pure red with alpha 0x26; the even column
    // beside it carries a hatch line on top.
    EXPECT_EQ(odd.getAlpha(), 0x26);
    EXPECT_GT(even.getAlpha(), odd.getAlpha());
    EXPECT_EQ(odd.getRed(), 255);
    EXPECT_EQ(odd.getGreen(), 0);

    // At 6 px high each even column equals its odd neighbour, so no hatch is drawn at that height.
    const juce::Image flat = painted(label, 40, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 4; x < 36; x += 2)
            EXPECT_EQ(flat.getPixelAt(x, y), flat.getPixelAt(x + 1, y)) << x << "," << y;

    // With zero width the label draws nothing: every pixel stays exactly transparent black, with a
    // tolerance of 0.
    label.setSize(0, 20);
    juce::Image nothing(juce::Image::ARGB, 40, 20, true);
    juce::Graphics g(nothing);
    label.paint(g);
    EXPECT_EQ(PixelProbe::share_near(nothing, nothing.getBounds(), juce::Colours::transparentBlack, 0), 1.0f);
}
