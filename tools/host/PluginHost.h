#pragma once

#include "HostPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A timed MIDI note for a render.
struct HostNote
{
    double start_seconds = 0.0;
    int note = 60;
    int velocity = 100;
    double length_seconds = 0.25;
};

// A host parameter change: the parameter with this ID (see find_parameter)
// takes the normalised value at the start of the host block that contains
// the time.
struct HostParameterChange
{
    double seconds = 0.0;
    juce::String id;
    float value = 0.0f;
};

struct RenderSettings
{
    double sample_rate = 44100.0;
    int block_size = 512;
    double seconds = 4.0;
    bool with_play_head = true;
    double bpm = 120.0;
    int numerator = 4;
    int denominator = 4;
    double play_from_seconds = 0.0;
    double stop_at_seconds = -1.0;
    std::vector<HostNote> notes;
    std::vector<HostParameterChange> changes;
};

struct RenderResult
{
    juce::AudioBuffer<float> output;
    std::vector<float> peak;       // per channel
    std::vector<float> rms;        // per channel
    double realtime_factor = 0.0;  // seconds of audio per second of processing
    int midi_events_out = 0;
};

// Loads a .vst3 bundle through JUCE's VST3 hosting, as a DAW does.
class PluginHost
{
public:
    // Most DAWs switch on the buses they connect; some take the buses as the
    // plug-in declares them.
    enum class Buses { enable_all, as_declared };

    // Returns null and fills `error` when the bundle cannot be loaded.
    static std::unique_ptr<PluginHost> load(const juce::String& bundle_path, double sample_rate,
                                            int block_size, juce::String& error,
                                            Buses buses = Buses::enable_all);
    ~PluginHost();

    juce::AudioPluginInstance& instance() { return *plugin; }
    const juce::PluginDescription& description() const { return desc; }

    // Identity, buses, latency, tail, programs and parameters as text.
    juce::String describe();

    // Feeds `input` (stereo) through the plug-in in host blocks.
    RenderResult render(const juce::AudioBuffer<float>& input, const RenderSettings& settings);

    // The hosted parameter with this ID, the VST3 ID that describe() lists or
    // the plug-in's own parameter ID (Ondrix's: the host number); nullptr
    // when there is none.
    juce::AudioProcessorParameter* find_parameter(const juce::String& id);

    juce::MemoryBlock save_state();
    // Hands `state` to the plug-in as it is, damaged or not.
    void restore_state(const juce::MemoryBlock& state);
    // Hands `state` to the plug-in and tells whether the plug-in took it:
    // false when it dropped it, as it drops a part it cannot read.
    bool restore_state_and_check(const juce::MemoryBlock& state);
    // Why `state` is not a state that save_state() writes (a VST3 host state
    // holding the plug-in's component state); empty when it is one.
    static juce::String state_problem(const juce::MemoryBlock& state);

private:
    PluginHost(std::unique_ptr<juce::AudioPluginInstance> instance, const juce::PluginDescription& description,
               Buses buses);

    bool move_a_parameter(const juce::MemoryBlock& state_before);
    void apply_changes(const std::vector<HostParameterChange>& changes, double rate, int64_t start, int length);

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription desc;
    HostPlayHead play_head;
};
