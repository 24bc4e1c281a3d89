#pragma once

#include "gui/GlDrawList.h"

#include <juce_core/juce_core.h>

#include <vector>

struct FFX_Element;
class KnobButtonDrawList;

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
    bool show_animation = true;  // knob shadows and light rings
    // The knob being dragged and its highlight levels.
    int drag_index = -1;
    float drag_level = 0.0f;
    float drag_level_slow = 0.0f;
    float fine_pulse = 0.0f;
    // The knobs' and buttons' records, kept from frame to frame; without
    // them knobs and buttons draw nothing.
    KnobButtonDrawList* knobs = nullptr;
};

// The draw list of a frame, in element order: backgrounds (stars, corner
// screws), plates (frames, interiors, screws, bars), front layers, knobs and
// buttons; then the knobs' lights and pointers and the pressed buttons' glows
// over all of them. Elements of other kinds add nothing here.
void build_front_panel(const std::vector<FFX_Element*>& elements, const FrontPanelFrame& frame, GlDrawList& list);

// A rectangle no larger than the view and moved, not cut, to lie inside it.
juce::Rectangle<int> keep_inside(juce::Rectangle<int> r, int width, int height);
