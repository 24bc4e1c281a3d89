#pragma once

// The front panel's answer to the pointer as plain functions of positions,
// values and labels: where an element reacts, how far a drag moves a knob,
// what a double click gives a note knob and where a captured morph goes.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

struct FFX_Element;

// One pointer event as the view's handlers read it, in the view's pixels.
struct FFX_Pointer
{
    juce::Point<float> position;
    juce::Point<float> down_position;     // where the button went down
    juce::Point<int> down_screen;         // the same on the screen
    juce::Point<int> screen;              // `position` on the screen
    juce::ModifierKeys modifiers;         // buttons and keys held
    juce::MouseInputSource* source = nullptr;   // the pressing source; none in tests

    juce::Point<int> at() const { return position.roundToInt(); }
};

// Hit areas, with the view W x H pixels and the pointer at `at`.
bool FFX_hits_rectangle(const FFX_Element& e, float W, float H, juce::Point<int> at);
bool FFX_hits_knob(const FFX_Element& e, float W, float H, juce::Point<int> at);
// The radius in pixels of the disc a knob answers in.
float FFX_knob_radius(const FFX_Element& e, float W);
// The cell of a button grid under the pointer (its button number), or -1.
// A grid of fewer than two cells is one button: 0 on its rectangle.
int FFX_hit_cell(const FFX_Element& grid, float W, float H, juce::Point<int> at);
// The first reacting element under the pointer, in list order, or -1.
int FFX_find_hit(const std::vector<FFX_Element*>& elements, float W, float H, juce::Point<int> at);

// Value change per pixel of a drag: fine, continuous, or a knob of `steps`.
float FFX_drag_sensitivity(bool fine, int steps);

// A knob's value after the pointer moved dy pixels (down positive) from the
// press. At a limit the reference follows the pointer, so that moving back
// turns the value at once.
struct FFX_DragResult
{
    float value;
    float start;   // the reference for the next move
};
FFX_DragResult FFX_drag(float start, int dy, float sensitivity);

// A note knob: its name (up to the first ":") holds "Note", any case.
bool FFX_is_note_knob(const char* label);
// A note knob's value one octave down (left half) or up (right half).
float FFX_note_octave(float value, bool up);

// A press asks for the morph capture menu when it was fine, the pointer
// stayed within half a pixel and the knob offers the menu.
bool FFX_asks_morph_menu(bool fine, juce::Point<float> down, juce::Point<float> up, const char* label);

// Where "INSERT THIS MORPH" puts the captured shape among `count` shapes at
// morph position p, and the morph knob's value that then shows it.
struct FFX_MorphInsert
{
    int index;
    float knob;
};
FFX_MorphInsert FFX_morph_insert(int count, float position);
