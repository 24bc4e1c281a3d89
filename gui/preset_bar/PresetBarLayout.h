#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the preset bar puts its children and draws its texts, as a pure
// function of its size, the pinned meter and the two panels' reveals.
struct PresetBarLayout
{
    enum PinnedMeter
    {
        None = 0,
        InputPinned = 1,
        OutputPinned = 2,
    };

    // A sliding panel: its bounds, and whether it shows at all.
    struct Panel
    {
        juce::Rectangle<int> bounds;
        bool shown = false;
    };

    // The nearest integer, halves to the even neighbour.
    static int nint(double x);

    static PresetBarLayout compute(int width, int height, int pinned, float help_reveal, float settings_reveal);

    juce::Rectangle<int> selector, plus, help_toggle, gear_toggle;
    juce::Rectangle<int> input_meter, output_meter;
    bool input_shown = false, output_shown = false;
    Panel help, settings;
    // Panels slide in leftwards from the right edge `panel_right`, at most `panel_span` wide.
    int panel_span = 0, panel_right = 0;

    // Painted parts.
    juce::Rectangle<int> caption, logo;
    juce::Point<float> star_centre;
    float star_scale = 0.0f;
    int star_left = 0, star_right = 0;   // hover columns [left, right)
    juce::Rectangle<int> logo_hover;
    juce::Rectangle<int> input_label, output_label;
    float label_height = 0.0f;

private:
    static Panel slide(float reveal, int span, int right, int height);
};
