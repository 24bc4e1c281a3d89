#include "gui/DrawingTimer.h"

#include "MessagePump.h"
#include "engine/RecordCommand.h"
#include "gui/PluginEditor.h"
#include "gui/main_view/MainViewReceiver.h"
#include "gui/platform/GlDisplayCheck.h"
#include "gui/platform/WindowViewability.h"
#include "gui/preset_bar/VORN_GUI_PRESET.h"
#include "gui/widgets/VORN_VUMETER.h"
#include "plugin/PluginProcessor.h"
#include "support/FakeChain.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeUiServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr int kTickMs = 20;

// A component whose drawing timer counts its steps.
struct Stepper : juce::Component, DrawingTimer
{
    void timerCallback() override { ++steps; }
    int steps = 0;
};

// Every drawing timer in `root` and below, and how many of them run.
std::vector<DrawingTimer*> drawing_timers(juce::Component& root)
{
    std::vector<DrawingTimer*> found;
    std::function<void(juce::Component&)> visit = [&](juce::Component& c) {
        if (auto* timer = dynamic_cast<DrawingTimer*>(&c))
            found.push_back(timer);
        for (juce::Component* child : c.getChildren())
            visit(*child);
    };
    visit(root);
    return found;
}

int running(juce::Component& root)
{
    int count = 0;
    for (DrawingTimer* timer : drawing_timers(root))
        count += timer->isTimerRunning() ? 1 : 0;
    return count;
}

int holding(juce::Component& root)
{
    int count = 0;
    for (DrawingTimer* timer : drawing_timers(root))
        count += timer->held_interval_ms() > 0 ? 1 : 0;
    return count;
}

// The plug-in's processor over a fake chain, with no blocks running.
struct HiddenEditor : ::testing::Test
{
    HiddenEditor()
        : processor([this](fast_Bezier*, std::vector<SG_Processor*>* knobs) { return chain = new FakeChain(knobs); })
    {
        processor.enableAllBuses();
        processor.prepareToPlay(44100.0, 256);
    }
    ~HiddenEditor() override { WindowViewability::override_for_tests(nullptr); }

    FakeChain* chain = nullptr;
    VornAudioProcessor processor;
    FakeUiServices dialogs;
    bool hidden = false;
};
}

// What a component asks of its timer while the window is hidden takes
// effect when it shows again; a timer that runs then takes one step at once.
TEST(DrawingTimer, StandsStillWhileTheWindowIsHiddenAndStepsAtOnceWhenItShows)
{
    struct Case
    {
        const char* name;
        bool running_before;
        std::function<void(Stepper&)> while_hidden;
        bool runs_after;
    };
    const Case cases[] = {
        { "running", true, [](Stepper&) {}, true },
        { "stopped", false, [](Stepper&) {}, false },
        { "started while hidden", false, [](Stepper& s) { s.startTimer(kTickMs); }, true },
        { "stopped while hidden", true, [](Stepper& s) { s.stopTimer(); }, false },
    };
    for (const Case& c : cases)
    {
        juce::Component root;
        Stepper stepper;
        root.addChildComponent(stepper);
        if (c.running_before)
            stepper.startTimer(kTickMs);

        DrawingTimer::follow_window(root, false);
        c.while_hidden(stepper);
        EXPECT_FALSE(stepper.isTimerRunning()) << c.name;
        EXPECT_EQ(stepper.held_interval_ms(), c.runs_after ? kTickMs : 0) << c.name;

        DrawingTimer::follow_window(root, true);
        EXPECT_EQ(stepper.isTimerRunning(), c.runs_after) << c.name;
        EXPECT_EQ(stepper.steps, c.runs_after ? 1 : 0) << c.name;
        EXPECT_EQ(stepper.getTimerInterval(), c.runs_after ? kTickMs : 0) << c.name;
        EXPECT_EQ(stepper.held_interval_ms(), 0) << c.name;
    }
}

// A meter that received its peaks while hidden shows them in the first
// frame after the window shows, without waiting for its next tick.
TEST(DrawingTimer, AMeterShowsThePeakItReceivedWhileHiddenAtOnce)
{
    FakeClock clock;
    juce::Component root;
    VORN_VUMETER meter(VORN_VUMETER::Output);
    root.addChildComponent(meter);

    DrawingTimer::follow_window(root, false);
    meter.set_peaks(0.5f, 0.25f);
    clock.advance(1000);
    EXPECT_EQ(meter.left.level, 0.0f);

    DrawingTimer::follow_window(root, true);
    EXPECT_EQ(meter.left.level, 0.5f);
    EXPECT_EQ(meter.right.level, 0.25f);
}

// A DAW's close unmaps the plug-in's window: the root's timer, the preset
// bar's meters and every other drawing timer stand still, the exchange goes
// on at the viewability check's pace and still delivers the engine's
// records; shown again, all of them run.
TEST_F(HiddenEditor, AHiddenEditorHoldsEveryDrawingTimerAndKeepsExchangingAtTheCheckPace)
{
    auto editor = std::unique_ptr<VornAudioProcessorEditor>(
        static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    VORN_GUI_MAIN& root = editor->root();
    const VORN_VUMETER& meter = *root.top_bar().output_meter;
    ASSERT_GT(running(root), 2) << "drawing timers found running: " << running(root);

    WindowViewability::override_for_tests(&hidden);
    hidden = true;
    ASSERT_TRUE(pump_until([&] { return root.held_interval_ms() == VORN_GUI_MAIN::kTickMs; }, 5000))
        << "the root's timer still runs";
    EXPECT_EQ(running(root), 0);
    EXPECT_EQ(meter.held_interval_ms(), VORN_VUMETER::kTickMs);
    EXPECT_EQ(editor->exchange_interval_ms(), (int) VornAudioProcessorEditor::kViewabilityEveryMs);

    const float level_before = meter.left.level;
    processor.___POST(kOutputLevelsCommand, true, 0, 0, 0, 0, 0.75f, 0.5f, 0.0f, 0, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(pump_until([&] { return meter.left.peak == 0.75f; }, 5000)) << "the meter's peak: " << meter.left.peak;
    EXPECT_EQ(meter.left.level, level_before);
    EXPECT_EQ(running(root), 0);

    hidden = false;
    ASSERT_TRUE(pump_until([&] { return root.isTimerRunning(); }, 5000)) << "the root's timer did not run again";
    // None holds any more; one that ends its own animation may have stopped
    // on its first step.
    EXPECT_EQ(holding(root), 0);
    EXPECT_TRUE(meter.isTimerRunning());
    // Within one tick of the level the meter took at once.
    EXPECT_NEAR(meter.left.level, 0.75f, 0.05f);
    EXPECT_EQ(editor->exchange_interval_ms(), VornAudioProcessorEditor::kExchangeEveryMs);

    processor.editorBeingDeleted(editor.get());
    editor.reset();
}

// On a display without OpenGL the plate in the front panel's place shows
// nothing live: the exchange keeps a resting pace and still brings the
// meters their peaks; the window hidden and shown again, it rests again.
TEST_F(HiddenEditor, WithoutAnOpenGlContextTheExchangeRestsAndStillDelivers)
{
    const juce::String lacks = "This display's X server has no GLX, the extension OpenGL draws through.";
    GlDisplayCheck::override_for_tests(&lacks);
    auto editor = std::unique_ptr<VornAudioProcessorEditor>(
        static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    GlDisplayCheck::override_for_tests(nullptr);
    VORN_GUI_MAIN& root = editor->root();
    ASSERT_NE(root.front_panel_receiver(), nullptr);
    EXPECT_FALSE(root.front_panel_receiver()->draws_with_context());
    const auto resting = [&] { return editor->exchange_interval_ms() == VornAudioProcessorEditor::kRestingExchangeEveryMs; };
    EXPECT_TRUE(pump_until(resting, 5000)) << "the exchange runs every " << editor->exchange_interval_ms() << " ms";

    const VORN_VUMETER& meter = *root.top_bar().output_meter;
    processor.___POST(kOutputLevelsCommand, true, 0, 0, 0, 0, 0.75f, 0.5f, 0.0f, 0, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(pump_until([&] { return meter.left.peak == 0.75f; }, 5000)) << "the meter's peak: " << meter.left.peak;

    WindowViewability::override_for_tests(&hidden);
    hidden = true;
    EXPECT_TRUE(pump_until([&] { return editor->exchange_interval_ms() == (int) VornAudioProcessorEditor::kViewabilityEveryMs; }, 5000));
    hidden = false;
    EXPECT_TRUE(pump_until(resting, 5000)) << "shown again, the exchange runs every " << editor->exchange_interval_ms() << " ms";

    processor.editorBeingDeleted(editor.get());
    editor.reset();
}
