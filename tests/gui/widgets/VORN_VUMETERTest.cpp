/*
 * Tests for VORN_VUMETER, a two-channel level meter whose state advances on a timer. SteppedMeter
 * stops that timer and steps a FakeClock and timerCallback in kTickMs steps. set_peaks feeds peaks
 * clamped to 1, and each tick updates each channel's level, clip fade and peak hold in dB. advance
 * tells whether anything shown changed, and mouse presses post messages that name the meter.
 * Painting is checked on snapshots of the meter.
 */
#include "gui/widgets/VORN_VUMETER.h"

#include "gui/widgets/OndrixLookAndFeel.h"
#include "MessagePump.h"
#include "support/gui/FakeClock.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
// A meter whose timer a test steps by hand, 30 ms a tick.
struct SteppedMeter
{
    explicit SteppedMeter(int kind = VORN_VUMETER::Output, int width = 111, int height = 17)
        : meter(kind), parent(meter)
    {
        // The meter's own timer is stopped so that only run_ms moves its state.
        meter.stopTimer();
        meter.setBounds(0, 0, width, height);
    }
    void run_ms(int ms)
    {
        for (int t = 0; t < ms; t += VORN_VUMETER::kTickMs)
        {
            clock.advance(VORN_VUMETER::kTickMs);
            meter.timerCallback();
        }
    }

    FakeClock clock;
    VORN_VUMETER meter;
    ParentSpy parent;
};
}

TEST(VORN_VUMETER, AFullPeakFillsTheBarClipsAndTheRedFadesOverTwoSeconds)
{
    SteppedMeter m;
    m.meter.set_peaks(1.7f, 0.0f);
    // Peaks above 1 are clamped to 1 when set, before any tick.
    EXPECT_EQ(m.meter.left.peak, 1.0f);
    m.run_ms(30);
    EXPECT_EQ(m.meter.left.level, 1.0f);
    EXPECT_EQ(m.meter.left.clip, 1.0f);
    const juce::Image clipping = snapshot(m.meter);
    save_png(clipping, "MeterClipping");
    const juce::Colour bar = PixelProbe::mean_colour(clipping, { 2, 2, 100, 5 });
    EXPECT_GT(bar.getRed(), bar.getGreen() + 100) << "tinted red";
    // The sample at x 100 to 108 lies near the far end, so a bright value there shows the bar at
    // full length.
    EXPECT_GT(PixelProbe::mean_colour(clipping, { 100, 1, 8, 5 }).getBrightness(), 0.3f) << "full length";

    m.meter.set_peaks(0.5f, 0.0f);
    m.run_ms(990);
    // About a second after the clip the red is still above 0.4; by about two seconds it is gone.
    EXPECT_GT(m.meter.left.clip, 0.4f);
    m.run_ms(1050);
    EXPECT_EQ(m.meter.left.clip, 0.0f);
}

TEST(VORN_VUMETER, AHalfPeakHoldsMinusSixDecibels)
{
    SteppedMeter m;
    m.meter.set_peaks(0.5f, 0.5f);
    m.run_ms(30);
    // 20 × log10(0.5) ≈ −6.02 dB, shown with one decimal.
    EXPECT_EQ(VORN_VUMETER::hold_text(m.meter.left.hold), "-6.0 dB");
    // Holds at or below −60 dB read as "-inf.".
    EXPECT_EQ(VORN_VUMETER::hold_text(-60.0f), "-inf.");
    EXPECT_EQ(VORN_VUMETER::hold_text(-180.0f), "-inf.");
}

TEST(VORN_VUMETER, SilenceEmptiesTheBarInAboutOneAndAHalfSecondsThenTheHoldReadsInf)
{
    SteppedMeter m;
    m.meter.set_peaks(1.0f, 1.0f);
    m.run_ms(30);
    m.meter.set_peaks(0.0f, 0.0f);
    // The level falls 0.66 per second, so from 1 it needs about 1 / 0.66 ≈ 1.52 s: still above 0
    // at 1500 ms, empty by 1590 ms.
    m.run_ms(1470);
    EXPECT_GT(m.meter.left.level, 0.0f);
    m.run_ms(90);
    EXPECT_EQ(m.meter.left.level, 0.0f);
    EXPECT_EQ(m.meter.right.level, 0.0f);
    m.run_ms(700);
    EXPECT_EQ(VORN_VUMETER::hold_text(m.meter.left.hold), "-inf.");
    // A level of 0 is stored as −200 dB for the hold.
    EXPECT_EQ(m.meter.left.hold, -200.0f) << "a level of 0 counts as -200 dB";
}

// At rest the editor's meters wake the process without painting: a tick
// that changes nothing the meter shows asks for no repaint.
TEST(VORN_VUMETER, OnlyATickThatChangesWhatTheMeterShowsAsksForARepaint)
{
    constexpr float kTick = VORN_VUMETER::kTickMs * 0.001f;
    SteppedMeter m;
    // Three seconds are enough for the bars, clip fade, hold and texts to come to rest.
    const auto settle = [&] { m.run_ms(3000); };
    settle();
    EXPECT_FALSE(m.meter.advance(kTick)) << "silence, settled";

    m.meter.set_peaks(0.3f, 0.0f);
    EXPECT_TRUE(m.meter.advance(kTick)) << "a peak";
    m.meter.set_peaks(0.0f, 0.0f);
    EXPECT_TRUE(m.meter.advance(kTick)) << "the bar falls";

    settle();
    m.meter.hover = true;
    // Hover alone starts the texts fading in, which needs a repaint even in silence.
    EXPECT_TRUE(m.meter.advance(kTick)) << "the texts fade in";
    settle();
    EXPECT_FALSE(m.meter.advance(kTick)) << "the texts shown, settled";
}

TEST(VORN_VUMETER, TheSharedHoldLastsFiveEighthsOfASecond)
{
    SteppedMeter m;
    // The lower right peak does not start a hold of its own, so the hold time counts from the 0.5
    // peak.
    m.meter.set_peaks(0.5f, 0.25f);
    m.run_ms(30);
    m.meter.set_peaks(0.0f, 0.0f);
    // The level falls 0.66 per second: a new maximum never comes.
    m.run_ms(600);
    // The hold ends at 625 ms, between the checks at 630 and 660 ms after the peak; after it the
    // hold follows the falling level down.
    EXPECT_NEAR(m.meter.left.hold, -6.02f, 0.01f);
    m.run_ms(30);
    EXPECT_LT(m.meter.left.hold, -6.1f);
    EXPECT_EQ(m.meter.hold_timer, 0.0f);
}

TEST(VORN_VUMETER, TheScaleShowsOnlyWhenTheMeterIsWideEnough)
{
    const OndrixLookAndFeel::ScopedDefault look;
    for (int width : { 111, 40 })
    {
        SteppedMeter m(VORN_VUMETER::Input, width, 17);
        // Pinning raises detail to 1 within 600 ms, so texts and, when there is room, scale marks
        // are drawn.
        m.meter.pinned = true;
        m.run_ms(600);
        EXPECT_EQ(m.meter.detail, 1.0f);
        const juce::Image image = snapshot(m.meter);
        save_png(image, "MeterPinned" + juce::String(width));
        // Scale marks stand in the left third (above the outline's bottom
        // edge); at 40 x 17 only the texts show.
        const float marks = PixelProbe::mean_colour(image, { 0, 0, width / 3, 16 }).getBrightness();
        if (width == 111)
            EXPECT_GT(marks, 0.05f);
        else
            EXPECT_LT(marks, 0.01f);
    }
}

TEST(VORN_VUMETER, ClicksReportWhichMeterAndChangeNothing)
{
    SteppedMeter in(VORN_VUMETER::Input);
    SteppedMeter out(VORN_VUMETER::Output);
    in.meter.mouseDown(mouse_event(in.meter));
    out.meter.mouseDown(mouse_event(out.meter));
    pump_for(30);
    // Each kind of meter posts its own message on a press.
    EXPECT_EQ(in.parent.messages, std::vector<int>{ 5185 });
    EXPECT_EQ(out.parent.messages, std::vector<int>{ 5186 });
    // A press does not pin the meter.
    EXPECT_FALSE(in.meter.pinned);
}
