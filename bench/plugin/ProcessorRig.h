#pragma once

#include "plugin/PluginProcessor.h"
#include "tests/support/FakePlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class VornAudioProcessorEditor;

// The whole plug-in as a host drives it: a processor with the built-in
// structure, a playing fake transport at 120 BPM, a looped stereo phrase as
// input and, on request, an editor whose exchange runs after every block as
// its 1 ms timer would. The processor's millisecond clock follows the audio,
// so its 16 ms knob reports and 100 ms meter posts come as often as in real
// time however fast the machine is.
class ProcessorRig
{
public:
    ProcessorRig(double sample_rate, int block_size, bool with_editor);
    ~ProcessorRig();
    ProcessorRig(const ProcessorRig&) = delete;
    ProcessorRig& operator=(const ProcessorRig&) = delete;

    // One host block; returns the seconds spent inside processBlock. Heap
    // allocations made inside it are counted (see AllocationCounter).
    double process_block();
    // Plays `seconds` of audio, untimed.
    void play(double seconds);

    double block_seconds() const { return block_size / sample_rate; }
    long allocations() const { return allocation_total; }
    long releases() const { return release_total; }
    long blocks() const { return block_total; }
    void reset_counts();

    VornAudioProcessor& processor() { return *vorn; }

private:
    double sample_rate;
    int block_size;
    std::unique_ptr<VornAudioProcessor> vorn;
    std::unique_ptr<VornAudioProcessorEditor> editor;
    FakePlayHead play_head;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    int input_position = 0;
    long allocation_total = 0;
    long release_total = 0;
    long block_total = 0;
};
