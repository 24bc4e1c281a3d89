#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>
#include <vector>

// Records what a DAW records as automation: every gesture begin and end and
// every value change of a hosted plug-in's parameters, from any thread.
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        enum Kind
        {
            GestureBegin,
            GestureEnd,
            Value,
        };
        Kind kind;
        int parameter;
        float value;   // the new value; the value at the time for gestures
    };

    explicit ParameterRecorder(juce::AudioProcessor& processor);
    ~ParameterRecorder() override;

    std::vector<Event> events() const;
    void clear();

private:
    void parameterValueChanged(int index, float value) override;
    void parameterGestureChanged(int index, bool starting) override;
    void add(Event event);

    juce::AudioProcessor& processor;
    mutable std::mutex lock;
    std::vector<Event> recorded;
};
