#include "FakeEditorComponents.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeUiServices.h"

#include "gui/VORN_GUI_MAIN.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/preset_bar/VORN_GUI_PRESET.h"
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "shapes/SG.h"
#include "shapes/SG_PARAM_BLOCK.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// A copy by value of a posted record's command, the four target fields and int_a; == and << let
// EXPECT_EQ compare whole lists and print them on failure.
struct Request
{
    int command, rk, lv, fx, sg, value;
    bool operator==(const Request& o) const
    {
        return command == o.command && rk == o.rk && lv == o.lv && fx == o.fx && sg == o.sg && value == o.value;
    }
};

std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << "{" << r.command << " " << r.rk << "/" << r.lv << "/" << r.fx << "/" << r.sg << " " << r.value
               << "}";
}

// Collects the posts the root has queued through fill_all_posts, copies each into a Request and
// releases the record once it is copied.
std::vector<Request> requests(VORN_GUI_MAIN& root)
{
    std::vector<COMMAND_POST*> posted;
    root.fill_all_posts(&posted);
    std::vector<Request> out;
    for (COMMAND_POST* r : posted)
    {
        out.push_back({ r->command, r->rk, r->lv, r->fx, r->sg, r->int_a });
        COMMAND_POST_release(r);
    }
    return out;
}

// Members are built in declaration order, so the look and feel is installed before the root is
// built and removed after it is destroyed; the fake clock lets the tests set time.
struct RootFixture : ::testing::Test
{
    OndrixLookAndFeel::ScopedDefault look;
    FakeClock clock;
    FakeUiServices dialogs;
    VORN_GUI_MAIN root;
};

// The root's messages, routed to stand-ins that remember what they were told.
struct RootMessages : RootFixture
{
    // The fakes are declared after `root` but are built before the constructor body runs, so
    // attach gets live objects.
    RootMessages() { root.attach(&view, &editor, &bar); }
    FakeMainView view;
    FakeShapeEditor editor;
    FakePresetBar bar;
};
}

// At 1536 x 288 the bar takes 52 rows (1536 × 68 / 2000 ≈ 52.2) and the panel the other 236; the
// shape editor window starts hidden.
TEST_F(RootFixture, TheFrontPanelFillsTheBottomAtItsProportionAndTheBarTheRest)
{
    root.setBounds(0, 0, 1536, 288);
    EXPECT_EQ(root.front_panel().getBounds(), R(0, 52, 1536, 236));
    EXPECT_EQ(root.top_bar().getBounds(), R(0, 0, 1536, 52));
    EXPECT_TRUE(root.front_panel().isVisible() && root.top_bar().isVisible());
    EXPECT_TRUE(root.top_bar().isEnabled());
    EXPECT_FALSE(root.shape_editor_window().isVisible());
}

// show_editor alone does not lay anything out; resized() applies it. While the shape editor is
// shown, the panel and bar are hidden and disabled so they take no input.
TEST_F(RootFixture, TheShapeEditorCoversEverythingWhileShownAndGivesThePanelsBackWhenHidden)
{
    root.setBounds(0, 0, 1536, 288);
    root.shape_editor_window().show_editor(true);
    root.resized();
    EXPECT_EQ(root.shape_editor_window().getBounds(), R(0, 0, 1536, 288));
    EXPECT_TRUE(root.shape_editor_window().isEnabled());
    EXPECT_FALSE(root.front_panel().isVisible() || root.front_panel().isEnabled());
    EXPECT_FALSE(root.top_bar().isVisible() || root.top_bar().isEnabled());

    root.shape_editor_window().show_editor(false);
    root.resized();
    EXPECT_TRUE(root.front_panel().isVisible() && root.top_bar().isEnabled());
}

// The first two callbacks leave the drifted bar alone, and only the third puts it back.
TEST_F(RootFixture, TheTimerPutsBackALayoutThatDriftedEveryFifthTick)
{
    root.setBounds(0, 0, 1536, 288);
    root.top_bar().setBounds(0, 0, 10, 10);
    for (int tick = 0; tick < 2; ++tick)
        root.timerCallback();
    EXPECT_EQ(root.top_bar().getBounds(), R(0, 0, 10, 10));
    root.timerCallback();   // the third tick checks
    EXPECT_EQ(root.top_bar().getBounds(), R(0, 0, 1536, 52));
}

// Each step of run_for advances the fake clock by 5 ms and then runs the timer once, so time
// passes only as the test says. After 5072 brings the veil back, 170 ms leave the bar at about
// 0.49, which matches 1 − 170 / 335.
TEST_F(RootFixture, TheVeilIsOpaqueForThreeSecondsAndClearAThirdOfASecondLater)
{
    const auto run_for = [this](int ms) {
        for (int t = 0; t < ms; t += 5)
        {
            clock.advance(5);
            root.timerCallback();
        }
    };
    run_for(3000);
    EXPECT_GE(root.fade_level, 0.99f);
    EXPECT_NEAR(root.top_bar().fade_level, 1.0f, 0.01f);
    run_for(335);
    EXPECT_EQ(root.fade_level, 0.0f);
    EXPECT_EQ(root.top_bar().fade_level, 0.0f);

    root.handleCommandMessage(5072);
    EXPECT_EQ(root.fade_level, 1.0f);
    run_for(170);
    EXPECT_NEAR(root.top_bar().fade_level, 0.49f, 0.02f);
}

// Black at alpha 128 over white leaves red at 255 × (1 − 128 / 255) = 127.
TEST_F(RootFixture, HalfTheVeilPaintsBlackAtAlpha128OverTheChildren)
{
    root.fade_level = 0.5f;
    root.setBounds(0, 0, 40, 20);
    juce::Image image(juce::Image::ARGB, 40, 20, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::white);
    root.paintOverChildren(g);
    EXPECT_EQ(image.getPixelAt(5, 5).getRed(), 127);
}

// With the veil clear, 5000 posts exactly one request (1008 with every target field −1) and sets
// the veil fully opaque.
TEST_F(RootMessages, ClosingTheShapeEditorAsksTheEngineToStopAndDarkensTheEditor)
{
    root.fade_level = 0.0f;
    root.handleCommandMessage(5000);
    EXPECT_EQ(requests(root), (std::vector<Request>{ { 1008, -1, -1, -1, -1, 0 } }));
    EXPECT_EQ(root.fade_level, 1.0f);
}

// Before any shape generator is held, 5001 posts nothing. After a 521 record delivers one with
// ID_LV 26, it asks for level 25, and after the root's own copy is changed to 3, it asks for 26.
// The record is released at once, so the root works from SG_copy(), not from the record.
TEST_F(RootMessages, TheOtherEnvelopeIsAskedForOnlyWhileAShapeGeneratorIsHeld)
{
    root.handleCommandMessage(5001);
    EXPECT_TRUE(requests(root).empty());

    auto* record = new COMMAND_POST();
    record->command = 521;
    auto* sg = new SG();
    sg->block->ID_LV = 26;
    record->data = sg;
    std::vector<COMMAND_POST*> inbox { record };
    root.COMMAND_send_GUI_POST(&inbox);
    COMMAND_POST_release(record);

    root.handleCommandMessage(5001);
    root.SG_copy()->block->ID_LV = 3;
    root.handleCommandMessage(5001);
    EXPECT_EQ(requests(root), (std::vector<Request>{ { 1002, 0, 25, 0, 0, 0 }, { 1002, 0, 26, 0, 0, 0 } }));
}

// Each code reaches one target: the bar's modified flag, the view's help text and kind passed on
// to the bar, two different URLs opened, the view's three locks, the audio-off notice, the about
// toggle, and the option help. 5120 posts three requests, one 1018 and two 1019 with opposite
// values.
TEST_F(RootMessages, EachChildMessageReachesItsTarget)
{
    root.handleCommandMessage(5071);
    EXPECT_TRUE(bar.modified);

    view.help_text = "Turns the filter";
    view.help_kind = 4;
    root.handleCommandMessage(5073);
    EXPECT_EQ(bar.help_text, "Turns the filter");
    EXPECT_EQ(bar.help_id, 4);

    root.handleCommandMessage(5074);
    root.handleCommandMessage(5075);
    ASSERT_EQ(dialogs.urls.size(), 2u);
    EXPECT_NE(dialogs.urls[0].toString(false), dialogs.urls[1].toString(false));

    root.handleCommandMessage(5102);
    EXPECT_EQ(view.locks, (std::vector<bool>{ false, true, false }));
    root.handleCommandMessage(5100);
    EXPECT_EQ(view.locks, (std::vector<bool>{ false, false, false }));

    root.handleCommandMessage(5111);
    EXPECT_EQ(view.audio_off_notice, 1.0f);

    root.handleCommandMessage(5078);
    EXPECT_EQ(view.about_toggles, 1);

    root.handleCommandMessage(5115);
    root.handleCommandMessage(5112);
    EXPECT_EQ(view.option_help, -1);
    EXPECT_EQ(view.last_option_help, 2);

    root.handleCommandMessage(5120);
    EXPECT_EQ(requests(root), (std::vector<Request>{ { 1018, 0, 0, 0, 0, 1 }, { 1019, 0, 0, 0, 0, 1 },
                                                     { 1019, 0, 0, 0, 0, -1 } }));
}

// A normal delivery of records 520 and 514 counts one save failure on the bar and shows one
// dialog. When the same records are marked pending and delivered again after begin_final_delivery,
// neither count changes; the test owns the records and releases them at the end.
TEST_F(RootMessages, AFailedSaveReachesTheBarButNoDialogShowsDuringTheFinalDelivery)
{
    std::vector<COMMAND_POST*> inbox;
    for (int command : { 520, 514 })
    {
        inbox.push_back(new COMMAND_POST());
        inbox.back()->command = command;
    }
    root.COMMAND_send_GUI_POST(&inbox);
    EXPECT_EQ(bar.save_failures, 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);

    for (COMMAND_POST* record : inbox)
        record->pending = true;
    root.begin_final_delivery();
    root.COMMAND_send_GUI_POST(&inbox);
    EXPECT_EQ(bar.save_failures, 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    for (COMMAND_POST* record : inbox)
        COMMAND_POST_release(record);
}
