/*
 * Exercises the preferences panel and its gear button: toggles queue command posts, hover help
 * reaches the parent bar as messages, defaults apply without preference files, options are laid
 * out, the reveal settles under a fake clock, and the gear spins while hovered. Timers are stepped
 * by hand with FakeClock, and pump_for runs the message loop so posted messages arrive.
 */
#include "gui/preferences/VORN_PREFERENCE_SHOW.h"
#include "gui/preferences/VORN_SETTINGS.h"

#include "gui/widgets/OndrixLookAndFeel.h"
#include "plugin/Preferences.h"
#include "MessagePump.h"
#include "support/gui/FakeClock.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
// Drains every queued post, checks each is command 1005, keeps its (int_a, int_b) pair and
// releases the record.
std::vector<std::pair<int, int>> queued_preferences(VORN_SETTINGS& panel)
{
    std::vector<COMMAND_POST*> records;
    panel.fill_all_posts(&records);
    std::vector<std::pair<int, int>> values;
    for (COMMAND_POST* record : records)
    {
        EXPECT_EQ(record->command, 1005);
        values.emplace_back(record->int_a, record->int_b);
        COMMAND_POST_release(record);
    }
    return values;
}
}

TEST(VORN_SETTINGS, FlippingMidiThruQueuesItsNewStateEachTime)
{
    VORN_SETTINGS panel;
    panel.setBounds(0, 0, 560, 40);
    auto& thru = *panel.options[4];
    press(thru);
    pump_for(30);
    press(thru);
    pump_for(30);
    // Each pair is the option index and its new state: on after the first press, off after the
    // second.
    EXPECT_EQ(queued_preferences(panel), (std::vector<std::pair<int, int>>{ { 4, 1 }, { 4, 0 } }));
}

TEST(VORN_SETTINGS, HoverHelpPassesThroughToTheTopBar)
{
    VORN_SETTINGS panel;
    ParentSpy bar(panel);
    panel.setBounds(0, 0, 560, 40);
    panel.options[2]->mouseEnter(mouse_event(*panel.options[2]));
    panel.options[2]->mouseExit(mouse_event(*panel.options[2]));
    pump_for(30);
    // Entering and then leaving the option sends 5115 and then 5112 to the parent.
    EXPECT_EQ(bar.messages, (std::vector<int>{ 5115, 5112 }));
}

TEST(VORN_SETTINGS, WithoutFilesTheDefaultOptionsAreOnAndDoubleClickLoadNeverShows)
{
    // With the files gone, read_preferences falls back to the defaults listed below.
    for (int i = 0; i < Preferences::Count; ++i)
        Preferences::file(i).deleteFile();
    const OndrixLookAndFeel::ScopedDefault look;
    VORN_SETTINGS panel;
    panel.read_preferences();
    std::vector<bool> on;
    for (auto& option : panel.options)
        on.push_back(option->on);
    EXPECT_EQ(on, (std::vector<bool>{ true, true, true, false, false, true, true }));

    // At both sizes option 1 stays hidden and disabled while option 6 is shown.
    for (auto size : { juce::Rectangle<int>(0, 0, 560, 40), juce::Rectangle<int>(0, 0, 900, 60) })
    {
        panel.setBounds(size);
        EXPECT_FALSE(panel.options[1]->isVisible());
        EXPECT_FALSE(panel.options[1]->isEnabled());
        EXPECT_TRUE(panel.options[6]->isVisible());
    }
    EXPECT_EQ(panel.options[4]->getBounds(), juce::Rectangle<int>(495, 1, 202, 30));
    save_png(snapshot(panel), "PreferencesPanel");
}

TEST(VORN_SETTINGS, TheGearRevealSettlesAfterAboutSixPointSevenSeconds)
{
    FakeClock clock;
    VORN_SETTINGS panel;
    panel.restart_reveal();
    int ms = 0;
    // Steps of 30 ms, bounded at 10 seconds so a timer that never stops still ends the loop.
    while (panel.isTimerRunning() && ms < 10000)
    {
        clock.advance(30);
        ms += 30;
        panel.timerCallback();
    }
    EXPECT_EQ(panel.reveal, 1.0f);
    EXPECT_NEAR(ms, 6700, 150);
}

TEST(VORN_PREFERENCE_SHOW, ClicksAskForThePanelThenItsEndAndTheGearTurnsOnlyWhileHovered)
{
    FakeClock clock;
    VORN_PREFERENCE_SHOW gear;
    ParentSpy bar(gear);
    gear.setBounds(0, 0, 28, 28);
    gear.mouseEnter(mouse_event(gear));
    EXPECT_TRUE(gear.isTimerRunning());
    // 400 ms of hover brings the angle to 1.
    clock.advance(400);
    gear.timerCallback();
    EXPECT_FLOAT_EQ(gear.angle, 1.0f);
    gear.mouseDown(mouse_event(gear));
    EXPECT_FALSE(gear.hover);
    save_png(snapshot(gear), "PreferencesGearOn");
    gear.mouseDown(mouse_event(gear));
    gear.mouseExit(mouse_event(gear));
    EXPECT_FALSE(gear.isTimerRunning());
    pump_for(30);
    // The first click asks for the panel (5084) and the second for its end (5083).
    EXPECT_EQ(bar.messages, (std::vector<int>{ 5084, 5083 }));
}
