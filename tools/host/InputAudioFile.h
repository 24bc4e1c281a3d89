#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

class WatchedInputStream;

// An audio file named by an option (--in), opened for reading as far as it
// is needed. What is wrong with it is told with the option named: a path
// that holds no readable file, a file that holds no audio the tool reads,
// or one that ends before the frames its header says it holds.
class InputAudioFile
{
public:
    // `path` as given on the command line, from the working folder.
    InputAudioFile(const juce::String& option, const juce::String& path);

    // Why `file` is no file to read (a folder, or nothing there); empty when
    // it is one.
    static juce::String path_problem(const juce::File& file);

    // "<option> <path>: <why>"; empty while the file reads well.
    const juce::String& problem() const { return why_not; }

    double sample_rate() const { return reader->sampleRate; }
    // The frames its header says it holds.
    juce::int64 frames() const { return reader->lengthInSamples; }

    // False, with problem() saying why, when the file's bytes hold fewer
    // frames than its header says: cut short, or a streamed WAV whose
    // header was never given its sizes.
    bool holds_its_header_frames();

    // The first `count` frames, or as many as the header says, in two
    // channels (a mono file feeds both, of a wider one the first two play);
    // false, with problem() saying why, when the file ends before them.
    bool read(int count, juce::AudioBuffer<float>& buffer);

private:
    void open(const juce::File& file);
    juce::int64 frames_held();
    juce::String shorter_than_header() const;

    juce::String option, path, why_not;
    std::unique_ptr<juce::AudioFormatReader> reader;
    WatchedInputStream* watched = nullptr;   // owned by the reader
};
