#pragma once

#include "shapes/VORN_SHAPE_SEGMENT.h"
#include "shapes/fast_Bezier.h"

#include <memory>
#include <vector>

// The editable form of a curve, used by the curve editor, the drawing tools
// and the modulation graph's recording. Segments are created on their own and
// the list holds owning references, so a segment keeps its identity while the
// list is rebuilt.
//
// Structural edits may leave overlaps or gaps; the caller repairs the shape
// (Repare_in_case_lot_of_point_mess) before it is drawn, stored or evaluated.
// A shape is used by one thread at a time.
class VORN_SHAPE
{
public:
    using SegmentList = std::vector<std::unique_ptr<VORN_SHAPE_SEGMENT>>;

    VORN_SHAPE() = default;
    // Copy with selection; grab state reset.
    VORN_SHAPE(const VORN_SHAPE& source);
    // Reversed copy: mirrored left to right, or reflected through the centre
    // point (x, y) -> (1 - x, 1 - y) with point_reflect.
    VORN_SHAPE(const VORN_SHAPE& source, bool point_reflect);
    // The part of source between from and to, stretched to 0..1. ok turns
    // false for an empty range (the whole shape is taken) or when nothing lies
    // inside it.
    VORN_SHAPE(const VORN_SHAPE& source, float from, float to, bool& ok);
    VORN_SHAPE& operator=(const VORN_SHAPE&) = delete;

    int count() const { return static_cast<int>(segments.size()); }
    VORN_SHAPE_SEGMENT& segment(int index) { return *segments[static_cast<size_t>(index)]; }
    const VORN_SHAPE_SEGMENT& segment(int index) const { return *segments[static_cast<size_t>(index)]; }

    // Structural edits
    void push_segment(std::unique_ptr<VORN_SHAPE_SEGMENT> segment);
    void insert_segment(std::unique_ptr<VORN_SHAPE_SEGMENT> segment, int index);
    void insert_point_in_segment(int index, float x, float y, bool glow);
    void insert_shape_STEP_no_repare(const VORN_SHAPE& source, float a, float b, bool glow);
    bool remove_point_X1(int index);

    // -1 for an empty shape, 0.5 where no segment covers x.
    float get_value_at_X_Position(float x, const fast_Bezier& table) const;

    // Repair and clean-up
    void Repare_in_case_lot_of_point_mess(bool drop_degenerate);
    void Clean_Segment(bool merge_straight, bool drop_vertical);
    void remove_all_flat_point();

    // Reshaping
    void Chop_Segment(float x, const fast_Bezier& table);
    void draw_step_H(float a, float b, float y, const fast_Bezier& table);
    void draw_step_Lin(float a, float b, float pointer_x, float y, const fast_Bezier& table);
    void function_DIV(const fast_Bezier& table);
    void do_Shift(bool right);
    void function_SMOOTH();
    void function_REMOVE_TANGEANTE(float threshold);
    void function_Normalize(float low, float high);

    // Pointer picking, selection and dragging. Pointer positions are
    // normalised to the editor (0..1 across, y downwards); screen distances
    // are in editor heights, x scaled by the aspect ratio.
    enum Hit
    {
        kHitNothing = 0,
        kHitCurve = 1,
        kHitStart = 2,
        kHitHandle = 3,
        kHitLastEnd = 4,
    };
    // A rectangle in pointer coordinates: top-left corner, width, height.
    struct PointerRect
    {
        float x;
        float y;
        float width;
        float height;
    };
    // What lies under the pointer (a Hit code); out_x, out_y get the hit in
    // shape coordinates and out_index the segment.
    int get_X_Y_From_shape(float x, float y, float width_px, float height_px, float& out_x, float& out_y,
                           int& out_index, const fast_Bezier& table, bool points_only) const;
    // Deselects every point and handle.
    void clear_selection();
    void Selection_Point_Select(const PointerRect& rect, bool with_handles, bool tidy_edges, bool add);
    // Prepares a drag of segment index's start point, and of every other
    // selected point when that one is selected.
    void Drag_Start_X1(int index, float width_px, float height_px);
    // Prepares a drag of the last segment's end point, and of every selected
    // point when the end is selected; its x stays at 1.
    void Drag_Start_Last_End(float width_px, float height_px);
    // Applies the pointer's total movement since the drag began; a grid count
    // below 2 means no grid on that axis. Stretch mode (move false) scales the
    // points between from and to about the grabbed point, tilted by tilt.
    void Drag(float dx_px, float dy_px, int grid_x, int grid_y, bool move, float from, float to, float tilt);

    // Drag state of the curve editor
    int grab_index = 0;
    bool grab_is_end = false;
    float grab_x = 0.0f;
    float grab_y = 0.0f;

    bool LI = false;    // link of the two ends
    float ST = 0.0f;    // phase offset
    float SP = 1.0f;    // phase scale
    SegmentList segments;

private:
    // Segment index whose x range holds x, as evaluation selects it; -1 for none.
    int find_segment_at(float x) const;
    void drop_marked();
    void repair_pass_drops_points();
    void repair_pass_drops_duplicates();
    void repair_pass_merges_verticals();
    void prepare_start_drag(int index, float width_px, float height_px);
    void prepare_last_end_drag(float width_px, float height_px);
    void join_block_limits();
    void drag_start_point(int index, float dx_px, float dy_px, int grid_x, int grid_y, bool move, float from,
                          float to, float tilt);
    void drag_end_point(int index, float dx_px, float dy_px, int grid_x, int grid_y, bool move, float from,
                        float to, float tilt);
};
