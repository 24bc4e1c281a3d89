/*
 * Tests VORN_SG_SELECTOR across its modes, given as plain ints or as the named List, Preset,
 * Toggle and PushButton. It covers empty-list drawing, the shown text and its height, list
 * stepping, popup menus recorded by FakeUiServices, button layout, and the messages posted to the
 * parent. SelectorOnParent owns a FakeUiServices, the selector and a ParentSpy that records posted
 * ids; messages() pumps the loop first because posts arrive through it. A changed value is
 * reported with kSelectorId, and any click while engine_running is false is reported as 5111 only.
 * The final test clicks through XTest in a real desktop window.
 */
#include "gui/selector/VORN_SG_SELECTOR.h"

#include "MessagePump.h"
#include "XTestInput.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Messages = std::vector<int>;
// Any id would do; the tests expect it back as the post for a changed value.
constexpr int kSelectorId = 77;

struct SelectorOnParent
{
    // The loop adds items named "Item " with tags "0", "1" and so on; the list menu shows them as
    // "Item 0", "Item 1".
    explicit SelectorOnParent(int mode, int items = 0) : selector(kSelectorId, mode), parent(selector)
    {
        parent.setSize(400, 100);
        selector.setBounds(0, 0, 300, 30);
        for (int i = 0; i < items; ++i)
            selector.add_selection("Item ", juce::String(i));
    }

    // Everything posted once the message queue has run dry.
    Messages messages()
    {
        // Pumps 30 ms first so that posts delivered through the loop are recorded before they are
        // read.
        pump_for(30);
        return parent.messages;
    }

    FakeUiServices services;
    VORN_SG_SELECTOR selector;
    ParentSpy parent;
};
}

TEST(VORN_SG_SELECTOR, AnEmptyListDrawsOnlyTheFrameAndIgnoresClicks)
{
    for (int mode : { 0, 3 })
    {
        SelectorOnParent s(mode);
        const juce::Image image = snapshot(s.selector);
        // With no items, the middle of the box stays black while the top pixel row shows the
        // frame.
        EXPECT_EQ(PixelProbe::mean_colour(image, { 50, 8, 200, 14 }), juce::Colours::black) << "mode " << mode;
        EXPECT_NE(PixelProbe::mean_colour(image, { 0, 0, 300, 1 }), juce::Colours::black) << "mode " << mode;
        s.selector.mouseDown(mouse_event(s.selector));
        EXPECT_TRUE(s.services.menus.empty());
        EXPECT_TRUE(s.messages().empty());
    }
}

TEST(VORN_SG_SELECTOR, TextShowsTheCurrentItemOrInitAndClampsAnIndexPastTheEnd)
{
    // A current of -1 shows INIT, wrapped as '* ... *' when modified in mode 3. Mode 3 shows only
    // the last path part, and a bracketed tag leaves a trailing space. Index 5 on a one-item list
    // is clamped and stored as 0.
    const struct
    {
        int mode;
        const char* item;
        int current;
        bool modified;
        const char* text;
        int stored;
    } cases[] = {
        { 0, "Plain", -1, false, "INIT", -1 },
        { 3, "Plain", -1, true, "* INIT *", -1 },
        { 0, "Pack/Name (tag)", 0, false, "Pack/Name (tag)", 0 },
        { 3, "Pack/Name (tag)", 0, false, "Name ", 0 },
        { 3, "Pack/Name (tag)", 0, true, "* Name  *", 0 },
        { 3, "One/Two/Three", 0, false, "Three", 0 },
        { 0, "Last", 5, false, "Last", 0 },
    };
    for (const auto& c : cases)
    {
        VORN_SG_SELECTOR selector(kSelectorId, c.mode);
        selector.add_selection(c.item, "");
        // current and modified are written directly, so current_text itself has to bring an
        // out-of-range index back into the list.
        selector.current = c.current;
        selector.modified = c.modified;
        EXPECT_EQ(selector.current_text(), c.text) << c.item;
        EXPECT_EQ(selector.current, c.stored) << c.item;
    }
}

TEST(VORN_SG_SELECTOR, TextHeightFollowsTheBoxAndLongPresetNamesShrink)
{
    // Mode 0 uses 0.61 of the box height (30 gives 18.3) with a floor of 8 (10 gives 8) and
    // ignores length. Mode 3 uses 0.55 (30 gives 16.5) up to 22 characters and is scaled by
    // 21/chars beyond that, so 42 characters give 16.5 x 21/42 = 8.25.
    const struct
    {
        int mode;
        int height;
        int chars;
        float text_height;
    } cases[] = {
        { 0, 30, 42, 18.3f }, { 0, 10, 5, 8.0f },   { 3, 30, 22, 16.5f },
        { 3, 30, 23, 16.5f * 21 / 23 }, { 3, 30, 42, 8.25f },
    };
    for (const auto& c : cases)
    {
        VORN_SG_SELECTOR selector(kSelectorId, c.mode);
        selector.setBounds(0, 0, 300, c.height);
        EXPECT_FLOAT_EQ(selector.text_height(juce::String::repeatedString("x", c.chars)), c.text_height)
            << "mode " << c.mode << ", " << c.chars << " characters";
    }
}

TEST(VORN_SG_SELECTOR, ListStepsStopAtBothEnds)
{
    SelectorOnParent s(VORN_SG_SELECTOR::List, 3);
    s.selector.current = 0;
    // Stepping back from 0 stays at 0 and posts nothing. Three forward steps on three items stop
    // at 2, so only two changes are posted.
    s.selector.handleCommandMessage(5096);
    EXPECT_EQ(s.selector.current, 0);
    s.selector.handleCommandMessage(5097);
    s.selector.handleCommandMessage(5097);
    s.selector.handleCommandMessage(5097);
    EXPECT_EQ(s.selector.current, 2);
    EXPECT_EQ(s.messages(), (Messages{ kSelectorId, kSelectorId }));
}

TEST(VORN_SG_SELECTOR, ArrowPressesStepTheList)
{
    SelectorOnParent s(VORN_SG_SELECTOR::List, 3);
    s.selector.current = 1;
    press(*s.selector.next_button);
    // The arrow's press takes effect only after the loop has run, hence the wait for current to
    // change.
    EXPECT_TRUE(pump_until([&] { return s.selector.current == 2; }, 1000));
    EXPECT_EQ(s.messages(), Messages{ kSelectorId });
}

TEST(VORN_SG_SELECTOR, WithTheEngineStoppedAClickInAnyModeOnlyReportsIt)
{
    for (int mode : { 0, 1, 2, 3 })
    {
        SelectorOnParent s(mode, 2);
        s.selector.engine_running = false;
        s.selector.mouseDown(mouse_event(s.selector));
        // Both the click and the step post 5111 and change nothing: on stays false and no menu
        // opens.
        s.selector.handleCommandMessage(5097);
        EXPECT_FALSE(s.selector.on) << "mode " << mode;
        EXPECT_TRUE(s.services.menus.empty());
        EXPECT_EQ(s.messages(), (Messages{ 5111, 5111 })) << "mode " << mode;
    }
}

TEST(VORN_SG_SELECTOR, PresetModeConfirmsANameAndPassesLockMessagesEvenStoppedForTheName)
{
    SelectorOnParent s(VORN_SG_SELECTOR::Preset, 2);
    // 5102 is passed through to the parent. With the engine stopped, 5098 still confirms the name,
    // and here, with no label text, it adds no post.
    s.selector.handleCommandMessage(5102);
    s.selector.engine_running = false;
    s.selector.handleCommandMessage(5098);
    EXPECT_TRUE(s.selector.name_confirmed);
    EXPECT_EQ(s.messages(), Messages{ 5102 });
}

TEST(VORN_SG_SELECTOR, ToggleFlipsAndPushButtonPostsOncePerPress)
{
    SelectorOnParent toggle(VORN_SG_SELECTOR::Toggle, 1);
    // A toggle flips and posts on every press.
    press(toggle.selector);
    EXPECT_TRUE(toggle.selector.on);
    press(toggle.selector);
    EXPECT_FALSE(toggle.selector.on);
    EXPECT_EQ(toggle.messages(), (Messages{ kSelectorId, kSelectorId }));

    SelectorOnParent button(VORN_SG_SELECTOR::PushButton, 1);
    // A push button is on only between mouseDown and mouseUp and posts once for the whole press.
    button.selector.mouseDown(mouse_event(button.selector));
    EXPECT_TRUE(button.selector.on);
    pump_for(100);
    button.selector.mouseUp(mouse_event(button.selector));
    EXPECT_FALSE(button.selector.on);
    EXPECT_EQ(button.messages(), Messages{ kSelectorId });
}

TEST(VORN_SG_SELECTOR, HoverHelpReportsEnterAndLeave)
{
    SelectorOnParent s(VORN_SG_SELECTOR::Toggle, 1);
    // With hover_help set, entering posts 5117 and leaving posts 5112.
    s.selector.hover_help = 4;
    s.selector.mouseEnter(mouse_event(s.selector));
    EXPECT_TRUE(s.selector.hover);
    s.selector.mouseExit(mouse_event(s.selector));
    EXPECT_FALSE(s.selector.hover);
    EXPECT_EQ(s.messages(), (Messages{ 5117, 5112 }));
}

TEST(VORN_SG_SELECTOR, ListMenuChoiceBecomesCurrent)
{
    SelectorOnParent s(VORN_SG_SELECTOR::List, 3);
    s.selector.current = 1;
    s.selector.mouseDown(mouse_event(s.selector));
    ASSERT_EQ(s.services.menus.size(), 1u);
    EXPECT_EQ(FakeUiServices::item_texts(s.services.menus[0]), juce::StringArray({ "Item 0", "Item 1", "Item 2" }));
    juce::PopupMenu::MenuItemIterator items(s.services.menus[0]);
    // Only the item at the current index, 1, is ticked.
    for (int i = 0; items.next(); ++i)
        EXPECT_EQ(items.getItem().isTicked, i == 1);

    // Menu result ids are the item index plus one, so 3 selects index 2; 0 is a dismissal.
    s.services.choose(3);
    EXPECT_EQ(s.selector.current, 2);
    EXPECT_EQ(s.messages(), Messages{ kSelectorId });
}

TEST(VORN_SG_SELECTOR, ListMenuResultIsDroppedWhenDismissedOrTheListChangedOrTheSelectorClosed)
{
    SelectorOnParent s(VORN_SG_SELECTOR::List, 3);
    s.selector.current = 0;
    s.selector.mouseDown(mouse_event(s.selector));
    s.services.choose(0);
    s.selector.mouseDown(mouse_event(s.selector));
    // Replacing the items while the second menu is open makes its result stale, so choose(1) must
    // not change current.
    s.selector.items.clear();
    s.selector.add_selection("Other", "");
    s.services.choose(1);
    EXPECT_EQ(s.selector.current, 0);
    EXPECT_TRUE(s.messages().empty());

    // A separate service records the standalone selector's menu. The choice arrives after the
    // selector is destroyed and must complete without touching it.
    FakeUiServices services;
    auto closing = std::make_unique<VORN_SG_SELECTOR>(kSelectorId, VORN_SG_SELECTOR::List);
    closing->add_selection("Only", "");
    closing->mouseDown(mouse_event(*closing));
    closing.reset();
    services.choose(1);
}

TEST(VORN_SG_SELECTOR, LayoutPlacesTheButtonsOfEachMode)
{
    VORN_SG_SELECTOR preset(kSelectorId, VORN_SG_SELECTOR::Preset);
    preset.setBounds(0, 0, 300, 30);
    // At 300 x 30, preset mode puts previous and next on the left and dots and lock on the right.
    // Each button is 18 px square and 6 px from the top, and the name label fills the box inset by
    // 2.
    EXPECT_EQ(preset.previous_button->getBounds(), juce::Rectangle<int>(6, 6, 18, 18));
    EXPECT_EQ(preset.next_button->getBounds(), juce::Rectangle<int>(26, 6, 18, 18));
    EXPECT_EQ(preset.dots_button->getBounds(), juce::Rectangle<int>(255, 6, 18, 18));
    EXPECT_EQ(preset.lock_button->getBounds(), juce::Rectangle<int>(275, 6, 18, 18));
    EXPECT_EQ(preset.name_label->getBounds(), juce::Rectangle<int>(2, 2, 296, 26));

    VORN_SG_SELECTOR list(kSelectorId, VORN_SG_SELECTOR::List);
    list.setBounds(0, 0, 300, 30);
    // List mode keeps only a next arrow, at the right, and creates no dots button.
    EXPECT_EQ(list.next_button->getBounds(), juce::Rectangle<int>(276, 6, 18, 18));
    EXPECT_TRUE(list.next_button->isVisible());
    EXPECT_EQ(list.dots_button, nullptr);

    VORN_SG_SELECTOR toggle(kSelectorId, VORN_SG_SELECTOR::Toggle);
    toggle.setBounds(0, 0, 300, 30);
    EXPECT_FALSE(toggle.previous_button->isVisible());
    EXPECT_FALSE(toggle.next_button->isVisible());
}

TEST(VORN_SG_SELECTOR, ToggleDrawsItsBoxFilledOnlyWhenOn)
{
    SelectorOnParent s(VORN_SG_SELECTOR::Toggle, 1);
    // Box (0, 9, 12, 12); its inside, clear of the outline.
    const juce::Rectangle<int> inside(3, 12, 6, 6);
    // Inside the box, brightness stays under 0.1 while off and rises above 0.4 when on.
    EXPECT_LT(PixelProbe::mean_colour(snapshot(s.selector), inside).getBrightness(), 0.1f);
    s.selector.on = true;
    EXPECT_GT(PixelProbe::mean_colour(snapshot(s.selector), inside).getBrightness(), 0.4f);
}

TEST(VORN_SG_SELECTOR, TimerHidesTheNameLabelOnceNoEditorIsOpen)
{
    SelectorOnParent s(VORN_SG_SELECTOR::Preset, 1);
    s.selector.name_label->setVisible(true);
    // A visible label with no editor open is hidden again by the selector's timer within a second.
    EXPECT_TRUE(pump_until([&] { return ! s.selector.name_label->isVisible(); }, 1000));
}

TEST(VORN_SG_SELECTOROnScreen, AnXTestClickInADesktopWindowReachesTheSelector)
{
    XTestInput input;
    ASSERT_TRUE(input.available());
    FakeUiServices services;
    VORN_SG_SELECTOR toggle(kSelectorId, VORN_SG_SELECTOR::Toggle);
    toggle.add_selection("Toggle", "");
    DesktopWindow window(toggle, 200, 40);
    ASSERT_TRUE(window.wait_until_shown());

    // The click goes to the toggle's centre in screen coordinates, and it must flip the toggle and
    // post kSelectorId once.
    input.click(toggle.localPointToGlobal(toggle.getLocalBounds().getCentre()));
    EXPECT_TRUE(pump_until([&] { return ! window.messages.empty(); }, 2000));
    EXPECT_TRUE(toggle.on);
    EXPECT_EQ(window.messages, Messages{ kSelectorId });
}
