#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The time the process's OpenGL rendering has run on a CPU: JUCE's render
// thread ("OpenGL Renderer") and Mesa's rasteriser threads ("llvmpipe-N"),
// read from /proc. A plug-in whose editor draws no frames adds nothing to it.
struct RenderThreadTime
{
    int threads = 0;      // render and rasteriser threads found
    int64_t run_ns = 0;   // their summed time on a CPU

    static RenderThreadTime now();

    // Pumps messages until the threads have not run for a whole second (a
    // frame asked for just before may still draw first), five seconds at
    // most; `rested` is their run time then.
    static bool rests(int64_t& rested);

    // A DAW's close unmaps the window that holds the view: hides it through
    // `set_mapped(false)`, waits for the threads to rest, maps it again and
    // waits for them to run. Empty when all of that held, else what did not.
    static std::string rest_while_hidden(const std::function<void(bool)>& set_mapped);
};
