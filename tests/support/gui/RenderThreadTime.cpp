/*
 * Measures the CPU time of the process's render threads through /proc and checks that it stops
 * while a window is hidden and resumes once shown. `now` sums the schedstat run times of threads
 * whose names match, `rests` compares samples taken a second apart, and `rest_while_hidden` hides
 * and shows the window through `set_mapped` around those checks.
 */
#include "RenderThreadTime.h"

#include "MessagePump.h"
#include "support/gui/ScreenWait.h"

#include <juce_core/juce_core.h>

namespace
{
constexpr int kRestMs = 1000;
constexpr int kAttempts = 5;

bool renders(const juce::String& thread_name)
{
    return thread_name == "OpenGL Renderer" || thread_name.startsWith("llvmpipe-");
}
}

// schedstat's first field is the thread's time on a CPU in nanoseconds.
RenderThreadTime RenderThreadTime::now()
{
    RenderThreadTime time;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        if (! renders(task.getChildFile("comm").loadFileAsString().trim()))
            continue;
        ++time.threads;
        time.run_ns += task.getChildFile("schedstat").loadFileAsString().upToFirstOccurrenceOf(" ", false, false).getLargeIntValue();
    }
    return time;
}

bool RenderThreadTime::rests(int64_t& rested)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        const int64_t before = now().run_ns;
        pump_for(kRestMs);
        // Rest means two readings a second apart are equal; `rested` keeps the later reading, so
        // after five failed tries it holds the last one.
        if ((rested = now().run_ns) == before)
            return true;
    }
    return false;
}

std::string RenderThreadTime::rest_while_hidden(const std::function<void(bool)>& set_mapped)
{
    if (now().threads == 0)
        return "no OpenGL render thread found";
    set_mapped(false);
    int64_t rested = 0;
    const bool rested_while_hidden = rests(rested);
    set_mapped(true);
    if (! rested_while_hidden)
        return "the OpenGL threads kept running while the window was hidden";
    if (! pump_until([&] { return now().run_ns > rested; }, kScreenWaitMs))
        return "the OpenGL threads did not run again once the window showed";
    return {};
}
