#include "InputAudioFile.h"

#include "WatchedInputStream.h"

#include <algorithm>

InputAudioFile::InputAudioFile(const juce::String& option_, const juce::String& path_)
    : option(option_), path(path_)
{
    open(juce::File::getCurrentWorkingDirectory().getChildFile(path));
}

juce::String InputAudioFile::path_problem(const juce::File& file)
{
    if (file.isDirectory())
        return "the path is a folder";
    if (! file.existsAsFile())
        return "there is no such file";
    return {};
}

void InputAudioFile::open(const juce::File& file)
{
    auto fail = [this](const juce::String& why) { why_not = option + " " + path + ": " + why; };
    const juce::String unreadable = path_problem(file);
    if (unreadable.isNotEmpty())
        return fail(unreadable);
    auto stream = std::make_unique<juce::FileInputStream>(file);
    if (stream->failedToOpen())
        return fail("the file cannot be read: " + stream->getStatus().getErrorMessage());
    if (stream->getTotalLength() == 0)
        return fail("the file is empty");
    auto watching = std::make_unique<WatchedInputStream>(std::move(stream));
    WatchedInputStream* const watching_stream = watching.get();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    reader.reset(formats.createReaderFor(std::move(watching)));
    if (reader == nullptr)
        return fail("the file holds no audio the tool reads (a WAV or AIFF file)");
    watched = watching_stream;
}

bool InputAudioFile::read(int count, juce::AudioBuffer<float>& buffer)
{
    const int length = (int) std::min<juce::int64>(frames(), count);
    buffer.setSize(2, length);
    // The header has been read; from here a short read is missing audio.
    watched->forget_short_reads();
    reader->read(&buffer, 0, length, 0, true, true);
    if (! watched->read_short())
        return true;
    why_not = option + " " + path + ": the file is shorter than its header says (" + juce::String(frames())
              + " frames)";
    return false;
}
