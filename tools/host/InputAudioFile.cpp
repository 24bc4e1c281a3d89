/*
 * Opens the file through a WatchedInputStream that the reader then owns, and keeps a raw pointer
 * to that stream so later reads can tell whether it ran short. On each failure open() fills
 * why_not and leaves the reader null. frames_held and read use reader and watched without checking
 * them, so they need a file that opened with no problem.
 */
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
    // Each failure message reads "<option> <path>: <why>".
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
    // The pointer is taken before the move, because from there on the reader owns the stream.
    WatchedInputStream* const watching_stream = watching.get();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    reader.reset(formats.createReaderFor(std::move(watching)));
    if (reader == nullptr)
        return fail("the file holds no audio the tool reads (a WAV or AIFF file)");
    watched = watching_stream;
}

juce::String InputAudioFile::shorter_than_header() const
{
    return option + " " + path + ": the file is shorter than its header says (" + juce::String(frames()) + " frames)";
}

// The frames between where the audio starts (found by reading the first
// frame) and the end of the file.
juce::int64 InputAudioFile::frames_held()
{
    // Bytes per frame for PCM: two channels of 24-bit give 6.
    const juce::int64 bytes_per_frame = (juce::int64) reader->numChannels * (reader->bitsPerSample / 8);
    // With no whole bytes per frame, or no frames, this falls back to the header's count, so the
    // check passes.
    if (bytes_per_frame <= 0 || frames() <= 0)
        return frames();
    juce::AudioBuffer<float> first(2, 1);
    // Reading one frame leaves the stream just past it, so its position minus one frame's bytes is
    // where the audio starts.
    reader->read(&first, 0, 1, 0, true, true);
    watched->forget_short_reads();
    const juce::int64 audio_start = watched->getPosition() - bytes_per_frame;
    // For example, a 44-byte header with stereo 16-bit audio gives position 48 and start 44, so
    // 4000 bytes after the header hold 1000 frames. A file ending before the audio start gives 0.
    return std::max<juce::int64>(0, (watched->getTotalLength() - audio_start) / bytes_per_frame);
}

bool InputAudioFile::holds_its_header_frames()
{
    const juce::int64 held = frames_held();
    if (held >= frames())
        return true;
    why_not = shorter_than_header() + ": it holds " + juce::String(held)
              + " frames; --seconds renders as much of it as it holds";
    return false;
}

bool InputAudioFile::read(int count, juce::AudioBuffer<float>& buffer)
{
    // The count is capped at the header's frames: asking 88200 of a 44100-frame file reads 44100.
    const int length = (int) std::min<juce::int64>(frames(), count);
    buffer.setSize(2, length);
    // The header has been read; from here a short read is missing audio.
    watched->forget_short_reads();
    reader->read(&buffer, 0, length, 0, true, true);
    if (! watched->read_short())
        return true;
    why_not = shorter_than_header();
    return false;
}
