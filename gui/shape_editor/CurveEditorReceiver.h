#pragma once

class SG;
class VORN_SHAPE_Store;

// What the root component asks of the shape editor's curve view.
class CurveEditorReceiver
{
public:
    virtual ~CurveEditorReceiver() = default;

    // Points the view at the editor's copy (not owned) and rebuilds from it.
    virtual void update_SG_Current(SG* sg) = 0;
    virtual void set_scale(int scale_mask, int root_note) = 0;
    // Drops any drag or drawing in progress and every segment's selection.
    virtual void reset_interaction() = 0;
    virtual void Snapshot_for_Capture() = 0;
    virtual void reset_SG_SHAPE_SELECT() = 0;
    virtual int current_shape_index() const = 0;
    virtual void set_morph_knob_held(bool held) = 0;
    // The morphed shape to follow (copied), or none; marks the follow curve changed.
    virtual void set_follow_curve(const VORN_SHAPE_Store* shape) = 0;
    // Phase scale of the shape being edited.
    virtual void set_edited_SP(float sp) = 0;
    // Animates every drawing-tool segment and flags the shapes as replaced
    // (nothing when the tool has no segments).
    virtual void mark_shapes_replaced() = 0;
    // Where the generator reads its shape (0..1), the shape's value there, and
    // the generator's final value after its inputs and smoothing, which the
    // output-level bar shows.
    virtual void set_read_position(float position, float shape_value, float final_value) = 0;
    virtual void set_playing(bool playing) = 0;
    virtual void set_show_clicks(bool on) = 0;
    virtual void set_paint_paused(bool paused) = 0;
    // Whether the window system shows the editor's window: while it does not,
    // the view asks for no frames and its timer rests.
    virtual void set_window_shown(bool shown) = 0;
};
