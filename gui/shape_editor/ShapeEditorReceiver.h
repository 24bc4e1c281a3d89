#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/shape_editor/CurveEditorReceiver.h"
#include "gui/shape_editor/ShapeLibraryReceiver.h"
#include "gui/shape_editor/SidePanelReceiver.h"

class SG;
class fast_Bezier;

// What the root component asks of the shape-editor window. Its parts are
// reached through it and may be missing (none).
class ShapeEditorReceiver
{
public:
    virtual ~ShapeEditorReceiver() = default;

    virtual CurveEditorReceiver* curve_editor() = 0;
    virtual SidePanelReceiver* side_panel() = 0;
    virtual ShapeLibraryReceiver* shape_library() = 0;
    // On: shape records go to the library's preview row, off: to the side panel's.
    virtual bool library_shown() const = 0;
    // The shape generator shown (the root component's copy, not owned) and its identity.
    virtual void set_SG(SG* sg, int rk, int lv, int fx, int sg_index) = 0;
    virtual void set_screen_division(float division) = 0;
    virtual bool is_shown() const = 0;
    // Visible and enabled, or hidden.
    virtual void show_editor(bool shown) = 0;
    // The root's black veil over the editor: 1 or more is black.
    virtual void set_veil(float level) = 0;
    // The editor's Bézier table, which the window's drawings and operations read; not owned.
    virtual void set_bezier(fast_Bezier* table) = 0;
    virtual POST_COMMAND& posts() = 0;
};
