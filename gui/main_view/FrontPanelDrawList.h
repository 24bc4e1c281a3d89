#pragma once

#include "gui/GlDrawList.h"

#include <juce_core/juce_core.h>

#include <vector>

struct FFX_Element;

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
};

// The draw list of the panel kinds, in element order: backgrounds (stars,
// corner screws), plates (frames, interiors, screws, bars) and front layers.
// Elements of other kinds add nothing here.
void build_front_panel(const std::vector<FFX_Element*>& elements, const FrontPanelFrame& frame, GlDrawList& list);

// A rectangle no larger than the view and moved, not cut, to lie inside it.
juce::Rectangle<int> keep_inside(juce::Rectangle<int> r, int width, int height);
