#pragma once

#include "gui/gl/GlDrawList.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

struct FFX_Element;
class KnobButtonDrawList;
class VORN_SHAPE_Short;

// What a front-panel frame draws with, besides the elements.
struct FrontPanelFrame
{
    int width = 0;           // W, physical pixels
    int height = 0;          // H
    float anim_clock = 0.0f;
    // While the view flickers, the background's vignette takes fresh random
    // factors from `random`, the render thread's own generator.
    bool flickering = false;
    juce::Random* random = nullptr;
    float scale = 1.0f;          // s, physical pixels per logical pixel
    bool show_animation = true;  // knob shadows and light rings, scale lines, the note marker
    // The knob being dragged and its highlight levels.
    int drag_index = -1;
    float drag_level = 0.0f;
    float drag_level_slow = 0.0f;
    float fine_pulse = 0.0f;
    // The knobs' and buttons' records, kept from frame to frame; without
    // them knobs and buttons draw nothing.
    KnobButtonDrawList* knobs = nullptr;
    bool engine_active = true;
    int frame_count = 0;     // frames fully drawn so far
    // The ten arc slots' values, and the semitones of each scale (13 a row,
    // -1 where a scale has none).
    const float* arc_values = nullptr;
    const double (*scale_notes)[13] = nullptr;
    // The drawing copy of the shape of element i, or none.
    std::function<const VORN_SHAPE_Short*(size_t)> shape_of {};
    // The message thread waits to change the elements: the frame gives way.
    std::function<bool()> update_waiting {};
    // The render thread's scratch copy of a display's shape; without one
    // each display copies into a new shape.
    VORN_SHAPE_Short* shape_copy = nullptr;

    // The generator's next value in 0..1, or 0 without a generator.
    float next_random() const { return random != nullptr ? random->nextFloat() : 0.0f; }
};

// The segment of a morph display that the engine's live position lights
// this frame, with the pixel column it was drawn in.
struct HighlightedSegment
{
    bool found = false;
    juce::Rectangle<int> column;
};

// What the element pass leaves for the passes drawn over it.
struct FrontPanelPass
{
    // False when the pass gave way to the message thread at a shape display:
    // the frame then ends, and the view shows its last whole list again.
    bool complete = true;
    HighlightedSegment highlight;
};

// The draw list of a frame, in element order: backgrounds (stars, corner
// screws), plates (frames, interiors, screws, bars), shape displays, front
// layers, knobs and buttons; then the knobs' lights and pointers and the
// pressed buttons' glows over all of them. Elements of other kinds add
// nothing here.
FrontPanelPass build_front_panel(const std::vector<FFX_Element*>& elements, const FrontPanelFrame& frame,
                                 GlDrawList& list);

// A rectangle no larger than the view and moved, not cut, to lie inside it.
juce::Rectangle<int> keep_inside(juce::Rectangle<int> r, int width, int height);

// Appends a draw of `program` over `area` kept inside the view, with the
// view's size as iResolution.
GlDrawItem& add_draw(GlDrawList& list, int program, juce::Rectangle<int> area, const FrontPanelFrame& frame);
