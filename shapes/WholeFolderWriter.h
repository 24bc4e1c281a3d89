#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Places a new folder whole or not at all, for a set of files that belongs
// together. The files go into a hidden staging folder beside the target,
// named after the target, the process and a counter; only when every file
// is written is the staging folder renamed to the target, in one step. A
// fill that fails, or a target that another process placed meanwhile (a
// rename never replaces a folder with something in it), removes the staging
// folder, so nothing is left that a later attempt would take for done.
//
// Staging folders are made, filled and renamed or removed under a shared
// lock on the parent folder, which the system drops when a process ends.
// Before staging, a writer that can take the exclusive lock at once knows
// that no staging folder there belongs to a live writer, and removes those
// that killed writers left behind.
class WholeFolderWriter
{
public:
    // Writes the files into the staging folder it is given; true when every
    // one was written.
    using Fill = std::function<bool(const juce::File& staging)>;

    // True when `target` now holds exactly what `fill` wrote.
    static bool write(const juce::File& target, const Fill& fill);
};
