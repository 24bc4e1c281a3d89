#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The timer of a component whose ticks only serve what it draws: meters,
// fades, animations, polls of keys for what it shows. While the window
// system does not show the editor it stands still, so that a hidden editor
// does not wake the process for it; shown again it takes one step at once
// and runs on, so that the first frame is current. Components derive from it
// instead of juce::Timer, and the editor's root tells them all through
// `follow_window`.
class DrawingTimer : public juce::Timer
{
public:
    // These hide juce::Timer's: a start asked for while the window is hidden
    // takes effect when it shows again.
    void startTimer(int interval_ms);
    void stopTimer();

    // The interval last asked for while the timer stands still for a hidden
    // window; 0 when it is stopped or runs.
    int held_interval_ms() const { return window_hidden ? wanted_ms : 0; }

    // Holds or resumes the drawing timer of `root` and of every component
    // inside it.
    static void follow_window(juce::Component& root, bool shown);

private:
    void hold();
    void resume();

    int wanted_ms = 0;   // the interval asked for; 0 while stopped
    bool window_hidden = false;
};
