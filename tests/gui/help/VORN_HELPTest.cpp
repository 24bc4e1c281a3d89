/*
 * Checks the help strip VORN_HELP and its toggle VORN_HELP_SHOW. The strip's timer is stopped and
 * its timerCallback is stepped by hand against a fake clock, so fades advance by exact tick
 * amounts. The tests show that a repeated id keeps its first text, that a new id cross-fades the
 * previous text out, and that a compact strip hides and shows its texts on clicks. The toggle test
 * checks its state and the messages its parent receives.
 */
#include "gui/help/VORN_HELP.h"
#include "gui/help/VORN_HELP_SHOW.h"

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
// With the timer stopped and tick_time read from the fake clock, run_ms is the only thing that
// moves the strip's fades, one kTickMs step at a time.
struct SteppedStrip
{
    SteppedStrip()
    {
        strip.stopTimer();
        strip.tick_time = clock.now;
        strip.setBounds(0, 0, 400, 28);
    }
    void run_ms(int ms)
    {
        for (int t = 0; t < ms; t += VORN_HELP::kTickMs)
        {
            clock.advance(VORN_HELP::kTickMs);
            strip.timerCallback();
        }
    }

    FakeClock clock;
    VORN_HELP strip;
};
}

// Under the same id 3, T2 is ignored; once help is withdrawn with id -1 and has faded out, T2 is
// taken and T1 becomes the previous text at full fade.
TEST(VORN_HELP, TheSameIdKeepsItsTextUntilHelpIsWithdrawn)
{
    SteppedStrip s;
    s.strip.set_help("T1", 3);
    s.strip.set_help("T2", 3);
    EXPECT_EQ(s.strip.text, "T1");
    s.run_ms(510);
    EXPECT_EQ(s.strip.text_alpha, 1.0f);
    s.strip.set_help("", -1);
    s.run_ms(510);
    EXPECT_EQ(s.strip.text_alpha, 0.0f);
    s.strip.set_help("T2", 3);
    EXPECT_EQ(s.strip.text, "T2");
    EXPECT_EQ(s.strip.previous_text, "T1");
    EXPECT_EQ(s.strip.previous_fade, 1.0f);
}

// The previous text's fade is still above 0 after 200 ms and reaches 0 by 210 ms.
TEST(VORN_HELP, ANewIdCrossFadesInAboutAFifthOfASecond)
{
    SteppedStrip s;
    s.strip.set_help("T1", 1);
    s.run_ms(510);
    s.strip.set_help("T2", 2);
    s.run_ms(200);
    EXPECT_GT(s.strip.previous_fade, 0.0f);
    s.run_ms(10);
    EXPECT_EQ(s.strip.previous_fade, 0.0f);
}

TEST(VORN_HELP, ACompactStripHidesAndShowsItsTextsOnClicksTheTopBarsDoesNot)
{
    SteppedStrip s;
    s.strip.compact = true;
    s.strip.set_help("T1", 1);
    s.run_ms(510);
    s.strip.mouseDown(mouse_event(s.strip));
    s.run_ms(510);
    EXPECT_EQ(s.strip.text_alpha, 0.0f);
    s.strip.mouseDown(mouse_event(s.strip));
    s.run_ms(510);
    EXPECT_EQ(s.strip.text_alpha, 1.0f);

    // A strip left non-compact keeps its texts enabled when clicked.
    SteppedStrip top;
    top.strip.mouseDown(mouse_event(top.strip));
    EXPECT_TRUE(top.strip.texts_enabled);
}

TEST(VORN_HELP, TheFirstTickEndsTheIconPulseAndHelpOnReplaysIt)
{
    const OndrixLookAndFeel::ScopedDefault look;
    FakeClock clock(50000);
    VORN_HELP strip;
    strip.stopTimer();
    strip.setBounds(0, 0, 400, 28);
    // The first tick after creation ends the icon pulse at phase 1; turning help mode on restarts
    // the timer and replays the pulse from 0.
    clock.advance(10);
    strip.timerCallback();
    EXPECT_EQ(strip.icon_phase, 1.0f);

    strip.set_help_mode(true);
    EXPECT_TRUE(strip.isTimerRunning());
    EXPECT_EQ(strip.icon_phase, 0.0f);
    strip.set_help("Turn the knob to change the cut-off", 7);
    for (int t = 0; t < 200; t += 10)
    {
        clock.advance(10);
        strip.timerCallback();
    }
    const juce::Image pulse = snapshot(strip);
    save_png(pulse, "HelpStripPulse");
    EXPECT_GT(PixelProbe::mean_colour(pulse, { 2, 0, 28, 28 }).getBrightness(), 0.1f) << "the white icon";
    EXPECT_GT(PixelProbe::mean_colour(pulse, { 60, 0, 280, 28 }).getBrightness(), 0.005f) << "the text fading in";

    strip.set_help_mode(false);
    EXPECT_FALSE(strip.isTimerRunning());
}

TEST(VORN_HELP_SHOW, ClicksSwitchHelpOnThenOffAndClearHover)
{
    VORN_HELP_SHOW toggle;
    ParentSpy parent(toggle);
    toggle.setBounds(0, 0, 28, 28);
    toggle.mouseEnter(mouse_event(toggle));
    toggle.mouseDown(mouse_event(toggle));
    EXPECT_FALSE(toggle.hover);
    EXPECT_TRUE(toggle.state);
    save_png(snapshot(toggle), "HelpToggleOn");
    toggle.mouseDown(mouse_event(toggle));
    pump_for(30);
    // The two clicks send 5082 and then 5081 to the parent, and these are seen once the message
    // loop has run.
    EXPECT_EQ(parent.messages, (std::vector<int>{ 5082, 5081 }));
}
