#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// One of the tool's outputs (a WAV file, a state, a screenshot), named by the
// option that gave its path. What it writes over is never harmed: a regular
// file is staged in a hidden file beside it and renamed over it only when
// whole, so a failure leaves the old file as it was and nothing partial; a
// character device (/dev/null) is written through and stays a device; other
// nodes (pipes, sockets, block devices) are refused.
class OutputFile
{
public:
    // Fills a stream with the whole output; false when it could not.
    // The stream is the fill's to keep (a WAV writer owns its stream).
    using Fill = std::function<bool(std::unique_ptr<juce::OutputStream>)>;

    // `path` as given on the command line, from the working folder.
    OutputFile(const juce::String& option, const juce::String& path);
    // Removes a staged file that was never put in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // What is wrong with the path, as "<option> <path>: <why>"; empty when it
    // can be written. Asked before the work whose result goes there, it
    // makes and leaves nothing.
    juce::String problem() const;
    // True when both name one file (through links too).
    bool is_same_file_as(const OutputFile& other) const;

    // Writes the whole output where it is staged (or into the device); what
    // went wrong, named as problem() names it, or empty. On a failure
    // nothing staged is left.
    juce::String stage(const Fill& fill);
    // Renames the staged file over its target; what went wrong, or empty.
    juce::String put_in_place();
    // stage() and put_in_place().
    juce::String write(const Fill& fill);

    // The file written: the path given, its links followed.
    const juce::File& target() const { return file; }
    const juce::String& option_name() const { return option; }
    // "<option> <path>: <why>", as every problem of this output is told.
    juce::String failure_text(const juce::String& why) const;

private:
    juce::String failure_text(const juce::String& what, int error) const;
    juce::String make_staged_file(int& descriptor);
    void remove_staged_file();

    juce::String option, path;
    juce::File file;
    juce::File staged;
    bool to_device = false;
};
