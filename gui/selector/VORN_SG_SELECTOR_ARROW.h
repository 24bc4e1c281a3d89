#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small square button drawn in code that reports each press to its parent
// as a command message: a previous/next triangle, a dots button for a random
// pick, or a padlock that cycles through four lock states.
class VORN_SG_SELECTOR_ARROW : public juce::Component
{
public:
    enum Kind
    {
        Triangle = 0,
        Dots = 1,
        Padlock = 2,
    };

    // Messages to the parent.
    static constexpr int kPrevious = 5096;
    static constexpr int kNext = 5097;
    static constexpr int kRandom = 5099;
    static constexpr int kUnlocked = 5100;   // 5101 to 5103: lock states 1 to 3
    static constexpr int kEngineStopped = 5111;

    VORN_SG_SELECTOR_ARROW(bool direction, int kind);

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const bool direction;   // false: previous (left), true: next (right)
    const int kind;
    int lock_state = 0;     // padlock only; 0 = unlocked
    bool lock_reset = false;   // the next padlock press unlocks
    bool hover = false;
    bool pressed = false;
    bool engine_running = true;

private:
    void post_to_parent(int command);
    void step_lock();
    void paint_triangle(juce::Graphics& g);
    void paint_dots(juce::Graphics& g);
    void paint_padlock(juce::Graphics& g);

    juce::Path left_triangle;
    juce::Path right_triangle;
};
