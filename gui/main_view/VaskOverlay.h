#pragma once

#include "gui/main_view/FrontPanelDrawList.h"

#include <array>
#include <vector>

struct FFX_Element;

// The "Vask" animation of the front panel: ten arc slots that take their
// values from the elements whose labels carry "VASKARC" and the slot's digit,
// sparkles over the morph displays the engine reports active, the note
// marker on the lit morph segment and the note window with its lightning.
// Render thread only, except `relink`, which the message thread calls while
// it holds the hand-over to put in a new element list.
class VaskOverlay
{
public:
    static constexpr int kSlots = 10;
    static constexpr int kFlickerSlot = 7;

    VaskOverlay() { arc_elements.fill(-1); }

    // The slots bind afresh at the next frame: a new list may hold the
    // marked elements at other indexes.
    void relink() { relink_due = true; }

    // Frame step before the element pass: binds the slots when due.
    void bind(const std::vector<FFX_Element*>& elements);
    // After the element pass: advances the frame phase, moves the bound
    // slots to their elements' values and draws the sparkles.
    void update(const std::vector<FFX_Element*>& elements, const FrontPanelFrame& frame, GlDrawList& list);
    // The note marker on the lit segment, when there is one, and the note
    // window. Sets the flicker slot to 0 while the animation is off.
    void draw_note(const FrontPanelFrame& frame, const HighlightedSegment& highlight, GlDrawList& list);

    const float* values() const { return arc_values.data(); }
    float value(int slot) const { return arc_values[(size_t) slot]; }
    int element_of(int slot) const { return arc_elements[(size_t) slot]; }
    bool flicker_source() const { return flicker; }
    // The view shakes: the flicker slot is above one half and a morph
    // display was active in the last frame.
    bool flickering() const { return arc_values[kFlickerSlot] > 0.5f && flicker; }
    // The note drawn last, in semitones (fractional unless snapped).
    double note() const { return last_note; }

private:
    void take_values(const FFX_Element& e, int index);
    void sparkles(const FFX_Element& e, const FrontPanelFrame& frame, GlDrawList& list);
    double snapped_note(double note, const FrontPanelFrame& frame) const;
    void note_marker(const FrontPanelFrame& frame, juce::Rectangle<int> column, double note, GlDrawList& list);
    void note_window(const FrontPanelFrame& frame, double note, GlDrawList& list);

    bool relink_due = true;
    std::array<int, kSlots> arc_elements;
    std::array<float, kSlots> arc_values {};
    bool flicker = false;
    int frame_phase = 0;
    double last_note = 0.0;
};
