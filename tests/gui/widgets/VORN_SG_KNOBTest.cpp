/*
 * Tests for VORN_SG_KNOB, a rotary knob that edits an SG_KNOB_Data it points to and posts messages
 * to its parent. KnobOnParent links the knob to its data and places it in a ParentSpy. Vertical
 * drags change the value by 1/250 per pixel, clamped to 0 to 1, and a double click restores the
 * stored default. Painted angles, the live arc, the highlight and empty sizes are checked on
 * snapshots. The on-screen test drives a real pointer through XTest and checks that it is hidden
 * during a drag and put back on release.
 */
#include "gui/widgets/VORN_SG_KNOB.h"

#include "MessagePump.h"
#include "XTestInput.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Messages = std::vector<int>;

// A mouse event `down_y` pixels below the top when pressed and now at `now_y`.
juce::MouseEvent drag_event(juce::Component& component, float down_y, float now_y, int clicks = 1)
{
    // The event sits on the knob's vertical centre line; only the y values matter for a drag.
    const float x = (float) component.getWidth() / 2;
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), { x, now_y },
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                            now, { x, down_y }, now, clicks, false);
}

struct KnobOnParent
{
    KnobOnParent() : parent(knob)
    {
        knob.data = &data;
        parent.setSize(300, 300);
        knob.setBounds(0, 0, 100, 100);
    }

    std::vector<int> messages(size_t expected)
    {
        // Messages reach the spy through the message loop, so the pump waits for the expected
        // count, then runs 20 ms more to catch any extra message.
        pump_until([&] { return parent.messages.size() >= expected; }, 1000);
        pump_for(20);
        return parent.messages;
    }

    // Presses at y 50 and drags to each of `ys` in turn.
    void drag_through(std::initializer_list<float> ys)
    {
        knob.mouseDown(drag_event(knob, 50, 50));
        for (float y : ys)
            knob.mouseDrag(drag_event(knob, 50, y));
    }

    SG_KNOB_Data data;
    VORN_SG_KNOB knob;
    ParentSpy parent;
};

juce::Point<int> at_angle(float cx, float cy, float radius, float theta)
{
    // theta is measured clockwise from straight up: x uses sin and y subtracts cos because screen
    // y grows downward; theta 0 gives (cx, cy − radius).
    return { juce::roundToInt(cx + radius * std::sin(theta)), juce::roundToInt(cy - radius * std::cos(theta)) };
}

juce::Colour pixel(const juce::Image& image, juce::Point<int> p) { return image.getPixelAt(p.x, p.y); }

// Blending rounds a channel by one here and there.
::testing::AssertionResult near_colour(juce::Colour actual, juce::Colour expected)
{
    // Each channel may differ by up to 2, which absorbs rounding in blended edges.
    if (std::abs(actual.getRed() - expected.getRed()) <= 2 && std::abs(actual.getGreen() - expected.getGreen()) <= 2
        && std::abs(actual.getBlue() - expected.getBlue()) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString(true) << " is not " << expected.toDisplayString(true);
}

bool all_transparent(const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}
}

TEST(VORN_SG_KNOB, DraggingUpRaisesTheValueAndOvershootAtALimitIsForgotten)
{
    struct Case
    {
        float start;
        std::vector<float> ys;   // pointer positions after a press at y 50
        float value;
    };
    // 250 px cover the whole range, so each pixel moves the value by 0.004; from 0.5, 25 px up
    // gives 0.5 + 25 × 0.004 = 0.6.
    const Case cases[] = {
        { 0.0f, { -200 }, 1.0f },             // 250 px up covers the range
        { 0.0f, { -200, -250 }, 1.0f },       // further up keeps 1
        { 0.0f, { -200, -250, -249 }, 0.996f },   // 1 px back changes it at once
        { 0.5f, { 175 }, 0.0f },              // 125 px down from the middle
        { 0.5f, { 175, 300, 299 }, 0.004f },  // back up from beyond the bottom
        { 0.5f, { 25 }, 0.6f },
    };
    for (const Case& c : cases)
    {
        KnobOnParent k;
        k.data.value = c.start;
        k.knob.mouseDown(drag_event(k.knob, 50, 50));
        for (float y : c.ys)
            k.knob.mouseDrag(drag_event(k.knob, 50, y));
        EXPECT_NEAR(k.data.value, c.value, 1e-5f) << "from " << c.start << " to y " << c.ys.back();
        // The release ends the drag before the next case builds a fresh knob.
        k.knob.mouseUp(drag_event(k.knob, 50, c.ys.back()));
    }
}

TEST(VORN_SG_KNOB, ADragUnderHalfAPixelPostsAChangeWithTheValueUnchanged)
{
    KnobOnParent k;
    k.data.value = 0.3f;
    // A move of 0.4 px leaves the value exactly as it was, though the knob is pressed.
    k.drag_through({ 50.4f });
    EXPECT_TRUE(k.knob.pressed);
    EXPECT_EQ(k.data.value, 0.3f);
    k.knob.mouseUp(drag_event(k.knob, 50, 50.4f));
    EXPECT_FALSE(k.knob.pressed);
    // Press, then a change message, then release: the sub-pixel drag still posts the change.
    EXPECT_EQ(k.messages(3), (Messages{ 1, 0, 2 }));
}

TEST(VORN_SG_KNOB, DoubleClickRestoresTheDefaultAsStored)
{
    KnobOnParent mixer;
    // The last field is the default that the double click restores.
    mixer.data = { 0.9f, 0.0f, 1, 0.5f };
    mixer.knob.mouseDoubleClick(mouse_event(mixer.knob));
    EXPECT_EQ(mixer.data.value, 0.5f);
    // The double click posts the same message as a change, once.
    EXPECT_EQ(mixer.messages(1), Messages{ 0 });

    KnobOnParent other;
    other.data.value = 0.9f;
    other.knob.mouseDoubleClick(mouse_event(other.knob));
    // With default-constructed data the double click sets the value to 0.
    EXPECT_EQ(other.data.value, 0.0f);
}

TEST(VORN_SG_KNOB, OnlyPointsWithinTheCentralCircleHitTheKnob)
{
    KnobOnParent k;
    // In a 200 × 100 knob the centre is (100, 50); the hit radius lies between 29 and 30 px, well
    // inside the 50 px half-height.
    k.knob.setBounds(0, 0, 200, 100);
    EXPECT_TRUE(k.knob.hitTest(100, 50 + 29));
    EXPECT_FALSE(k.knob.hitTest(100, 50 + 30));
    EXPECT_FALSE(k.knob.hitTest(100 - 30, 50));
    EXPECT_FALSE(k.knob.hitTest(0, 0));
}

TEST(VORN_SG_KNOB, PointerAndLiveArcSitOnTheirAngles)
{
    KnobOnParent k;
    k.knob.setBounds(0, 0, 200, 200);
    k.data.value = 0.5f;
    k.data.shown_value = 0.5f;
    const juce::Image image = snapshot(k.knob);
    save_png(image, "sg_knob_half");
    const float big_r = 98.0f;
    // The knob's drawn radius at 200 × 200: 98 × 0.82 × 0.94 ≈ 75.5 px; the arc is sampled at 0.9
    // of it, about 68 px from the centre.
    const float r = big_r * 0.82f * 0.94f;
    const float arc_radius = 0.9f * r;   // within the arc's ring (0.64 to 1.07 r)
    auto theta = VORN_SG_KNOB::angle_of;

    // The pointer points straight up at 0.5.
    EXPECT_EQ(pixel(image, { 100, 100 - juce::roundToInt(0.3f * big_r) }), juce::Colour(0xffe7e7e7));
    EXPECT_EQ(pixel(image, { 100 + juce::roundToInt(0.3f * big_r), 100 }), juce::Colours::black);
    // The live arc covers the first half of the travel, the bare track the rest.
    EXPECT_TRUE(near_colour(pixel(image, at_angle(100, 100, arc_radius, theta(0.25f))), juce::Colour(0xff52a8f1)));
    EXPECT_EQ(pixel(image, at_angle(100, 100, arc_radius, theta(0.75f))), juce::Colour(0xff212121));
}

TEST(VORN_SG_KNOB, ACentredKnobNearItsMiddleShowsOnlyTheTopMark)
{
    KnobOnParent k;
    k.knob.setBounds(0, 0, 200, 200);
    // The shown value 0.4985 sits just below the middle, so at the top the mark's grey is drawn,
    // not a sliver of arc.
    k.data = { 0.0f, 0.4985f, 1, 0.5f };
    const float r = 98.0f * 0.82f * 0.94f;
    const auto top = at_angle(100, 100, 0.9f * r, 0.0f);
    const auto left_of_top = at_angle(100, 100, 0.9f * r, -0.2f);
    juce::Image image = snapshot(k.knob);
    EXPECT_EQ(pixel(image, top), juce::Colour(0xffcacaca));

    k.data.shown_value = 0.25f;
    image = snapshot(k.knob);
    save_png(image, "sg_knob_centred_quarter");
    // At 0.25 the arc runs from the top toward the left: left of the top it is blue, right of it
    // the track.
    EXPECT_TRUE(near_colour(pixel(image, left_of_top), juce::Colour(0xff52a8f1)));
    EXPECT_EQ(pixel(image, at_angle(100, 100, 0.9f * r, 0.2f)), juce::Colour(0xff212121));
}

TEST(VORN_SG_KNOB, HighlightAddsABlueDisc)
{
    KnobOnParent k;
    k.knob.setBounds(0, 0, 200, 200);
    const juce::Rectangle<int> body(120, 120, 6, 6);
    // At (120, 120) the 6 × 6 sample lies on the knob's black body, clear of the pointer and the
    // arc.
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(k.knob), body), juce::Colours::black);
    k.knob.highlighted = true;
    // The highlight draws a translucent blue over the body, with an alpha of 0x36.
    EXPECT_TRUE(near_colour(PixelProbe::mean_colour(snapshot(k.knob), body),
                     juce::Colours::black.overlaidWith(juce::Colour(0x364169e1))));
}

TEST(VORN_SG_KNOB, AKnobWithoutWidthOrHeightPaintsNothing)
{
    KnobOnParent k;
    k.data.shown_value = 1.0f;
    // Either a zero width or a zero height must leave the image untouched, even with a full arc to
    // draw.
    for (auto size : { juce::Point<int>(0, 100), juce::Point<int>(100, 0) })
    {
        k.knob.setSize(size.x, size.y);
        juce::Image image(juce::Image::ARGB, 100, 100, true);
        juce::Graphics g(image);
        k.knob.paint(g);
        EXPECT_TRUE(all_transparent(image)) << size.x << " x " << size.y;
    }
}

TEST(VORN_SG_KNOBOnScreen, AnXTestDragTurnsTheKnobHidesThePointerAndPutsItBackUnlessMovedOn)
{
    XTestInput input;
    ASSERT_TRUE(input.available());
    SG_KNOB_Data data;
    VORN_SG_KNOB knob;
    knob.data = &data;
    DesktopWindow window(knob, 200, 200);
    ASSERT_TRUE(window.wait_until_shown());

    const juce::Point<int> press_point(DesktopWindow::kLeft + 100, DesktopWindow::kTop + 100);
    input.move_to(press_point);
    pump_for(50);
    input.button(true);
    ASSERT_TRUE(pump_until([&] { return knob.pressed; }, 2000));
    // While pressed, the knob hides the pointer.
    EXPECT_EQ(knob.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NoCursor));
    for (int step = 1; step <= 10; ++step)
    {
        // Ten steps of 10 px move the pointer 100 px up: 100 × 0.004 = 0.4.
        input.move_to(press_point - juce::Point<int>(0, 10 * step));
        pump_for(20);
    }
    EXPECT_TRUE(pump_until([&] { return std::abs(data.value - 0.4f) < 1e-4f; }, 2000)) << data.value;
    input.button(false);
    ASSERT_TRUE(pump_until([&] { return ! knob.pressed; }, 2000));
    pump_for(50);
    // On release the pointer is put back exactly where it was pressed.
    EXPECT_EQ(juce::Desktop::getMousePosition(), press_point);
    EXPECT_EQ(window.messages.front(), VORN_SG_KNOB::kPressed);
    EXPECT_EQ(window.messages.back(), VORN_SG_KNOB::kReleased);

    // A hand quicker than the message thread has moved on before the release
    // is read: the pointer stays where it went.
    const juce::Point<int> aimed = press_point + juce::Point<int>(300, 0);
    input.button(true);
    ASSERT_TRUE(pump_until([&] { return knob.pressed; }, 2000));
    input.move_to(press_point - juce::Point<int>(0, 20));
    pump_for(20);
    input.button(false);
    // The pointer moves to aimed before the release has been handled; after it, the pointer is
    // left there and not pulled back.
    input.move_to(aimed);
    ASSERT_TRUE(pump_until([&] { return ! knob.pressed; }, 2000));
    pump_for(50);
    EXPECT_EQ(juce::Desktop::getMousePosition(), aimed);
}
