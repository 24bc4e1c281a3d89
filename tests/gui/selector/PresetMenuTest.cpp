/*
 * Tests PresetMenu, which turns the selector's items and packs into menu lines. It also tests the
 * preset selector that opens the menu, acts on a choice, and steps or picks at random within the
 * block of its menu position. build() returns sub-menus with entries, separators and links. It
 * sorts the pack vector it gets and gives each entry an id that target() maps back to a position.
 * PresetSelector puts the selector in a ParentSpy inside another ParentSpy, so posts to parent and
 * root are seen apart. FakeUiServices records menus and plays back a chosen id.
 */
#include "gui/selector/PresetMenu.h"
#include "gui/selector/VORN_SG_SELECTOR.h"

#include "gui/widgets/OndrixLookAndFeel.h"

#include "MessagePump.h"
#include "ScreenGrab.h"
#include "XTestInput.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"

#include <gtest/gtest.h>

namespace
{
using Messages = std::vector<int>;
// The selector's id; the parent receives it when a choice or step changes the preset.
constexpr int kId = 5110;

// Every name goes in under the same pack name and path, which blind_add_preset accepts.
std::unique_ptr<PRESET_PACK> pack(const juce::String& name, std::initializer_list<const char*> presets)
{
    auto p = std::make_unique<PRESET_PACK>();
    for (const char* preset : presets)
        p->blind_add_preset(name, "/presets/" + name + "/", preset);
    return p;
}

// A preset selector on a parent, which sits on a root, with a scripted menu.
struct PresetSelector
{
    // root is declared after parent and wraps it, so it is built second. Items are added with an
    // empty second argument.
    explicit PresetSelector(std::initializer_list<const char*> items) : parent(selector)
    {
        root.addAndMakeVisible(parent);
        root.setSize(600, 100);
        parent.setSize(400, 100);
        selector.setBounds(0, 0, 300, 30);
        for (const char* item : items)
            selector.add_selection(item, "");
    }

    // Posts reach the parent through the message loop, pumped for 30 ms. The list is not cleared,
    // so counts accumulate over a test.
    Messages messages()
    {
        pump_for(30);
        return parent.messages;
    }
    const juce::PopupMenu& open()
    {
        // The press makes the selector build a menu and hand it to the services, whose last
        // recorded menu is returned.
        selector.mouseDown(mouse_event(selector));
        return services.menus.back();
    }

    FakeUiServices services;
    VORN_SG_SELECTOR selector{ kId, VORN_SG_SELECTOR::Preset };
    ParentSpy parent;
    ParentSpy root{ static_cast<juce::Component&>(parent) };
};

const PresetMenu::Line& sub_menu(const PresetMenu& menu, const juce::String& title)
{
    for (const auto& line : menu.lines)
        if (line.kind == PresetMenu::Line::SubMenu && line.text == title)
            return line;
    // Throwing makes a missing sub-menu fail the test rather than yield a dangling reference.
    throw std::runtime_error("no sub-menu " + title.toStdString());
}

juce::StringArray line_texts(const PresetMenu& menu)
{
    juce::StringArray texts;
    for (const auto& line : menu.lines)
        texts.add(line.kind == PresetMenu::Line::Separator ? "-" : line.text);
    return texts;
}

int id_of(const PresetMenu::Line& line, const juce::String& text)
{
    for (const auto& entry : line.entries)
        if (entry.text == text)
            return entry.id;
    // Returns 0 when no entry has the text; choosing 0 is a dismissal, as the link test shows.
    return 0;
}
}

TEST(PresetMenu, WithoutPacksSeparatorsStandOnlyBetweenGroups)
{
    const juce::StringArray items{ "INIT", "Pad(A11)", "Pack/Lead(A01)" };
    std::vector<std::unique_ptr<PRESET_PACK>> packs;
    const PresetMenu menu = PresetMenu::build(items, packs, {});
    const juce::StringArray expected{ "All Presets (3)", "-", "User", "Favorites", "-",
                                      "More Presets from Partners...", "-", "ZOLT Presets and Video Tips..." };
    EXPECT_EQ(line_texts(menu), expected);
    EXPECT_EQ(menu.lines[5].id, PresetMenu::kPartnerLink);
    EXPECT_EQ(menu.lines[7].id, PresetMenu::kMakerLink);
}

// An empty position ticks the All Presets line and no entry, even with a pack present.
TEST(PresetMenu, StartPositionTicksAllPresetsAndNoEntry)
{
    const juce::StringArray items{ "INIT", "Pad(A11)" };
    std::vector<std::unique_ptr<PRESET_PACK>> packs;
    packs.push_back(pack("Pack", { "x" }));
    const PresetMenu menu = PresetMenu::build(items, packs, {});
    for (const auto& line : menu.lines)
    {
        EXPECT_EQ(line.ticked, line.text.startsWith("All Presets")) << line.text;
        for (const auto& entry : line.entries)
            EXPECT_FALSE(entry.ticked) << entry.text;
    }
}

// Pad(A11) lands in User and Favorites, Bass(A10) and untagged Old in User, and Lead(A01) in
// Favorites. build sorts the packs ignoring case, so A precedes b. Position {11, 0} then ticks b
// and its first entry, and both pack lines carry the icon.
TEST(PresetMenu, BlocksHoldTheirCategoriesAndPacksComeSortedWithTheirIcon)
{
    const juce::StringArray items{ "INIT", "Pad(A11)", "Old", "b/Lead(A01)", "a/Bass(A10)" };
    std::vector<std::unique_ptr<PRESET_PACK>> packs;
    packs.push_back(pack("b", { "Lead" }));
    packs.push_back(pack("A", { "Bass" }));
    const PresetMenu menu = PresetMenu::build(items, packs, { 11, 0 });
    auto texts = [](const PresetMenu::Line& line) {
        juce::StringArray t;
        for (const auto& e : line.entries)
            t.add(e.text);
        return t;
    };
    EXPECT_EQ(texts(sub_menu(menu, "All Presets (5)")), juce::StringArray({ "INIT", "Pad", "Old", "Lead", "Bass" }));
    EXPECT_EQ(texts(sub_menu(menu, "User")), juce::StringArray({ "Pad", "Old", "Bass" }));
    EXPECT_EQ(texts(sub_menu(menu, "Favorites")), juce::StringArray({ "Pad", "Lead" }));
    EXPECT_EQ(packs[0]->name, "A");
    const juce::StringArray expected{ "All Presets (5)", "-", "User", "Favorites", "-", "A", "-", "b", "-",
                                      "More Presets from Partners...", "-", "ZOLT Presets and Video Tips..." };
    EXPECT_EQ(line_texts(menu), expected);
    EXPECT_TRUE(sub_menu(menu, "b").ticked);
    EXPECT_TRUE(sub_menu(menu, "b").entries[0].ticked);
    EXPECT_FALSE(sub_menu(menu, "A").ticked);
    EXPECT_TRUE(sub_menu(menu, "A").pack);

    const juce::PopupMenu popup = menu.popup(juce::Image(juce::Image::ARGB, 4, 4, true));
    juce::PopupMenu::MenuItemIterator it(popup);
    int icons = 0;
    while (it.next())
        icons += it.getItem().image != nullptr ? 1 : 0;
    EXPECT_EQ(icons, 2);
}

// 1500 items appear in All Presets, User and Favorites, 4500 entries in all. Every id is distinct,
// and target() maps it to its item index, as {2, 1499} for P1499 under Favorites.
TEST(PresetMenu, FifteenHundredPresetsMapToTheirOwnEntries)
{
    juce::StringArray items;
    for (int i = 0; i < 1500; ++i)
        items.add("P" + juce::String(i) + "(A11)");
    std::vector<std::unique_ptr<PRESET_PACK>> packs;
    const PresetMenu menu = PresetMenu::build(items, packs, {});
    std::set<int> ids;
    for (const auto& line : menu.lines)
        for (const auto& entry : line.entries)
        {
            EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
            const auto target = menu.target(entry.id);
            ASSERT_TRUE(target.has_value());
            EXPECT_EQ(items[target->position.entry].upToFirstOccurrenceOf("(", false, false), entry.text);
        }
    EXPECT_EQ(ids.size(), 4500u);
    EXPECT_EQ(menu.target(id_of(sub_menu(menu, "Favorites"), "P1499"))->position, (PresetMenuPosition{ 2, 1499 }));
}

// lock_state is set so the choice can be seen to reset the lock. Choosing e under Favorites makes
// item 5 current and the position value 2005, that is block 2 times 1000 plus 5. The caption is
// then marked outdated, and one kId reaches the parent.
TEST(PresetSelectorMenu, AFavoritesChoiceSetsTheItemIndexAndThePosition)
{
    PresetSelector s({ "INIT", "a", "b", "c(A00)", "d", "e(A01)" });
    s.selector.lock_button->lock_state = 2;
    s.open();
    const PresetMenu menu = PresetMenu::build(s.selector.items, s.selector.packs, {});
    s.services.choose(id_of(sub_menu(menu, "Favorites"), "e"));
    EXPECT_EQ(s.selector.current, 5);
    EXPECT_EQ(s.selector.menu_position.value(), 2005);
    EXPECT_TRUE(s.selector.caption_outdated);
    EXPECT_TRUE(s.selector.lock_button->lock_reset);
    EXPECT_EQ(s.messages(), Messages{ kId });
}

// Choosing 0 dismisses. The link ids post 5075 and 5074 to the root, not the parent, and current
// stays -1.
TEST(PresetSelectorMenu, LinksGoToTheRootAndDismissingDoesNothing)
{
    PresetSelector s({ "INIT" });
    s.open();
    s.services.choose(0);
    s.open();
    s.services.choose(PresetMenu::kPartnerLink);
    s.open();
    s.services.choose(PresetMenu::kMakerLink);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(s.root.messages, (Messages{ 5075, 5074 }));
    EXPECT_EQ(s.selector.current, -1);
}

// Pad in Pack loads item 2, "Pack/Pad(A01)", not the top-level "Pad". The pack sorts Gone before
// Pad, so the position entry is 1.
TEST(PresetSelectorMenu, APackEntryLoadsThePackPresetEvenWhenATopLevelOneHasItsName)
{
    PresetSelector s({ "INIT", "Pad", "Pack/Pad(A01)" });
    s.selector.packs.push_back(pack("Pack", { "Pad", "Gone" }));
    s.open();
    const PresetMenu menu = PresetMenu::build(s.selector.items, s.selector.packs, {});
    s.services.choose(id_of(sub_menu(menu, "Pack"), "Pad"));
    EXPECT_EQ(s.selector.current, 2);
    EXPECT_EQ(s.selector.menu_position, (PresetMenuPosition{ 10, 1 }));

    // A name that no item carries changes nothing and posts nothing more.
    s.open();
    s.services.choose(id_of(sub_menu(menu, "Pack"), "Gone"));
    EXPECT_EQ(s.selector.current, 2);
    EXPECT_EQ(s.selector.menu_position, (PresetMenuPosition{ 10, 1 }));
    EXPECT_EQ(s.messages(), Messages{ kId });
}

// Stepping back from index 0 does nothing. Two steps forward reach 2, and the third, at the end,
// does nothing, so two posts.
TEST(PresetSelectorStepping, AllPresetsStepsWithoutWrapping)
{
    PresetSelector s({ "INIT", "a", "b" });
    s.selector.current = 0;
    s.selector.handleCommandMessage(5096);
    s.selector.handleCommandMessage(5097);
    s.selector.handleCommandMessage(5097);
    s.selector.handleCommandMessage(5097);
    EXPECT_EQ(s.selector.current, 2);
    EXPECT_EQ(s.selector.menu_position, (PresetMenuPosition{ 0, 2 }));
    EXPECT_EQ(s.messages(), (Messages{ kId, kId }));
}

// In block 1 steps skip the pack items, going from 1 to 3 and back. Steps past either end post
// nothing.
TEST(PresetSelectorStepping, CategoryBlocksSkipNonMembers)
{
    PresetSelector s({ "Pack/x", "Pad(A11)", "Pack/y", "Lead(A01)", "Pack/z" });
    s.selector.menu_position = { 1, 1 };
    s.selector.current = 1;
    s.selector.handleCommandMessage(5097);
    EXPECT_EQ(s.selector.current, 3);
    EXPECT_EQ(s.selector.menu_position.value(), 1003);
    s.selector.handleCommandMessage(5097);   // nothing after it
    s.selector.handleCommandMessage(5096);
    s.selector.handleCommandMessage(5096);   // nothing before index 1
    EXPECT_EQ(s.selector.current, 1);
    EXPECT_EQ(s.messages(), (Messages{ kId, kId }));
}

// Pack block 10 steps over the pack's own list. Back from a does nothing, forward reaches b at
// entry 1, and forward again stops, so one post.
TEST(PresetSelectorStepping, PackSteppingStopsAtBothEnds)
{
    PresetSelector s({ "INIT", "P/a", "P/b" });
    s.selector.packs.push_back(pack("P", { "a", "b" }));
    s.selector.menu_position = { 10, 0 };
    s.selector.current = 1;
    s.selector.handleCommandMessage(5096);
    s.selector.handleCommandMessage(5097);
    s.selector.handleCommandMessage(5097);
    EXPECT_EQ(s.selector.current, 2);
    EXPECT_EQ(s.selector.menu_position, (PresetMenuPosition{ 10, 1 }));
    EXPECT_EQ(s.messages(), Messages{ kId });
}

// A one-member block posts nothing, except block 0, which posts its item again. Seed 7 makes the
// picks repeatable. In block 1 no pick repeats the current item, the position follows as 1000 plus
// the index, and the lock is reset.
TEST(PresetSelectorRandom, PicksFromTheBlockAndNeverTheSameInACategory)
{
    PresetSelector one({ "INIT", "Pack/x", "Solo(A01)" });
    one.selector.menu_position = { 2, 2 };
    one.selector.current = 2;
    one.selector.handleCommandMessage(5099);
    EXPECT_TRUE(one.messages().empty()) << "a block of one member";

    PresetSelector s({ "a", "b", "c" });
    s.selector.menu_position = { 1, 0 };
    s.selector.current = 0;
    s.selector.lock_button->lock_state = 1;
    s.selector.random.setSeed(7);
    for (int i = 0; i < 10; ++i)
    {
        const int before = s.selector.current;
        s.selector.handleCommandMessage(5099);
        EXPECT_NE(s.selector.current, before);
        EXPECT_EQ(s.selector.menu_position.value(), 1000 + s.selector.current);
    }
    EXPECT_TRUE(s.selector.lock_button->lock_reset);
    EXPECT_EQ(s.messages().size(), 10u);

    PresetSelector single({ "INIT" });
    single.selector.current = 0;
    single.selector.handleCommandMessage(5099);
    EXPECT_EQ(single.messages(), Messages{ kId }) << "block 0 posts its one item again";
}

// Needs XTest to click on a shown window. The popup must be at least the selector's 360 pixels
// wide, with over 60% of its pixels within 4 of 0xFF0C0C0C. Dismissing it sends nothing to the
// window.
TEST(PresetSelectorMenuOnScreen, AClickOpensTheMenuInTheSelectorsLookWithPackIcons)
{
    XTestInput input;
    ASSERT_TRUE(input.available());
    const OndrixLookAndFeel::ScopedDefault look;
    VORN_SG_SELECTOR selector(kId, VORN_SG_SELECTOR::Preset);
    for (const char* item : { "INIT", "Night Drive(A01)", "Drums/Kick", "Keys/Soft Pad(A01)" })
        selector.add_selection(item, "");
    selector.packs.push_back(pack("Keys", { "Soft Pad" }));
    selector.packs.push_back(pack("Drums", { "Kick" }));
    selector.current = 1;
    DesktopWindow window(selector, 360, 36);
    ASSERT_TRUE(window.wait_until_shown());

    juce::Component* popup = window.open_popup(
        [&] { input.click(selector.localPointToGlobal(juce::Point<int>(180, 18))); });
    ASSERT_NE(popup, nullptr);
    const juce::Image shown = ScreenGrab::window_of(*popup);
    save_png(shown, "PresetMenu");
    EXPECT_GE(shown.getWidth(), 360) << "at least as wide as the selector";
    EXPECT_GT(PixelProbe::share_near(shown, shown.getBounds(), juce::Colour(0xFF0C0C0C), 4), 0.6f);

    juce::PopupMenu::dismissAllActiveMenus();
    pump_for(100);
    EXPECT_TRUE(window.messages.empty());
}
