#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A mouse event at the centre of `component` (left button unless other
// modifiers are given), for calling its mouse callbacks directly.
inline juce::MouseEvent mouse_event(juce::Component& component,
                                    juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), centre, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                            now, centre, now, 1, false);
}

// Presses and releases the mouse on `component`.
inline void press(juce::Component& component)
{
    component.mouseDown(mouse_event(component));
    component.mouseUp(mouse_event(component));
}
