#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether the window system shows a component's window. A DAW hides a
// plug-in's window by unmapping it or one of its ancestors without detaching
// the view, so the components still read as showing. Tests replace the answer.
class WindowViewability
{
public:
    // True while the component has a window that the window system does not
    // show; false without a window, where JUCE's own visibility decides.
    static bool hidden(juce::Component& component);

    // While set, every answer is `*hidden` (not owned; null releases).
    static void override_for_tests(const bool* hidden);
};
