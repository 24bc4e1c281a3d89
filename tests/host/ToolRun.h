#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <sys/resource.h>

// One run of the command-line host (ondrix-host) in a child process.
struct ToolRun
{
    bool started = false;   // false when `prepare` failed and the tool never ran
    int exit_status = -1;   // the tool's exit status, or -1 when a signal ended it
    juce::String printed;   // what it wrote to stdout and stderr
};

// Runs the tool with `args`. `prepare`, when given, runs in the child before
// the tool starts (a mount of its own, a lowered limit); when it returns
// false the child ends without starting the tool.
ToolRun run_tool(const juce::StringArray& args, const std::function<bool()>& prepare = {});

// A `prepare` for run_tool: every file the tool writes stops at `bytes`, as
// on a full disk (a failed write, not a signal).
std::function<bool()> file_size_limit(rlim_t bytes);
