/*
 * Loads the pencil cursor images from the embedded resources, with the hot spot at the tip.
 */
#include "gui/shape_editor/ShapeEditorCursors.h"

#include "OndrixImages.h"

juce::MouseCursor ShapeEditorCursors::pencil()
{
    // ImageCache keeps the decoded image keyed by the data, so repeated calls need not decode the
    // PNG again.
    return { juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_SG_EDITOR_CURVE_GL_b_pencilmouse_png,
                                             OndrixImages::resource_VORN_SG_EDITOR_CURVE_GL_b_pencilmouse_pngSize),
             kHotSpotX, kHotSpotY };
}

juce::MouseCursor ShapeEditorCursors::plus_pencil()
{
    return { juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_SG_EDITOR_CURVE_GL_pluspencilmouse_png,
                                             OndrixImages::resource_VORN_SG_EDITOR_CURVE_GL_pluspencilmouse_pngSize),
             kHotSpotX, kHotSpotY };
}
