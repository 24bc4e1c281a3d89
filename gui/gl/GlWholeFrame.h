#pragma once

#include "gui/gl/GlDrawList.h"

// The draw list an OpenGL view puts on screen. JUCE shows every frame its
// renderer returns, so a frame that could not be built whole (the message
// thread held the view's data, or took it back part way through) draws the
// last whole list again instead of a picture with elements missing. Two
// lists swap places, so nothing is copied or allocated once both have grown.
// Render thread only.
class GlWholeFrame
{
public:
    // The list to build this frame's draws into, emptied.
    GlDrawList& start();
    // The list built since start() is whole: it becomes the one shown.
    void keep_built();
    // There is nothing to draw any more: no earlier list shows again.
    void forget();

    const GlDrawList& shown() const { return shown_list; }

private:
    GlDrawList built_list;
    GlDrawList shown_list;
};
