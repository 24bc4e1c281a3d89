/*
 * Registers with every parameter of one processor for its whole life and appends each value change
 * and gesture edge, in arrival order, to one list; a mutex guards it, as callbacks may come from
 * any thread while events() copies it.
 */
#include "ParameterRecorder.h"

ParameterRecorder::ParameterRecorder(juce::AudioProcessor& processor_) : processor(processor_)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener(this);
}

ParameterRecorder::~ParameterRecorder()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener(this);
}

std::vector<ParameterRecorder::Event> ParameterRecorder::events() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return recorded;
}

void ParameterRecorder::clear()
{
    const std::lock_guard<std::mutex> guard(lock);
    recorded.clear();
}

void ParameterRecorder::parameterValueChanged(int index, float value) { add({ Event::Value, index, value }); }

void ParameterRecorder::parameterGestureChanged(int index, bool starting)
{
    const auto& parameters = processor.getParameters();
    // A gesture brings no value of its own, so the parameter's current one is read; an index
    // outside the list records 0.
    const float value = juce::isPositiveAndBelow(index, parameters.size()) ? parameters[index]->getValue() : 0.0f;
    add({ starting ? Event::GestureBegin : Event::GestureEnd, index, value });
}

void ParameterRecorder::add(Event event)
{
    const std::lock_guard<std::mutex> guard(lock);
    recorded.push_back(event);
}
