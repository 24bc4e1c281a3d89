// A DAW that hides a plug-in's window on close keeps the view attached: the
// hidden editor must then leave the process almost as quiet as the plug-in
// with no editor open. Wake-ups are counted as the kernel counts them, the
// voluntary context switches of each thread, per second of a measured span.
#include "EditorSession.h"
#include "MessagePump.h"
#include "PluginHost.h"
#include "RealTimeBlocks.h"
#include "support/gui/RenderThreadTime.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

namespace
{
// Long enough that a burst of messages weighs little against the steady pace
// of the blocks and timers.
constexpr int kSpanMs = 4000;
constexpr int kSettleMs = 1000;
constexpr int kShowTimeoutMs = 5000;
constexpr const char* kTimerThread = "JUCE Timer";

int64_t voluntary_switches(const juce::File& task)
{
    const juce::String status = task.getChildFile("status").loadFileAsString();
    return status.fromFirstOccurrenceOf("voluntary_ctxt_switches:", false, false).trim().getLargeIntValue();
}

juce::Array<juce::File> tasks()
{
    return juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false);
}

std::set<juce::String> timer_threads()
{
    std::set<juce::String> found;
    for (const auto& task : tasks())
        if (task.getChildFile("comm").loadFileAsString().trim() == kTimerThread)
            found.insert(task.getFileName());
    return found;
}

// Wake-ups per second over a span of the message loop: of the whole
// process, of the plug-in's timer thread and of the host's.
struct WakeUps
{
    double process = 0.0;
    double plugin_timer = 0.0;
    double host_timer = 0.0;
};

struct TimerThreads
{
    std::set<juce::String> plugin, host;
};

std::map<juce::String, int64_t> switches_by_thread()
{
    std::map<juce::String, int64_t> counts;
    for (const auto& task : tasks())
        counts[task.getFileName()] = voluntary_switches(task);
    return counts;
}

// Threads that ended or began during the span count for nothing.
WakeUps count_over_span(const TimerThreads& timers)
{
    const auto before = switches_by_thread();
    const double start = juce::Time::getMillisecondCounterHiRes();
    wait_for_events(kSpanMs);
    const auto after = switches_by_thread();
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    WakeUps w;
    for (const auto& [tid, count] : after)
    {
        const auto it = before.find(tid);
        if (it == before.end())
            continue;
        const double rate = (double) (count - it->second) / seconds;
        w.process += rate;
        w.plugin_timer += timers.plugin.count(tid) != 0 ? rate : 0.0;
        w.host_timer += timers.host.count(tid) != 0 ? rate : 0.0;
    }
    return w;
}

// The host's own timer, started before any bundle is loaded, so that the
// host's timer thread is known apart from the one the bundle starts.
struct HostTimer : juce::Timer
{
    void timerCallback() override {}
};

// A DAW's window for the plug-in, empty: what the host itself costs.
struct HostWindow : juce::Component
{
    HostWindow()
    {
        setOpaque(true);
        setBounds(EditorSession::kWindowLeft, EditorSession::kWindowTop, 800, 500);
        addToDesktop(0);
        setVisible(true);
    }
    ~HostWindow() override { removeFromDesktop(); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
};

// The plug-in playing with no editor opened, an empty host window on screen.
WakeUps without_editor(const TimerThreads& timers, juce::String& error)
{
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, EditorSession::kSampleRate, EditorSession::kBlockSize, error);
    if (host == nullptr)
        return {};
    RealTimeBlocks audio(host->instance(), EditorSession::kSampleRate, EditorSession::kBlockSize);
    audio.start();
    HostWindow window;
    pump_until([&] { return window.isShowing() && audio.blocks() > 0; }, kShowTimeoutMs);
    pump_for(kSettleMs);
    const WakeUps quiet = count_over_span(timers);
    audio.stop();
    return quiet;
}

void print(const char* state, const WakeUps& w)
{
    std::cout << state << ": " << juce::roundToInt(w.process) << " wake-ups/s of the process, "
              << juce::roundToInt(w.plugin_timer) << " of the plug-in's timer thread, "
              << juce::roundToInt(w.host_timer) << " of the host's" << std::endl;
}
}

// The bar is the plug-in's own cost with no editor opened, plus an allowance
// for the editor's viewability check ten times a second and JUCE's few slow
// timers (its OpenGL attachments', its VST3 view's). JUCE's X11 window keeps
// a timer at the display's frame pace while the window exists, hidden or not
// (100 Hz under Xvfb, which reports no rate); the host's empty window has
// the same one, so the plug-in's timer thread is held to the host's.
TEST(EditorModeHiddenWakeUps, AHiddenEditorWakesTheProcessLittleMoreThanThePlugInWithNoEditor)
{
    constexpr double kAllowancePerSecond = 150.0;
    HostTimer host_timer;
    host_timer.startTimer(1000);
    ASSERT_TRUE(pump_until([] { return ! timer_threads().empty(); }, kShowTimeoutMs)) << "the host's timer thread did not start";
    TimerThreads timers;
    timers.host = timer_threads();

    juce::String error;
    const WakeUps quiet = without_editor(timers, error);
    ASSERT_TRUE(error.isEmpty()) << error;

    auto session = EditorSession::open(ONDRIX_BUNDLE_PATH, error);
    ASSERT_NE(session, nullptr) << error;
    for (const juce::String& tid : timer_threads())
        if (timers.host.count(tid) == 0)
            timers.plugin.insert(tid);
    ASSERT_EQ(timers.plugin.size(), 1u) << "timer threads besides the host's: " << timers.plugin.size();
    pump_for(kSettleMs);
    const WakeUps shown = count_over_span(timers);

    session->set_window_mapped(false);
    int64_t rested = 0;
    ASSERT_TRUE(RenderThreadTime::rests(rested)) << "the OpenGL threads kept running while the window was hidden";
    const WakeUps hidden = count_over_span(timers);
    session->set_window_mapped(true);
    EXPECT_TRUE(pump_until([&] { return RenderThreadTime::now().run_ns > rested; }, kShowTimeoutMs))
        << "the OpenGL threads did not run again once the window showed";

    print("no editor", quiet);
    print("editor shown", shown);
    print("editor hidden", hidden);
    // The host's own timer thread keeps the pace of the host's windows, which
    // varies by hundreds a second from span to span on a busy machine: the
    // process is compared without it.
    EXPECT_LE(hidden.process - hidden.host_timer, quiet.process - quiet.host_timer + kAllowancePerSecond)
        << "hidden: " << hidden.process << " wake-ups/s (" << hidden.host_timer << " of the host's timer thread), "
        << "no editor: " << quiet.process << " (" << quiet.host_timer << ")";
    EXPECT_LE(hidden.plugin_timer, hidden.host_timer + kAllowancePerSecond)
        << "hidden, the plug-in's timer thread: " << hidden.plugin_timer << " wake-ups/s, the host's: " << hidden.host_timer;
}
