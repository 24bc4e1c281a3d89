// The front panel view rendering in a real window on llvmpipe: what each
// frame leaves in the window, read back on the render thread.
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "MessagePump.h"
#include "XErrorRecorder.h"
#include "engine/FFX_Element.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeClock.h"
#include "support/gui/ScreenWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace juce::gl;

namespace
{
constexpr int kWidth = 120;
constexpr int kHeight = 60;
// Longer than any of the view's fades.
constexpr uint32_t kSettledMs = 10000;

// A panel of one background element in opaque red.
std::unique_ptr<std::vector<FFX_Element*>> red_background()
{
    auto list = std::make_unique<std::vector<FFX_Element*>>();
    auto* back = new FFX_Element;
    back->kind = FFX_KIND_BACK;
    back->colours[0][0] = 255.0f;
    back->colours[0][3] = 255.0f;
    back->style[0] = 1.0f;
    list->push_back(back);
    return list;
}

// The view with the monitor it reports under the test's control, recording
// each frame's centre pixel and animation clock.
class ObservedView : public VORN_OPENGL_FINAL_FX
{
public:
    struct Frame
    {
        juce::uint8 rgba[4];
        float clock;
        bool black() const { return rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0 && rgba[3] == 255; }
        bool red() const { return rgba[0] > 200 && rgba[1] == 0 && rgba[3] == 255; }
        // Red under the painted layer's half veil.
        bool dimmed() const { return rgba[0] >= 64 && rgba[0] <= 192 && rgba[1] < 32 && rgba[2] < 32; }
    };

    // No frame may reach this object's part once it is being destroyed.
    ~ObservedView() override { context().detach(); }

    void move_to_monitor_at(int x) { monitor_x = x; }

    std::vector<Frame> take_frames()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(frames, {});
    }

protected:
    juce::Rectangle<int> monitor_area() const override { return { monitor_x.load(), 0, 1920, 1080 }; }

    void renderOpenGL() override
    {
        VORN_OPENGL_FINAL_FX::renderOpenGL();
        Frame frame {};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba);
        frame.clock = animation_clock();
        const std::lock_guard<std::mutex> lock(mutex);
        frames.push_back(frame);
    }

private:
    std::atomic<int> monitor_x { 0 };
    std::mutex mutex;
    std::vector<Frame> frames;
};

// The view in a window, showing its red panel. GL tests render one at a time.
struct MainViewGlRenderInWindow : ::testing::Test
{
    MainViewGlRenderInWindow()
    {
        view.take_FFX_Elements(red_background());
        window = std::make_unique<DesktopWindow>(view, kWidth, kHeight);
        window->wait_until_shown();
        wait_for([](const std::vector<ObservedView::Frame>& f) { return ! f.empty() && f.back().red(); });
    }

    // Pumps messages, and with them the view's frame requests, until the
    // frames seen since the last call satisfy `done`; returns them.
    std::vector<ObservedView::Frame> wait_for(const std::function<bool(const std::vector<ObservedView::Frame>&)>& done)
    {
        std::vector<ObservedView::Frame> seen;
        pump_until([&] {
            for (const auto& f : view.take_frames())
                seen.push_back(f);
            return done(seen);
        }, kScreenWaitMs);
        return seen;
    }

    ObservedView view;
    std::unique_ptr<DesktopWindow> window;
};

size_t count_red_after_black(const std::vector<ObservedView::Frame>& frames)
{
    size_t red = 0;
    bool black_seen = false;
    for (const auto& f : frames)
    {
        black_seen = black_seen || f.black();
        red += black_seen && f.red();
    }
    return red;
}
}

TEST_F(MainViewGlRenderInWindow, AMonitorChangeGivesExactlyEightOpaqueBlackFramesThenThePanelAgain)
{
    view.move_to_monitor_at(1920);
    const auto frames = wait_for([](const auto& f) { return count_red_after_black(f) >= 3; });
    std::vector<char> kinds;
    for (const auto& f : frames)
        kinds.push_back(f.black() ? 'B' : f.red() ? 'R' : '?');
    const std::string sequence(kinds.begin(), kinds.end());
    const size_t first_black = sequence.find('B');
    ASSERT_NE(first_black, std::string::npos) << sequence;
    EXPECT_EQ(sequence.substr(first_black), "BBBBBBBB" + std::string(sequence.size() - first_black - 8, 'R'))
        << sequence;
}

// The painted layer is empty while the display moves; what changed meanwhile
// shows once the pause ends, though nothing changes after it.
TEST_F(MainViewGlRenderInWindow, TextsChangedWhileTheDisplayMovesShowOnceItStops)
{
    // The fades settled and held there, so that no tick paints the texts again.
    FakeClock clock(UiClock::now());
    clock.advance(kSettledMs);
    view.tick();
    view.set_paint_paused(true);
    view.set_fade_level(0.5f);
    const auto paused = wait_for([](const auto& f) { return f.size() >= 3; });
    ASSERT_GE(paused.size(), 3u) << "no frames came while paused";
    EXPECT_TRUE(paused.back().red()) << "the paused frame's centre is " << (int) paused.back().rgba[0] << ","
                                     << (int) paused.back().rgba[1] << "," << (int) paused.back().rgba[2];

    view.set_paint_paused(false);
    const auto after = wait_for([](const auto& f) { return ! f.empty() && f.back().dimmed(); });
    ASSERT_FALSE(after.empty()) << "no frames came after the pause";
    EXPECT_TRUE(after.back().dimmed()) << "the layer painted in the pause stays: the centre is "
                                       << (int) after.back().rgba[0] << "," << (int) after.back().rgba[1] << ","
                                       << (int) after.back().rgba[2];
}

// Mended: a frame that could not take the elements while the message thread
// held them showed the panel without them (here, no red). It shows the last
// whole frame again.
TEST_F(MainViewGlRenderInWindow, FramesDrawnWhileTheMessageThreadHoldsTheElementsShowTheLastWholePanel)
{
    ASSERT_TRUE(view.hand_over().begin_update());
    view.take_frames();
    view.context().triggerRepaint();
    const auto held = wait_for([](const auto& f) { return f.size() >= 3; });
    view.hand_over().end_update();
    ASSERT_GE(held.size(), 3u) << "no frames came while the elements were held";
    for (const auto& f : held)
        EXPECT_TRUE(f.red()) << "a frame without the panel: its centre is " << (int) f.rgba[0] << ","
                             << (int) f.rgba[1] << "," << (int) f.rgba[2] << "," << (int) f.rgba[3];
}

// Mended: a new list painted its texts only when something else changed, so
// the labels of the list before could stay over the new panel.
TEST_F(MainViewGlRenderInWindow, ANewElementListShowsItsOwnTextsThoughNothingElseChanges)
{
    // The red panel with the painted layer's green disc over its centre.
    const auto with_disc = [] {
        auto list = red_background();
        auto* front = new FFX_Element;
        front->kind = FFX_KIND_FRONT;
        front->colours[5][1] = 255.0f;
        front->colours[5][3] = 255.0f;
        front->style[28] = 0.5f;   // x
        front->style[30] = 0.5f;   // y
        front->style[32] = 5.0f;   // radius, in tenths of the height
        list->push_back(front);
        return list;
    };
    const auto green = [](const ObservedView::Frame& f) { return f.rgba[1] > 200 && f.rgba[0] < 32; };
    FakeClock clock(UiClock::now());
    clock.advance(kSettledMs);
    view.tick();

    view.take_FFX_Elements(with_disc());
    auto frames = wait_for([&](const auto& f) { return ! f.empty() && green(f.back()); });
    ASSERT_FALSE(frames.empty()) << "no frames came";
    EXPECT_TRUE(green(frames.back())) << "the disc did not show: the centre is " << (int) frames.back().rgba[0] << ","
                                      << (int) frames.back().rgba[1] << "," << (int) frames.back().rgba[2];

    view.take_FFX_Elements(red_background());
    frames = wait_for([](const auto& f) { return ! f.empty() && f.back().red(); });
    ASSERT_FALSE(frames.empty()) << "no frames came";
    EXPECT_TRUE(frames.back().red()) << "the disc of the list before stays: the centre is "
                                     << (int) frames.back().rgba[0] << "," << (int) frames.back().rgba[1] << ","
                                     << (int) frames.back().rgba[2];
}

TEST_F(MainViewGlRenderInWindow, TheAnimationClockWrapsAt1000AndRunsOnByItsStep)
{
    // First away from the small values of the frames drawn so far.
    view.restart_animation_clock(500.0f);
    wait_for([](const auto& f) { return ! f.empty() && f.back().clock > 500.0f; });
    view.restart_animation_clock(999.98f);
    const auto frames = wait_for([](const auto& f) {
        return std::count_if(f.begin(), f.end(), [](const ObservedView::Frame& x) { return x.clock < 1.0f; }) >= 2;
    });
    std::vector<float> wrapped;
    for (const auto& f : frames)
        if (f.clock < 1.0f)
            wrapped.push_back(f.clock);
    ASSERT_GE(wrapped.size(), 2u);
    EXPECT_NEAR(wrapped[0], 999.98f + 0.05641203f - 1000.0f, 1e-3f);
    EXPECT_NEAR(wrapped[1] - wrapped[0], 0.05641203f, 1e-4f);
}

// Mended: the slots stayed on the indexes of the first list, so after a
// rebuild of the panel other elements drove the animation.
TEST_F(MainViewGlRenderInWindow, EveryNewElementListBindsTheArcSlotsToItsOwnMarkedElements)
{
    // The red background, then knobs, the one at `marked` carrying slot 7's marker.
    const auto list_marked_at = [](size_t marked) {
        auto list = red_background();
        for (size_t i = 1; i <= 4; ++i)
        {
            auto* knob = new FFX_Element;
            knob->kind = FFX_KIND_KNOB;
            std::strcpy(knob->label, i == marked ? "Chaos:VASKARC7" : "Knob");
            knob->value_follow = 0.1f * (float) i;
            list->push_back(knob);
        }
        return list;
    };
    const auto slot_seen = [this] {
        EXPECT_TRUE(view.hand_over().begin_update());
        const auto seen = std::make_pair(view.vask_overlay().element_of(7), view.vask_overlay().value(7));
        view.hand_over().end_update();
        return seen;
    };
    for (const size_t marked : { 1u, 3u, 2u })
    {
        view.take_FFX_Elements(list_marked_at(marked));
        const int frames = view.frame_count;
        pump_until([&] { return view.frame_count > frames + 1; }, kScreenWaitMs);
        EXPECT_EQ(slot_seen(), std::make_pair((int) marked, 0.1f * (float) marked)) << marked;
    }
}

// Under AddressSanitizer a frame that outlived the view's data would fail here.
TEST(MainViewGlRenderDestruction, TheViewIsDestroyedWhileItsFramesRun)
{
    juce::Component holder;
    DesktopWindow window(holder, kWidth, kHeight);
    window.wait_until_shown();
    for (int round = 0; round < 3; ++round)
    {
        auto view = std::make_unique<VORN_OPENGL_FINAL_FX>();
        holder.addAndMakeVisible(*view);
        view->take_FFX_Elements(red_background());
        view->setBounds(holder.getLocalBounds());
        pump_until([&] { return view->frame_count > 2; }, kScreenWaitMs);
        EXPECT_GT(view->frame_count, 2);
        view->context().triggerRepaint();
        view.reset();
    }
}

// A host may destroy the window that holds the editor before it closes the
// editor. Mesa's software renderer then sizes its buffers from a window it
// no longer finds, with whatever its stack held, and its swap reads past
// them: the view's next frame finds the window gone and draws no more.
TEST(MainViewGlRenderWindowGone, AViewWhoseWindowIsDestroyedUnderItStopsDrawingAtItsNextFrame)
{
    XErrorRecorder host;   // the host's handler and its own connection
    ASSERT_TRUE(host.available()) << "no X display";
    ObservedView view;
    view.take_FFX_Elements(red_background());
    DesktopWindow window(view, kWidth, kHeight);
    window.wait_until_shown();
    ASSERT_TRUE(pump_until([&] { return view.frame_count > 2; }, kScreenWaitMs)) << "the panel drew no frames";
    ASSERT_TRUE(view.attachment().attached());

    host.destroy_window(window);
    const int drawn = view.frame_count;
    EXPECT_TRUE(pump_until([&] { return ! view.attachment().attached(); }, kScreenWaitMs))
        << "the view went on drawing into a window that is gone";
    EXPECT_LE(view.frame_count, drawn + 1) << "frames were built after the window went";
    const auto errors = host.errors();
    EXPECT_TRUE(std::all_of(errors.begin(), errors.end(), [](const auto& e) { return e.from_host; }))
        << "an error of the view's connection reached the host's handler";
}
