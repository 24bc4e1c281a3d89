#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The curve editor's pointers for its pencils, drawn with the tip at the
// bottom-left corner, where the hot spot is.
namespace ShapeEditorCursors
{
constexpr int kHotSpotX = 0;
constexpr int kHotSpotY = 19;

// The line and step pencils.
juce::MouseCursor pencil();
// The pencil that adds points.
juce::MouseCursor plus_pencil();
}
