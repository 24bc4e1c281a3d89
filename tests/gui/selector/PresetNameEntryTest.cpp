/*
 * Tests a preset-mode VORN_SG_SELECTOR in three areas: parsing of bracketed tags, the exported
 * current name, and typed preset names. A typed name comes from User_entered_Text or from a label
 * confirmed by 5098. It is filtered and then either stored in entered_name with one 5179 post to
 * the parent, or refused with exactly one message box recorded by FakeUiServices. NameEntry wires
 * the selector to a ParentSpy and pumps the loop before reading posts, because posts only arrive
 * through it. The last test types real keys through XTest into a desktop window, so it needs an X
 * server with XTest.
 */
#include "gui/selector/VORN_SG_SELECTOR.h"

#include "gui/widgets/OndrixLookAndFeel.h"
#include "shapes/UserFolders.h"

#include "MessagePump.h"
#include "XTestInput.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace
{
using Messages = std::vector<int>;

struct NameEntry
{
    // parent is built from selector, which is declared before it and so is already constructed.
    // The 300 x 30 bounds give the selector a size to lay out in.
    NameEntry() : parent(selector) { selector.setBounds(0, 0, 300, 30); }

    Messages messages()
    {
        // Runs the message loop for 30 ms first, so posts delivered through it are in
        // parent.messages when they are read.
        pump_for(30);
        return parent.messages;
    }

    FakeUiServices services;
    VORN_SG_SELECTOR selector{ 5110, VORN_SG_SELECTOR::Preset };
    ParentSpy parent;
};

// Lower-case letters and full stops, typed key by key.
void type(XTestInput& input, const char* text)
{
    // Maps each letter onto consecutive keysyms counted from XK_a, so only 'a' to 'z' and '.' give
    // the intended key; for example, 'c' gives XK_a + 2.
    for (const char* c = text; *c != 0; ++c)
        input.type_key(*c == '.' ? XK_period : XK_a + (unsigned long) (*c - 'a'));
}

juce::String presets_path()
{
    juce::String folder, unused;
    // Only the presets folder is used; the second output is ignored. The byte length of this path
    // sets the longest name the entry accepts below.
    _get_path_ZOLT_CURRENT_PLUGIN_Presets(folder, unused);
    return folder;
}
}

TEST(VORN_SG_SELECTOR_Tags, CategoryTestAndDisplayText)
{
    // Category 0 holds for every item. A two-digit tag such as (A11) matches all four categories,
    // and (A01) matches all but 1. A one-digit tag such as (A1) matches only 0. The display text
    // loses the pack prefix and a trailing tag.
    const struct
    {
        const char* item;
        const char* display;
        bool in[4];   // categories 0, 1, 2, 3
    } cases[] = {
        { "Factory Pack 1/Attack Huff", "Attack Huff", { true, false, false, false } },
        { "Pad(A11)", "Pad", { true, true, true, true } },
        { "INIT", "INIT", { true, false, false, false } },
        { "Pack/Pad(A01)", "Pad", { true, false, true, true } },
        { "Pack/Pad(A1)", "Pad", { true, false, false, false } },
        { "Old (ab) Pad(A01)", "Old  Pad(A01)", { true, true, false, false } },
        { "Pack/User(B10)", "User", { true, true, false, false } },
    };
    for (const auto& c : cases)
        for (int category = 0; category < 4; ++category)
        {
            // check_if_tagged rewrites its argument in place, so each category check starts from a
            // fresh copy of the item.
            juce::String text = c.item;
            EXPECT_EQ(VORN_SG_SELECTOR::check_if_tagged(text, category), c.in[category])
                << c.item << ", category " << category;
            EXPECT_EQ(text, c.display) << c.item;
        }
    // Categories above 3 are also accepted: G(G00) counts as in 9 but not in 10.
    juce::String text = "G(G00)";
    EXPECT_TRUE(VORN_SG_SELECTOR::check_if_tagged(text, 9));
    EXPECT_FALSE(VORN_SG_SELECTOR::check_if_tagged(text, 10));
}

TEST(VORN_SG_SELECTOR_Tags, CurrentNameDropsTheTagKeepsThePackAndFitsItsBlock)
{
    VORN_SG_SELECTOR selector(5110, VORN_SG_SELECTOR::Preset);
    // The name and tag are given separately; the exported name keeps the 'Pack/' prefix but not
    // the tag.
    selector.add_selection("Pack/Name", "(A01)");
    // 300 two-byte UTF-8 characters: the export must be cut to 510 bytes, at a character boundary.
    selector.add_selection(juce::String::repeatedString(juce::CharPointer_UTF8("\xc3\xa9"), 300), "");
    selector.current = 0;
    // The buffer is owned by the caller and released with delete[], hence unique_ptr<char[]>.
    std::unique_ptr<char[]> name(selector.get_Current_Selected_char());
    EXPECT_STREQ(name.get(), "Pack/Name");

    selector.current = 1;
    name.reset(selector.get_Current_Selected_char());
    EXPECT_EQ(std::strlen(name.get()), 510u) << "255 two-byte characters, none cut in half";

    // An index past the two items yields an empty string.
    selector.current = 7;
    name.reset(selector.get_Current_Selected_char());
    EXPECT_STREQ(name.get(), "");
}

TEST(VORN_SG_SELECTOR_NameEntry, TypedNamesAreFilteredCleanedOrRefused)
{
    // too_long makes the path bytes plus the name plus 4 come to exactly 512, which is refused;
    // longest is one character shorter and is accepted.
    const juce::String too_long = juce::String::repeatedString("x", 512 - (int) presets_path().getNumBytesAsUTF8() - 4);
    const juce::String longest = too_long.dropLastCharacters(1);
    // Full stops are dropped and ':' becomes '_', while slashes, spaces and brackets stay. A name
    // that is empty after cleaning, and 'abc/', are both refused as too short.
    const struct
    {
        juce::String typed;
        juce::String accepted;   // empty: refused
        const char* box;
    } cases[] = {
        { "My.Preset", "MyPreset", nullptr },
        { "a:b", "a_b", nullptr },
        { "Pack/Lead (x)", "Pack/Lead (x)", nullptr },
        { "...", "", "Preset Name too Short" },
        { "abc/", "", "Preset Name too Short" },
        { longest, longest, nullptr },
        { too_long, "", "Preset Name too Long" },
    };
    for (const auto& c : cases)
    {
        // A fresh NameEntry for each case keeps one case's posts and dialogs out of the next.
        NameEntry e;
        e.selector.User_entered_Text(c.typed);
        if (c.box == nullptr)
        {
            EXPECT_EQ(e.selector.entered_name, c.accepted) << c.typed;
            // An accepted name gives exactly one 5179 post and no box; a refused one gives one box
            // and no post.
            EXPECT_EQ(e.messages(), Messages{ 5179 }) << c.typed;
            EXPECT_TRUE(e.services.messages.empty()) << c.typed;
        }
        else
        {
            EXPECT_TRUE(e.messages().empty()) << c.typed;
            ASSERT_EQ(e.services.messages.size(), 1u) << c.typed;
            EXPECT_EQ(e.services.messages[0].title, c.box) << c.typed;
        }
    }
}

// Clicks with the engine stopped only report 5111, but a 5098 confirm still stores the label's
// returned text and posts 5179.
TEST(VORN_SG_SELECTOR_NameEntry, ReturnConfirmsEvenWithTheEngineStopped)
{
    NameEntry e;
    e.selector.engine_running = false;
    e.selector.name_label->returned_text = "Night Drive";
    e.selector.handleCommandMessage(5098);
    EXPECT_TRUE(e.selector.name_confirmed);
    EXPECT_EQ(e.selector.entered_name, "Night Drive");
    EXPECT_EQ(e.messages(), Messages{ 5179 });
}

TEST(VORN_SG_SELECTOR_NameEntryOnScreen, TypingAndReturnReportTheNameAndEscapePostsNothing)
{
    XTestInput input;
    ASSERT_TRUE(input.available());
    FakeUiServices services;
    // The look and feel is installed before the selector is built, so the selector is created and
    // drawn with it.
    const OndrixLookAndFeel::ScopedDefault look;
    VORN_SG_SELECTOR selector(5110, VORN_SG_SELECTOR::Preset);
    selector.add_selection("INIT", "");
    DesktopWindow window(selector, 360, 36);
    ASSERT_TRUE(window.wait_until_shown());

    // Shows the label above the selector with empty text and opens its editor; the 50 ms pump lets
    // the editor appear before keys are typed.
    auto open_field = [&] {
        selector.name_label->setVisible(true);
        selector.name_label->setAlwaysOnTop(true);
        selector.name_label->setText("", juce::dontSendNotification);
        selector.name_label->showEditor();
        pump_for(50);
    };
    open_field();
    ASSERT_NE(selector.name_label->getCurrentTextEditor(), nullptr);
    const juce::Image hint = snapshot(selector);
    save_png(hint, "PresetNameEntryHint");
    // While the field is empty, the right part of the window must be brighter than black on
    // average, which means some hint is drawn there.
    EXPECT_GT(PixelProbe::mean_colour(hint, { 180, 4, 170, 26 }).getBrightness(), 0.02f) << "the hint at the right";
    type(input, "my.preset");
    input.type_key(XK_Return);
    EXPECT_TRUE(pump_until([&] { return ! window.messages.empty(); }, 2000));
    EXPECT_EQ(window.messages, Messages{ 5179 });
    // The typed full stop is filtered out, as in the table test.
    EXPECT_EQ(selector.entered_name, "mypreset");

    // Clears the first round's posts and confirmation so the Escape round starts from an
    // unconfirmed name.
    window.messages.clear();
    selector.name_confirmed = false;
    open_field();
    type(input, "other");
    input.type_key(XK_Escape);
    // Escape hides the label. The extra 50 ms pump gives any late post time to arrive before the
    // test checks that none came.
    EXPECT_TRUE(pump_until([&] { return ! selector.name_label->isVisible(); }, 1000));
    pump_for(50);
    EXPECT_TRUE(window.messages.empty());
}
