/*
 * Tests the shape generator editor's side panel, its layout helper and its snap-grid ladder,
 * checking how command messages, timer ticks, keys and mouse presses become engine records and
 * messages to the parent window. Each panel test builds a PanelUnderTest, which owns a generator
 * with a fixed parameter block and holds the panel as its child. Tests call handleCommandMessage,
 * tick or the fake input directly, then read the results through take_records for engine posts and
 * parent_messages for commands the panel posted upward. Most tests read both once before acting,
 * so that output already queued is not counted in the expectation.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"

#include "MessagePump.h"
#include "gui/shape_editor/SidePanelLayout.h"
#include "gui/shape_editor/SnapGridLadder.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "shapes/SG.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using PropsPanel = VORN_SG_EDITOR_PROPS;
using Button = VORN_SG_EDITOR_BUTTON;
using Messages = std::vector<int>;

// A copy of one queued engine post, taken before the post is released, so tests can compare it
// after the post is gone.
struct PropsRecord
{
    int command;
    int int_a, int_b;
    float value_a;
    std::vector<int32_t> block;   // the data block of 1031

    // Equality compares only the command and the two ints. Tests check value_a and the 1031 data
    // block separately, by index.
    bool operator==(const PropsRecord& other) const
    {
        return command == other.command && int_a == other.int_a && int_b == other.int_b;
    }
};

// Prints the same three fields that equality compares, so a failed EXPECT_EQ on record vectors
// shows what differed.
std::ostream& operator<<(std::ostream& out, const PropsRecord& r)
{
    return out << "{" << r.command << ", " << r.int_a << ", " << r.int_b << "}";
}

// One table shared by every panel the tests build. It is a function-local static, so it outlives
// every panel that points at it.
fast_Bezier& props_bezier()
{
    static fast_Bezier table;
    return table;
}

// Builds a generator with exactly `shapes` default shapes. Zero is allowed and gives an empty
// morph strip. The block's four IDs match the ones the panel is built with, and take_records
// expects them on every post. The grid starts at 16 by 16, unlinked, with snap off and pencil mode
// 0. The tests below start from these values, for example 16 stepping down to 12.
std::unique_ptr<SG> shape_generator(int shapes)
{
    auto sg = std::make_unique<SG>();
    // Clearing first makes the shape count exact, whatever the SG starts with.
    sg->shapes.clear();
    while ((int) sg->shapes.size() < shapes)
        sg->shapes.push_back(VORN_SHAPE_Store::create_default());
    SG_PARAM_BLOCK& block = *sg->block;
    block.ID_RK = 0;
    block.ID_LV = 26;
    block.ID_FX = 3;
    block.ID_SG = 34;
    // The colon matters: the caption test expects the name to show only up to it, as "Dry/Wet".
    SG_copy_text(block.SG_NAME, "Dry/Wet: Seq");
    block.SG_GRID_X = 16;
    block.SG_GRID_Y = 16;
    block.SG_GRID_XY_LINK = 0;
    block.SG_GRID_SNAP = 0;
    block.SG_PENCIL_MODE = 0;
    return sg;
}

// A panel bound to a generator of `shapes` shapes, as the window's child,
// with its timer stopped: tests tick it and read the fake input.
struct PanelUnderTest : juce::Component
{
    explicit PanelUnderTest(int shapes = 1) : sg(shape_generator(shapes))
    {
        // The panel keeps sg.get(). Because panel is declared after sg, it is destroyed first, so
        // the generator outlives it.
        panel = std::make_unique<PropsPanel>(sg.get(), std::array<int, 4>{ 0, 26, 3, 34 }, &props_bezier());
        // With the timer stopped, timerCallback runs only through tick(), so each test decides
        // exactly how many polls happen.
        panel->stopTimer();
        addAndMakeVisible(*panel);
        panel->setSize(300, 600);
        // A veil of 0 leaves the paint uncovered. The paint test raises it to 1 and expects a
        // fully black image.
        panel->Veil = 0.0f;
    }

    ~PanelUnderTest() override
    {
        // Drains and releases any posts still queued before the panel is destroyed.
        // removeAllChildren detaches the panel before the member destructors delete it.
        take_records();
        removeAllChildren();
    }

    // Collects the commands the panel posts to its parent. These arrive through the message loop,
    // which is why parent_messages pumps it first.
    void handleCommandMessage(int message) override { messages.push_back(message); }

    // The messages the panel posted to its parent since the last call.
    Messages parent_messages()
    {
        // Posted command messages are delivered asynchronously; pumping lets them reach
        // handleCommandMessage before they are read.
        pump_for(30);
        // Returns what was collected and leaves the list empty, so each call sees only the
        // messages since the previous call.
        return std::exchange(messages, {});
    }

    // The records the panel queued for the engine since the last call.
    std::vector<PropsRecord> take_records()
    {
        std::vector<COMMAND_POST*> posted;
        // Takes every queued post out of the panel. Each one is released below after it is copied,
        // so a second call returns only posts made in between.
        panel->fill_all_posts(&posted);
        std::vector<PropsRecord> records;
        for (COMMAND_POST* p : posted)
        {
            // Every post must carry the same four IDs the panel was constructed with.
            EXPECT_EQ((std::array<int, 4>{ p->rk, p->lv, p->fx, p->sg }), (std::array<int, 4>{ 0, 26, 3, 34 }));
            PropsRecord r{ p->command, p->int_a, p->int_b, p->value_a, {} };
            // For 1031, int_a is the number of int32 values in data. In the order test, 3 values
            // come out as {2, 0, 1}.
            if (p->command == 1031 && p->data != nullptr)
            {
                r.block.resize((size_t) p->int_a);
                std::memcpy(r.block.data(), p->data, r.block.size() * sizeof(int32_t));
            }
            records.push_back(std::move(r));
            COMMAND_POST_release(p);
        }
        return records;
    }

    void tick() { panel->timerCallback(); }

    // Sets the current morph input that the panel reads to pick the nearest shape. With three
    // shapes, 0.5 selects shape 1 and 1.0 selects shape 2, as the tests below rely on.
    void set_morph(float position) { sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = position; }

    FakeClock clock;
    FakeInput input;
    std::unique_ptr<SG> sg;
    std::unique_ptr<PropsPanel> panel;
    Messages messages;
};

// Modifier sets handed to input.hold; the panel's timer reads them on the next tick.
const juce::ModifierKeys kShiftKey(juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kAlt(juce::ModifierKeys::altModifier);
const juce::ModifierKeys kCtrl(juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys kAltCtrl(juce::ModifierKeys::altModifier | juce::ModifierKeys::ctrlModifier);

// Returns which tool buttons are lit. Only IDs 0, 1, 2, 3 and 5 are tools; 4 is skipped. Tests
// expect exactly one entry, or none after rebinding to an unknown pencil mode.
std::vector<int> lit_tools(PropsPanel& panel)
{
    std::vector<int> lit;
    for (int id : { 0, 1, 2, 3, 5 })
        if (panel.button(id).Button_State != 0)
            lit.push_back(id);
    return lit;
}
}

TEST(SidePanelLayout, PlacesButtonsHelpStripAndCloseCrossForA300By600Panel)
{
    const SidePanelLayout::Layout layout = SidePanelLayout::compute(300, 600);
    // For a 600-high panel, the header is 42 high and the button grid fits.
    EXPECT_EQ(layout.header, 42);
    EXPECT_TRUE(layout.grid);
    struct Case
    {
        int id;
        juce::Rectangle<int> bounds;
    };
    // T = 90, A = 510, d = 8.94, e = 283.696, m = 1.785.
    for (const Case c : { Case{ Button::BUTTON_SNAP, { 11, 92, 138, 47 } },
                          Case{ Button::BUTTON_LINE_PENCIL, { 223, 194, 67, 47 } },
                          Case{ Button::BUTTON_GRID_LINK, { 117, 143, 67, 47 } },
                          Case{ Button::BUTTON_PASTE, { 82, 500, 67, 47 } },
                          Case{ Button::BUTTON_CAPTURE, { 11, 551, 138, 47 } },
                          Case{ Button::BUTTON_PLUS_PENCIL, {} },
                          Case{ Button::BUTTON_MORPH_MODE, {} } })
        EXPECT_EQ(layout.buttons[(size_t) c.id], c.bounds) << c.id;
    EXPECT_EQ(layout.knob_a, juce::Rectangle<int>(11, 296, 53, 47));
    EXPECT_EQ(layout.help_strip, juce::Rectangle<int>(1, 295, 297, 50));
    EXPECT_EQ(layout.close_cross, juce::Rectangle<int>(262, 4, 33, 33));
    // The header strip stops at x 258, four pixels before the close cross at 262. Its height, 84,
    // is two header rows of 42; the header press test relies on this when a press at y 90 does
    // nothing.
    EXPECT_EQ(SidePanelLayout::header_strip(300, 600), juce::Rectangle<int>(0, 0, 258, 84));
}

TEST(SidePanelLayout, ATooSmallButtonAreaOrWidthLeavesTheGridButStillPlacesHelpAndCross)
{
    // The grid needs a height of at least 46 at width 300, and a width of at least 13 at height
    // 600.
    EXPECT_TRUE(SidePanelLayout::compute(300, 46).grid);    // A = 40
    EXPECT_FALSE(SidePanelLayout::compute(300, 45).grid);   // A = 39
    EXPECT_FALSE(SidePanelLayout::compute(12, 600).grid);   // e = 9.52
    EXPECT_TRUE(SidePanelLayout::compute(13, 600).grid);

    PanelUnderTest t;
    const juce::Rectangle<int> snap = t.panel->button(Button::BUTTON_SNAP).getBounds();
    // Shrinking below the grid threshold keeps the buttons where they were, while the help strip
    // and close cross are still laid out again.
    t.panel->setSize(300, 45);
    EXPECT_EQ(t.panel->button(Button::BUTTON_SNAP).getBounds(), snap);
    EXPECT_EQ(t.panel->Help_Strip->getBounds(), SidePanelLayout::compute(300, 45).help_strip);
    EXPECT_TRUE(t.panel->Help_Strip->isVisible());
    // The cross moves just past the right edge with zero size, so it can't be hit.
    EXPECT_EQ(t.panel->Close_Cross->getBounds(), juce::Rectangle<int>(301, 4, 0, 0));   // c = 3
}

TEST(SnapGridLadder, StepsAlongTheLadderWrapsAtBothEndsAndShiftStepsByOne)
{
    struct Case
    {
        int from;
        bool fine;
        int down, up;
    };
    // Coarse steps move between rungs such as 12, 16 and 24, and wrap: 2 down goes to 64, and 64
    // up goes to 2. A value off the ladder steps to its neighbouring rungs, so 50 goes to 48 or
    // 64. Fine steps move by one but still wrap at the ends, so 64 up is 2 and 2 down is 64.
    for (const Case c : { Case{ 2, false, 64, 3 }, Case{ 64, false, 48, 2 }, Case{ 5, false, 4, 6 },
                          Case{ 5, true, 4, 6 }, Case{ 7, true, 6, 8 }, Case{ 4, false, 3, 6 },
                          Case{ 3, false, 2, 4 }, Case{ 16, false, 12, 24 }, Case{ 2, true, 64, 3 },
                          Case{ 64, true, 63, 2 }, Case{ 1, false, 64, 3 }, Case{ 50, false, 48, 64 } })
    {
        EXPECT_EQ(SnapGridLadder::down(c.from, c.fine), c.down) << c.from << " " << c.fine;
        EXPECT_EQ(SnapGridLadder::up(c.from, c.fine), c.up) << c.from << " " << c.fine;
    }
}

TEST(VORN_SG_EDITOR_PROPS, GridClicksPostTheNewCountAndBothAxesWhenLinked)
{
    PanelUnderTest t;
    t.take_records();
    t.panel->handleCommandMessage(5014);   // 16 down
    // 1035 carries the new X count in int_a. The count also lands in the X button and the block, Y
    // stays 16, and the window gets 5022.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1035, 12, 0, 0, {} } }));
    EXPECT_EQ(t.panel->button(Button::BUTTON_GRID_X).Button_Value, 12);
    EXPECT_EQ(t.sg->block->SG_GRID_X, 12);
    EXPECT_EQ(t.sg->block->SG_GRID_Y, 16);
    EXPECT_EQ(t.parent_messages(), Messages{ 5022 });

    // Linking copies X into Y; a Y step then moves both.
    t.panel->handleCommandMessage(5018);
    // Turning the link on posts the link state 1035's sibling 1037 with 1, then 1036 with the
    // copied Y of 12, in that order.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1037, 1, 0, 0, {} }, { 1036, 12, 0, 0, {} } }));
    EXPECT_EQ(t.panel->button(Button::BUTTON_GRID_Y).Button_Value, 12);
    t.panel->handleCommandMessage(5017);
    // A Y step while linked posts Y first, then X with the same value.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1036, 16, 0, 0, {} }, { 1035, 16, 0, 0, {} } }));
    EXPECT_EQ(t.sg->block->SG_GRID_X, 16);
    EXPECT_EQ(t.panel->button(Button::BUTTON_GRID_X).Button_Value, 16);

    // Linking again with X = Y still tells the engine Y.
    t.panel->handleCommandMessage(5019);
    t.panel->handleCommandMessage(5018);
    EXPECT_EQ(t.take_records(),
              (std::vector<PropsRecord>{ { 1037, 0, 0, 0, {} }, { 1037, 1, 0, 0, {} }, { 1036, 16, 0, 0, {} } }));

    // Shift held makes the step fine.
    t.panel->Shift_Down = true;
    t.panel->handleCommandMessage(5015);
    // Fine step from 16 gives 17. Because the link is still on, X is posted first and Y follows.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1035, 17, 0, 0, {} }, { 1036, 17, 0, 0, {} } }));
}

TEST(VORN_SG_EDITOR_PROPS, ToolMessagesLightOneToolAndSendItsPencilMode)
{
    struct Case
    {
        int message;
        int lit;
        int clicked;
        int pencil_mode;
    };
    PanelUnderTest t;
    t.take_records();
    t.parent_messages();
    // Each case gives the message, the tool expected lit, the clicked tool and the pencil mode
    // posted with 1034. 5008 and 5009 both post mode 3, and no tool posts mode 2.
    for (const Case c : { Case{ 5008, 2, 2, 3 }, Case{ 5010, 5, 5, 4 }, Case{ 5007, 1, 1, 1 },
                          Case{ 5009, 3, 3, 3 }, Case{ 5006, 0, 0, 0 } })
    {
        SCOPED_TRACE(c.message);
        t.panel->handleCommandMessage(c.message);
        EXPECT_EQ(lit_tools(*t.panel), std::vector<int>{ c.lit });
        EXPECT_EQ(t.panel->Clicked_Tool, c.clicked);
        EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1034, c.pencil_mode, 0, 0, {} } }));
        // Tool messages are forwarded to the parent unchanged, besides being handled by the panel.
        EXPECT_EQ(t.parent_messages(), Messages{ c.message });
    }
}

TEST(VORN_SG_EDITOR_PROPS, SnapMessagesGoToTheWindowAndTheEngine)
{
    PanelUnderTest t;
    t.take_records();
    t.parent_messages();
    t.panel->handleCommandMessage(5012);
    t.panel->handleCommandMessage(5013);
    // Clicked snap messages post 1038 with 1 or 0. Shift-driven snap, in the modifier test, posts
    // no record.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1038, 1, 0, 0, {} }, { 1038, 0, 0, 0, {} } }));
    EXPECT_EQ(t.parent_messages(), (Messages{ 5012, 5013 }));
}

TEST(VORN_SG_EDITOR_PROPS, HoverHelpPosts5052OnlyWhenTheOperationCodeChanges)
{
    PanelUnderTest t;
    t.parent_messages();
    PropsPanel& panel = *t.panel;
    // Sets Mouse_Over on only the given button, or on none for -1, then has the panel recompute
    // the hover through 5026.
    auto hover = [&](int id) {
        for (int other = 0; other < Button::kButtonCount; ++other)
            panel.button(other).Mouse_Over = other == id;
        panel.handleCommandMessage(5026);
    };
    hover(Button::BUTTON_SNAP);
    // Setting buttons such as snap and the grid counts report the shared code 255. Moving between
    // them changes the strip text but posts no 5052.
    EXPECT_EQ(panel.Hovered_Operation, 255);
    EXPECT_EQ(panel.Help_Strip->text, "SNAP TO GRID\n(SHIFT)");
    EXPECT_EQ(t.parent_messages(), Messages{ 5052 });
    hover(Button::BUTTON_GRID_X);   // another setting button: same code
    EXPECT_EQ(panel.Help_Strip->text, "SNAP GRID X\nLR Click / Shift=fine / Wheel");
    EXPECT_EQ(t.parent_messages(), Messages{});
    hover(Button::BUTTON_MIRROR);
    // Other buttons report their own ID as the operation code, so the change from 255 posts 5052.
    EXPECT_EQ(panel.Hovered_Operation, Button::BUTTON_MIRROR);
    EXPECT_EQ(t.parent_messages(), Messages{ 5052 });
    hover(-1);   // nothing hovered: the strip keeps its text
    // Going from the mirror's code to -1 is a change too, so 5052 is posted, while the text stays
    // as it was.
    EXPECT_EQ(panel.Hovered_Operation, -1);
    EXPECT_EQ(panel.Help_Strip->text, "MIRROR\n");
    EXPECT_EQ(t.parent_messages(), Messages{ 5052 });
    panel.handleCommandMessage(5030);
    EXPECT_EQ(panel.Help_Strip->text, "CLOSE\n(Keyboard ESC if in pref)");
    // The close text comes with its own current_id of 40.
    EXPECT_EQ(panel.Help_Strip->current_id, 40);
}

TEST(VORN_SG_EDITOR_PROPS, RebindingLightsTheStoredToolAndResetsTheClickedTool)
{
    struct Case
    {
        int pencil_mode;
        std::vector<int> lit;
        Messages posted;
    };
    // Modes 0, 1, 3 and 4 light tools 0, 1, 2 and 5 and post the matching tool message. Mode 3
    // maps to tool 2, not 3. Modes 2 and 7 light nothing and post nothing.
    for (const Case& c : { Case{ 0, { 0 }, { 5006 } }, Case{ 1, { 1 }, { 5007 } }, Case{ 3, { 2 }, { 5008 } },
                           Case{ 4, { 5 }, { 5010 } }, Case{ 2, {}, {} }, Case{ 7, {}, {} } })
    {
        SCOPED_TRACE(c.pencil_mode);
        PanelUnderTest t;
        // Clicking the step pencil first shows that rebinding sets Clicked_Tool back to 0 rather
        // than keeping the earlier click.
        t.panel->handleCommandMessage(5008);
        t.parent_messages();
        t.sg->block->SG_PENCIL_MODE = c.pencil_mode;
        t.panel->update_SG_Current(t.sg.get());
        EXPECT_EQ(lit_tools(*t.panel), c.lit);
        EXPECT_EQ(t.panel->Clicked_Tool, 0);
        EXPECT_EQ(t.parent_messages(), c.posted);
    }
}

TEST(VORN_SG_EDITOR_PROPS, RebindingTakesGridSnapLinkMorphModeAndColourFromTheGenerator)
{
    PanelUnderTest t;
    SG_PARAM_BLOCK& block = *t.sg->block;
    block.SG_GRID_X = 24;
    block.SG_GRID_Y = 6;
    block.SG_GRID_SNAP = 1;
    block.SG_GRID_XY_LINK = 1;
    block.SG_SHAPE_MORPH_MODE = 2;
    block.SG_MODE = 9;
    block.SG_COLOR_[12] = 0xFF112233;
    // Rebinding copies the grid counts into the button values and snap, link and morph mode into
    // button states. SG_MODE 9 is expected to show as selector index 4.
    t.panel->update_SG_Current(t.sg.get());
    EXPECT_EQ(t.panel->button(Button::BUTTON_GRID_X).Button_Value, 24);
    EXPECT_EQ(t.panel->button(Button::BUTTON_GRID_Y).Button_Value, 6);
    EXPECT_EQ(t.panel->button(Button::BUTTON_SNAP).Button_State, 1);
    EXPECT_EQ(t.panel->button(Button::BUTTON_GRID_LINK).Button_State, 1);
    EXPECT_EQ(t.panel->button(Button::BUTTON_MORPH_MODE).Button_State, 2);
    EXPECT_EQ(t.panel->Mode_Selector->current, 4);
    EXPECT_EQ(t.panel->button(Button::BUTTON_SELECT_MODE).Button_Colour, juce::Colour(0xFF112233));
    // With colour slot 12 at zero, the select-mode button falls back to 0xFF008000 when the
    // visible elements are updated.
    block.SG_COLOR_[12] = 0;
    t.panel->update_visible_elements();
    EXPECT_EQ(t.panel->button(Button::BUTTON_SELECT_MODE).Button_Colour, juce::Colour(0xFF008000));
}

TEST(VORN_SG_EDITOR_PROPS, MembersThePanelHidesExistAndOnlyTheToolGridHelpAndCrossShow)
{
    PanelUnderTest t(3);
    PropsPanel& panel = *t.panel;
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        // Buttons 3, 4, 10 and 20, and every ID from 27 up, are hidden; all others show.
        const bool hidden = id == 3 || id == 4 || id == 10 || id == 20 || id >= 27;
        EXPECT_EQ(panel.button(id).isVisible(), ! hidden) << id;
    }
    for (juce::Component* hidden : std::initializer_list<juce::Component*>{
             panel.Knob_A.get(), panel.Knob_B.get(), &panel.Morph_Strip->array, panel.Add_Button.get(),
             panel.Caption_Label.get(), panel.Mode_Selector.get() })
    {
        // Hidden parts are still children of the panel, so their messages can still be handled;
        // the next test relies on this.
        EXPECT_EQ(hidden->getParentComponent(), &panel);
        EXPECT_FALSE(hidden->isVisible());
    }
    for (auto& tab : panel.Input_Tabs)
    {
        EXPECT_FALSE(tab->isVisible());
        EXPECT_FALSE(tab->isEnabled());
    }
    EXPECT_TRUE(panel.Help_Strip->isVisible());
    EXPECT_TRUE(panel.Help_Strip->compact);
    EXPECT_TRUE(panel.Close_Cross->isVisible());
    EXPECT_EQ(panel.Morph_Strip->get_Current_Size(), 3);
    EXPECT_EQ(panel.Mode_Selector->items, juce::StringArray({ "FLW", "LFO", "SEQ", "ENV", "MPR" }));
    EXPECT_EQ(panel.Mode_Selector->command_id, 5191);
    // There are 18 input tabs. Tab 17 has knob style 1 and a default of 0.5, while tab 5 defaults
    // to 0.
    EXPECT_EQ(panel.Input_Tabs.size(), 18u);
    EXPECT_EQ(panel.Input_Tabs[17]->Knob_Data->style, 1);
    EXPECT_EQ(panel.Input_Tabs[17]->Knob_Data->default_value, 0.5f);
    EXPECT_EQ(panel.Input_Tabs[5]->Knob_Data->default_value, 0.0f);
}

TEST(VORN_SG_EDITOR_PROPS, HiddenSendersMessagesBecomeTheirRecords)
{
    PanelUnderTest t(3);
    PropsPanel& panel = *t.panel;
    // With three shapes, 0.5 makes shape 1 the nearest, which the add message 5178 then posts as
    // 1027 with 1.
    t.set_morph(0.5f);   // nearest shape 1
    t.take_records();
    t.parent_messages();

    panel.handleCommandMessage(5057);
    panel.handleCommandMessage(5058);
    panel.handleCommandMessage(5056);
    panel.handleCommandMessage(5178);
    // The close message acts on the preview whose flag is set, posts its index as 1030 with 2, and
    // clears the flag.
    panel.preview(2)->close_requested = true;
    panel.handleCommandMessage(5181);
    panel.Morph_Strip->array.selected_index = 2;
    panel.handleCommandMessage(5188);
    // Index 3 is past the three items, so 5189 posts nothing; no record for it appears in the list
    // below.
    panel.Morph_Strip->array.selected_index = 3;   // past the items
    panel.handleCommandMessage(5189);
    panel.preview(1)->speed_changed = true;
    panel.preview(1)->shown_speed = 4.0f;
    panel.handleCommandMessage(5196);
    // Tab 4's Last_Value becomes the float of 1039. The three tab messages all post index 4.
    panel.Input_Tabs[4]->Last_Value = 0.25f;
    panel.handleCommandMessage(5125);
    panel.handleCommandMessage(5144);
    panel.handleCommandMessage(5163);
    panel.Morph_Strip->array.final_order = { 2, 0, 1 };
    panel.Morph_Strip->array.final_order_count = 3;
    panel.handleCommandMessage(5187);

    const std::vector<PropsRecord> records = t.take_records();
    // Records come out in the order of the messages. The speed record 1042 carries preview 1 with
    // its shown speed in value_a, and the order record 1031 carries the count 3 with its block.
    EXPECT_EQ(records, (std::vector<PropsRecord>{ { 1033, 1, 0, 0, {} }, { 1033, 2, 0, 0, {} }, { 1033, 0, 0, 0, {} },
                                             { 1027, 1, 0, 0, {} }, { 1030, 2, 0, 0, {} }, { 1032, 2, 0, 0, {} },
                                             { 1042, 1, 0, 0, {} }, { 1039, 4, 0, 0, {} }, { 1040, 4, 0, 0, {} },
                                             { 1041, 4, 0, 0, {} }, { 1031, 3, 0, 0, {} } }));
    EXPECT_FALSE(panel.preview(2)->close_requested);
    EXPECT_FALSE(panel.preview(1)->speed_changed);
    EXPECT_EQ(records[6].value_a, 4.0f);
    EXPECT_EQ(records[7].value_a, 0.25f);
    EXPECT_EQ(records.back().block, (std::vector<int32_t>{ 2, 0, 1 }));
    // Of all these messages, only 5094 reaches the window.
    EXPECT_EQ(t.parent_messages(), Messages{ 5094 });

    panel.handleCommandMessage(5190);
    EXPECT_EQ(t.parent_messages(), Messages{});
    // 5190 is forwarded as 5041 only once double-click loading is on.
    panel.set_double_click_loads(true);
    panel.handleCommandMessage(5190);
    EXPECT_EQ(t.parent_messages(), Messages{ 5041 });
}

TEST(VORN_SG_EDITOR_PROPS, TheLastPreviewsCloseCrossAndAFullStripDoNothing)
{
    PanelUnderTest one(1);
    one.take_records();
    one.panel->preview(0)->close_requested = true;
    // Closing the only preview posts nothing, so the strip never becomes empty this way.
    one.panel->handleCommandMessage(5181);
    EXPECT_TRUE(one.take_records().empty());

    PanelUnderTest full(10);
    full.take_records();
    full.parent_messages();
    // With ten shapes the strip is full, so add posts no record and no window message.
    full.panel->handleCommandMessage(5178);
    EXPECT_TRUE(full.take_records().empty());
    EXPECT_EQ(full.parent_messages(), Messages{});
}

TEST(VORN_SG_EDITOR_PROPS, OperationsGoToTheWindowAndFlashTheNearestPreview)
{
    PanelUnderTest t(3);
    // With three shapes, 1.0 makes preview 2 the nearest, so each operation should flash only that
    // preview.
    t.set_morph(1.0f);
    t.parent_messages();
    for (const int message : { 5031, 5032, 5036, 5038, 5040, 5045, 5050 })
    {
        t.panel->preview(2)->flash_level = 0.0f;
        t.panel->handleCommandMessage(message);
        // A flash sets flash_level to 1.0; tests reset it to 0 before each message to see which
        // previews were hit.
        EXPECT_EQ(t.panel->preview(2)->flash_level, 1.0f) << message;
        EXPECT_EQ(t.panel->preview(0)->flash_level, 0.0f) << message;
        EXPECT_EQ(t.parent_messages(), Messages{ message });
    }
    // The hidden morph-shape buttons: load flashes the nearest preview,
    // capture none, save and chop-all every one.
    struct Case
    {
        int message;
        std::array<float, 3> flashed;
    };
    for (const Case& c : { Case{ 5041, { 0, 0, 1 } }, Case{ 5051, { 0, 0, 0 } }, Case{ 5054, { 1, 1, 1 } },
                           Case{ 5055, { 1, 1, 1 } } })
    {
        for (int slot = 0; slot < 3; ++slot)
            t.panel->preview(slot)->flash_level = 0.0f;
        t.panel->handleCommandMessage(c.message);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(t.panel->preview(slot)->flash_level, c.flashed[(size_t) slot]) << c.message << " " << slot;
        EXPECT_EQ(t.parent_messages(), Messages{ c.message });
    }
    // None of these operations posts an engine record; they only reach the window.
    EXPECT_TRUE(t.take_records().empty());
}

TEST(VORN_SG_EDITOR_PROPS, HoldingEscapePostsOneCloseAndNothingWhenNotAllowed)
{
    PanelUnderTest t;
    t.parent_messages();
    // Escape is held, but closing is not allowed yet, so five polls post nothing.
    t.input.key(juce::KeyPress::escapeKey, true);
    for (int i = 0; i < 5; ++i)
        t.tick();
    EXPECT_EQ(t.parent_messages(), Messages{});

    t.panel->set_escape_closes(true);
    for (int i = 0; i < 5; ++i)
        t.tick();
    // Five polls of a held key post a single 5000.
    EXPECT_EQ(t.parent_messages(), Messages{ 5000 });
    t.input.key(juce::KeyPress::escapeKey, false);
    t.tick();
    t.input.key(juce::KeyPress::escapeKey, true);
    t.tick();
    // After the key goes up and then down again, one more 5000 is posted, giving one close per
    // press.
    EXPECT_EQ(t.parent_messages(), Messages{ 5000 });
}

TEST(VORN_SG_EDITOR_PROPS, EscapeAlsoClosesThroughTheKeyCallbackWhenPollingMissesTheKey)
{
    PanelUnderTest t;
    t.parent_messages();
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    // A false result lets the key travel on to the parent components.
    EXPECT_FALSE(t.panel->keyPressed(escape));   // not allowed: the key goes on to the parents
    t.panel->set_escape_closes(true);
    EXPECT_TRUE(t.panel->keyPressed(escape));
    // Key repeat while the polled state never shows the key.
    for (int i = 0; i < 3; ++i)
    {
        t.tick();
        // Repeats are consumed (true) but post no further 5000, even though the polled state never
        // shows the key.
        EXPECT_TRUE(t.panel->keyPressed(escape));
    }
    EXPECT_EQ(t.parent_messages(), Messages{ 5000 });
    // A key-up notice plus a poll re-arms escape. The next press then posts again, yet the count
    // stays at one because parent_messages drained the earlier one.
    t.panel->keyStateChanged(false);
    t.tick();
    t.panel->keyPressed(escape);
    EXPECT_EQ(t.parent_messages(), Messages{ 5000 });
    // Keys other than escape are not consumed.
    EXPECT_FALSE(t.panel->keyPressed(juce::KeyPress('a')));
}

TEST(VORN_SG_EDITOR_PROPS, HeldModifiersGiveTemporaryToolsAndReleaseRestoresTheClickedOne)
{
    PanelUnderTest t;
    t.parent_messages();

    // Alt and Ctrl in one tick: the line pencil ends up lit.
    t.input.hold(kAltCtrl);
    t.tick();
    // Alt is handled before Ctrl in the same tick: 5008 and then 5007 are posted, so the line
    // pencil ends up lit.
    EXPECT_EQ(t.parent_messages(), (Messages{ 5008, 5007 }));
    EXPECT_EQ(lit_tools(*t.panel), std::vector<int>{ 1 });
    t.input.hold({});
    t.tick();
    // Releasing both posts 5006 once for each modifier.
    EXPECT_EQ(t.parent_messages(), (Messages{ 5006, 5006 }));

    // Releasing Alt after a clicked step pencil returns to the point editor.
    t.panel->handleCommandMessage(5008);
    t.parent_messages();
    t.input.hold(kAlt);
    t.tick();
    t.input.hold({});
    t.tick();
    EXPECT_EQ(t.parent_messages(), (Messages{ 5008, 5006 }));
    EXPECT_EQ(lit_tools(*t.panel), std::vector<int>{ 0 });

    // Ctrl over the select tool, then back to it.
    t.panel->handleCommandMessage(5010);
    t.parent_messages();
    t.input.hold(kCtrl);
    t.tick();
    EXPECT_EQ(lit_tools(*t.panel), std::vector<int>{ 1 });
    t.input.hold({});
    t.tick();
    // 5007 is posted when Ctrl is pressed; on release, 5010 restores the clicked select tool.
    EXPECT_EQ(t.parent_messages(), (Messages{ 5007, 5010 }));
    EXPECT_EQ(lit_tools(*t.panel), std::vector<int>{ 5 });

    // Shift lights Snap for as long as it is held; the engine is not told.
    t.take_records();
    t.input.hold(kShiftKey);
    t.tick();
    t.tick();
    EXPECT_EQ(t.panel->button(Button::BUTTON_SNAP).Button_State, 1);
    EXPECT_TRUE(t.panel->Shift_Down);
    t.input.hold({});
    t.tick();
    EXPECT_EQ(t.panel->button(Button::BUTTON_SNAP).Button_State, 0);
    EXPECT_EQ(t.parent_messages(), (Messages{ 5012, 5013 }));
    // Shift posts 5012 and 5013 to the window but, unlike a clicked snap, queues no 1038 record.
    EXPECT_TRUE(t.take_records().empty());
}

TEST(VORN_SG_EDITOR_PROPS, TheTimerDoesNothingWhileThePanelIsHiddenOrDisabled)
{
    PanelUnderTest t(3);
    t.set_morph(1.0f);
    t.input.hold(kAlt);
    t.panel->setVisible(false);
    t.tick();
    t.panel->setVisible(true);
    // Disabling the parent disables the panel as its child. Neither the hidden tick nor the
    // disabled tick posts the morph request or reads Alt.
    t.setEnabled(false);
    t.tick();
    EXPECT_TRUE(t.take_records().empty());
    EXPECT_FALSE(t.panel->Alt_Down);
}

TEST(VORN_SG_EDITOR_PROPS, HoldOnTheFirstShapeAsksOncePerMorphPositionNotEveryTick)
{
    PanelUnderTest t(3);
    t.take_records();
    t.set_morph(1.0f);
    for (int i = 0; i < 20; ++i)
        t.tick();
    // Twenty ticks at position 1.0 post a single 1032 with 0, not one per tick.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1032, 0, 0, 0, {} } }));

    // The engine's answer (record 530) puts the position on shape 0.
    t.set_morph(0.0f);
    // The engine's answer is simulated by moving the position onto shape 0 and resetting the
    // selection. The next tick then posts nothing, and tab 4's knob shows 0.
    t.panel->reset_SG_SHAPE_SELECT();
    t.tick();
    EXPECT_TRUE(t.take_records().empty());
    EXPECT_EQ(t.panel->Input_Tabs[4]->Knob_Data->value, 0.0f);

    // Moved away again: one new request.
    t.set_morph(0.6f);
    t.tick();
    t.tick();
    // Leaving shape 0 again arms one new request, even across two ticks.
    EXPECT_EQ(t.take_records(), (std::vector<PropsRecord>{ { 1032, 0, 0, 0, {} } }));

    PanelUnderTest one(1);
    one.set_morph(1.0f);
    PanelUnderTest none(0);
    none.set_morph(1.0f);
    for (int i = 0; i < 3; ++i)
    {
        one.tick();
        none.tick();
    }
    // With one shape or none, the request is never posted.
    EXPECT_TRUE(one.take_records().empty());
    EXPECT_TRUE(none.take_records().empty());
    EXPECT_EQ(none.panel->Morph_Strip->get_Current_Size(), 0);
}

TEST(VORN_SG_EDITOR_PROPS, APressOnTheHeaderStripSwitchesEditorsButNotOnTheCloseCross)
{
    PanelUnderTest t;
    t.parent_messages();
    auto press_at = [&](int x, int y) {
        // Each press first moves the mouse to the same point, so the hover state is current when
        // mouseDown checks it.
        const juce::MouseEvent e = mouse_event(*t.panel).withNewPosition(juce::Point<int>(x, y));
        t.panel->mouseMove(e);
        t.panel->mouseDown(e);
    };
    // y 60 lies inside the header strip, which runs from 0 to 84 and from x 0 to 258, so the press
    // posts 5001.
    press_at(100, 60);
    EXPECT_TRUE(t.panel->Header_Hover);
    EXPECT_EQ(t.parent_messages(), Messages{ 5001 });
    // x 270 is past the strip's right end at 258 and inside the cross at 262 to 295.
    press_at(270, 10);   // the close cross's corner
    press_at(100, 90);   // below the two lines
    EXPECT_FALSE(t.panel->Header_Hover);
    EXPECT_EQ(t.parent_messages(), Messages{});
}

TEST(VORN_SG_EDITOR_PROPS, TheNameLineShowsTheNameUpToItsColonOrTheRangeValue)
{
    PanelUnderTest t;
    EXPECT_EQ(t.panel->caption_text(), "Dry/Wet");
    t.panel->Show_Value = true;
    // Setting Show_Value alone does not switch the caption here; it changes once Shown_Value is 3,
    // which shows with two decimals.
    EXPECT_EQ(t.panel->caption_text(), "Dry/Wet");
    t.panel->Shown_Value = 3.0f;
    EXPECT_EQ(t.panel->caption_text(), "3.00");
    t.panel->Show_Value = false;
    SG_copy_text(t.sg->block->SG_NAME, "LFO 2");
    // A name without a colon is shown whole.
    EXPECT_EQ(t.panel->caption_text(), "LFO 2");
}

TEST(VORN_SG_EDITOR_PROPS, RootCallsReachTheCaptionAndTheKnobs)
{
    PanelUnderTest t;
    t.panel->show_value_label("Rate : 2.00");
    EXPECT_EQ(t.panel->Caption_Label->Label_Text, "Rate : 2.00");
    // show_value_label stores the text as given and sets the label's alpha to 4.0.
    EXPECT_EQ(t.panel->Caption_Label->Label_Alpha, 4.0f);
    float values[SG_INPUT_COUNT] = {};
    float secondary[SG_INPUT_COUNT] = {};
    values[5] = 0.75f;
    secondary[5] = 0.5f;
    t.panel->Input_Tabs[6]->Tab_Knob->pressed = true;
    values[6] = 0.9f;
    // Each tab's knob takes its value and shown value from the same index of the two arrays,
    // except while the knob is pressed. Tab 6 therefore keeps 0 instead of 0.9.
    t.panel->update_property_knobs(values, secondary);
    EXPECT_EQ(t.panel->Input_Tabs[5]->Knob_Data->value, 0.75f);
    EXPECT_EQ(t.panel->Input_Tabs[5]->Knob_Data->shown_value, 0.5f);
    EXPECT_EQ(t.panel->Input_Tabs[6]->Knob_Data->value, 0.0f);
    // posts() is expected to return the panel itself, seen through its POST_COMMAND base.
    EXPECT_EQ(&t.panel->posts(), static_cast<POST_COMMAND*>(t.panel.get()));
}

TEST(VORN_SG_EDITOR_PROPS, PaintsTheHeaderTheToolGridWithIconsTheEdgeLineAndTheVeil)
{
    // Paints with the default look and feel for as long as this scope object lives.
    const OndrixLookAndFeel::ScopedDefault look;
    PanelUnderTest t(3);
    t.panel->handleCommandMessage(5008);   // step pencil lit
    t.panel->button(Button::BUTTON_SNAP).Mouse_Over = true;
    t.panel->handleCommandMessage(5026);
    // Full text alpha and no previous fade paint the help strip at a steady, final state rather
    // than mid-fade.
    t.panel->Help_Strip->text_alpha = 1.0f;
    t.panel->Help_Strip->previous_fade = 0.0f;
    const juce::Image image = snapshot(*t.panel);
    save_png(image, "SidePanel");

    // The top-left corner is black, and the right edge column from y 100 to 500 is grey
    // 0xFF555555.
    EXPECT_EQ(PixelProbe::mean_colour(image, { 5, 5, 4, 4 }), juce::Colours::black);
    EXPECT_EQ(PixelProbe::mean_colour(image, { 299, 100, 1, 400 }), juce::Colour(0xFF555555));
    // The lit step pencil: its icon black on the lit grey; the point editor
    // out: its icon white on the dark face.
    const juce::Rectangle<int> step = t.panel->button(Button::BUTTON_STEP_PENCIL).getBounds();
    const juce::Rectangle<int> point = t.panel->button(Button::BUTTON_POINT_EDITOR).getBounds();
    // The icon area is derived from the button height. For a 47-high button, roundToInt(2.35) is
    // 2, so ih is 43, and the icon box starts 10 right and 7 down, 28 by 28.
    const int ih = step.getHeight() - 2 * juce::roundToInt(0.05f * (float) step.getHeight());
    const juce::Rectangle<int> step_icon(step.getX() + ih / 4, step.getY() + ih / 6, ih * 2 / 3, ih * 2 / 3);
    const juce::Rectangle<int> point_icon(point.getX() + ih / 4, point.getY() + ih / 6, ih * 2 / 3, ih * 2 / 3);
    // The lit icon is mostly the lit grey with some black strokes and no white at all. The unlit
    // one is mostly the dark face with white strokes.
    EXPECT_GT(PixelProbe::share_near(image, step_icon, juce::Colour(0xFFC1C0CC), 4), 0.3f);
    EXPECT_GT(PixelProbe::share_near(image, step_icon, juce::Colours::black, 40), 0.03f);
    EXPECT_EQ(PixelProbe::share_near(image, step_icon, juce::Colours::white, 40), 0.0f);
    EXPECT_GT(PixelProbe::share_near(image, point_icon, juce::Colour(0xFF2D3237), 4), 0.3f);
    EXPECT_GT(PixelProbe::share_near(image, point_icon, juce::Colours::white, 40), 0.03f);

    t.panel->Veil = 1.0f;
    // At a veil of 1, every pixel of the panel is exactly black.
    EXPECT_EQ(PixelProbe::share_near(snapshot(*t.panel), { 0, 0, 300, 600 }, juce::Colours::black, 0), 1.0f);
}
