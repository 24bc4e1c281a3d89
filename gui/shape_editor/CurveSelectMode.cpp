/*
 * Runs select mode's mouse gestures for the curve editor. Each pointer position falls into one
 * zone: the START grip, the range's edge grips, the repeat and expand grips, the move, copy and
 * middle bands, outside, or none. Hover shows that zone's cursor and help. A press then starts a
 * rubber band, an edge reselect, a START drag, a point grab or a block operation, and each drag
 * event goes to the first of these under way. All of them write the range and band ends into the
 * editor's shared view state while the shape and the block operation move the points, and the
 * release either settles the band into the selected range or clears it with a flash. Hover and
 * press read the same last hit test from the editor's gesture state, and after_double_click
 * carries a double click's choice from its press to its release.
 */
#include "gui/shape_editor/CurveSelectMode.h"

#include "gui/gl/PixelCast.h"
#include "gui/platform/InputState.h"
#include "gui/shape_editor/CurveMoveGrids.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "shapes/ShapeMath.h"
#include "shapes/VORN_SHAPE.h"

#include <algorithm>
#include <cmath>

namespace
{
using Curve = VORN_SG_EDITOR_CURVE_GL;

// Grips, in fractions of the curve area.
constexpr float kStartGripTop = -1.0f;
constexpr float kStartGripBottom = -0.002106011f;
constexpr float kStartGripWidth = 0.014040004f;
constexpr float kEdgeBand = 0.1f;        // height of the repeat and expand grips at the top and bottom
// The repeat and expand grips sit kOuterGripOffset outside each range edge and reach
// kOuterGripReach either side, so the left ones cover x1 - 0.07 to x1 + 0.01.
constexpr float kOuterGripOffset = 0.03f;
constexpr float kOuterGripReach = 0.04f;
constexpr float kEdgeGripReach = 0.02f;
// A narrow range moves its edge grips outwards, so that they stay apart.
constexpr float kNarrowRange = 0.071428575f;
constexpr float kNarrowRangeShift = 0.02f;
// The move, copy and middle bands are read on the height g, each reaching kBandReach either side
// of its centre; for example, copy runs from 0.025 to 0.225.
constexpr float kCopyBandCentre = 0.125f;
constexpr float kMoveBandCentre = 0.875f;
constexpr float kMiddleBandCentre = 0.5f;
constexpr float kBandReach = 0.1f;

// Pixels the pointer travels before a band or an edge follows it, and the
// lead of one axis over the other that locks a global move to it.
constexpr float kBandDeadPx = 7.0f;
constexpr float kAxisLeadPx = 4.0f;
// Tilt of a vertical global move: gain on the horizontal distance, the dead
// zone taken off it, and the indicator's gain.
constexpr float kTiltGain = 13.0f;
// With kTiltGain 13, a horizontal distance up to about 17.7 px stays inside kTiltDeadZone and
// gives no tilt.
constexpr float kTiltDeadZone = 230.5f;
constexpr float kTiltIndicatorGain = -71.0f;
constexpr float kMinBlockWidth = 0.01f;
// The START marker's double-click grip: above the area, within a 25th of
// its height either side of the marker.
constexpr int kStartResetTop = -101;
constexpr float kStartResetReach = 25.0f;
// The band of select mode spans the whole height.
constexpr float kBandTop = -0.0002f;
constexpr float kBandBottom = 1.0002f;
constexpr float kReselectTop = -0.01f;
constexpr float kReselectHeight = 1.02f;
constexpr float kSelectAllCorner = -0.0001f;
constexpr float kSelectAllSize = 1.0002f;
// Below this many snap positions the band snaps to the grid's columns.
constexpr size_t kFewSnapPositions = 5;

// A held Shift turns snapping off in snap_select and drag_block.
bool shift_held() { return InputState::modifiers().isShiftDown(); }

bool near(float value, float centre, float reach) { return std::abs(value - centre) < reach; }

// ST runs from -1 to 1, and a negative value is taken as its place in the period: -0.25 gives
// 0.75.
float start_position(float st) { return st < 0.0f ? st + 1.0f : st; }

// The help of the edge, repeat and expand grips, in the order of their zones.
int grip_help(int zone) { return CurveSelectMode::kHelpReselectLeft + zone - CurveSelectMode::kZoneReselectLeft; }

// n with x + n u past bound (beyond it when strict, at least on it otherwise).
float whole_widths_up(float x, float bound, float u, bool strict)
{
    if (strict ? x > bound : x >= bound)
        return 0.0f;
    // Example: x 0, bound 0.5, u 0.25. Strict gives floor(2) + 1 = 3 (0.75, past 0.5); non-strict
    // gives ceil(2) = 2 (0.5, on it).
    return strict ? std::floor((bound - x) / u) + 1.0f : std::ceil((bound - x) / u);
}
}

CurveSelectMode::CurveSelectMode(Editor editor) : ed(std::move(editor)) {}

int CurveSelectMode::zone_at(float u, float g, float x1, float x2, float st)
{
    const float start = start_position(st);
    // The START grip is tested first because it lies above the area (g negative), where every
    // later test would answer kZoneOutside.
    if (kStartGripTop <= g && g < kStartGripBottom && start <= u && u < start + kStartGripWidth)
        return kZoneStart;
    if (g > 1.0f || u < 0.0f || u > 1.0f || g < 0.0f)
        return kZoneOutside;
    if (x1 == 0.0f && x2 == 0.0f)
        return kZoneNone;
    // Repeat (top band) and expand (bottom band) grips are tested before the edge grips, so they
    // win near an edge in those bands: x1 0.3, u 0.3, g 0.05 gives kZoneRepeatLeft.
    if (g < kEdgeBand && near(u, x1 - kOuterGripOffset, kOuterGripReach))
        return kZoneRepeatLeft;
    if (g < kEdgeBand && near(u, x2 + kOuterGripOffset, kOuterGripReach))
        return kZoneRepeatRight;
    if (g > 1.0f - kEdgeBand && near(u, x1 - kOuterGripOffset, kOuterGripReach))
        return kZoneExpandLeft;
    if (g > 1.0f - kEdgeBand && near(u, x2 + kOuterGripOffset, kOuterGripReach))
        return kZoneExpandRight;
    // Example: x1 0.4 and x2 0.45 are narrower than kNarrowRange, so the left edge grip centres on
    // 0.38.
    const float shift = x2 - x1 < kNarrowRange ? kNarrowRangeShift : 0.0f;
    if (near(u, x1 - shift, kEdgeGripReach))
        return kZoneReselectLeft;
    if (near(u, x2 + shift, kEdgeGripReach))
        return kZoneReselectRight;
    // A pointer outside the range, or a range spanning all of 0..1, offers no band. With x1 0.3
    // and x2 0.6, the point u 0.45, g 0.1 falls in the copy band.
    if (u <= x1 || u >= x2 || (x1 == 0.0f && x2 == 1.0f))
        return kZoneNone;
    if (near(g, kCopyBandCentre, kBandReach))
        return kZoneCopy;
    if (near(g, kMoveBandCentre, kBandReach))
        return kZoneMove;
    if (near(g, kMiddleBandCentre, kBandReach))
        return kZoneMiddle;
    return kZoneNone;
}

float CurveSelectMode::snap_to_list(float x, const std::vector<float>& grid)
{
    // An empty list snaps to the middle. Ties keep the earlier entry, since only a strictly nearer
    // value replaces best.
    if (grid.empty())
        return 0.5f;
    float best = grid.front();
    for (float g : grid)
        if (std::abs(g - x) < std::abs(best - x))
            best = g;
    return best;
}

float CurveSelectMode::snap_select(float x) const
{
    return shift_held() ? x : snap_to_list(x, ed.select_grid);
}

// Few snap positions (a flat shape on a coarse grid): the grid's columns.
float CurveSelectMode::snap_band_end(float x01) const
{
    // Example: Grid_X 8 and x01 0.3 give floor(2.9) / 8 = 0.25.
    if (ed.select_grid.size() < kFewSnapPositions)
    {
        const float columns = static_cast<float>(ed.view.Grid_X);
        return _clamp_01(std::floor(x01 * columns + 0.5f) / columns);
    }
    return _clamp_01(snap_select(x01));
}

std::optional<juce::MouseCursor::StandardCursorType> CurveSelectMode::cursor_for(bool on_selected_point, int zone)
{
    using Cursor = juce::MouseCursor::StandardCursorType;
    // A selected point outranks every zone. kZoneMiddle returns none, so the cursor already shown
    // stays.
    if (on_selected_point)
        return Cursor::PointingHandCursor;
    switch (zone)
    {
        case kZoneNone:
            return Cursor::IBeamCursor;
        case kZoneMove:
        case kZoneCopy:
            return Cursor::DraggingHandCursor;
        case kZoneStart:
            return Cursor::PointingHandCursor;
        case kZoneOutside:
            return Cursor::NormalCursor;
        case kZoneMiddle:
            return std::nullopt;
        default:   // the edge, repeat and expand grips
            return Cursor::LeftRightResizeCursor;
    }
}

std::optional<juce::MouseCursor::StandardCursorType> CurveSelectMode::hover(float x, float y)
{
    CurveViewState& v = ed.view;
    const float u = x / v.View_Width_Px;
    const float g = y / v.View_Height_Px;
    // The flag is cleared first so it holds only while this hover finds a selected point;
    // Hover_Target is set even then, so the view always has this event's zone.
    v.Hover_On_Selected_Point = false;
    const bool on_point = hover_on_selected_point(last_hit());
    v.Hover_Target = zone_at(u, g, v.Select_X1, v.Select_X2, ed.shape.ST);
    const auto cursor = cursor_for(on_point, v.Hover_Target);
    // Over a selected point the global move's help replaces any zone's help, and no range message
    // is posted.
    if (on_point)
    {
        ed.set_help(kHelpGlobalMove);
        return cursor;
    }
    v.Hover_In_Block = false;
    const int zone = v.Hover_Target;
    switch (zone)
    {
        case kZoneNone:
            v.Hover_In_Block = true;
            v.Hover_X = snap_select(u);
            ed.set_help(kHelpSelectBlock);
            // range_steps counts grid columns up to the snapped pointer before kRangeColumns is
            // posted; Grid_X 16 and Hover_X 0.25 give 4.
            ed.range_steps = static_cast<float>(v.Grid_X) * v.Hover_X;
            ed.post_to_window(Curve::kRangeColumns);
            break;
        case kZoneOutside:
            ed.set_help(kHelpSelectPoints);
            v.Hover_X = snap_select(u);
            ed.post_to_window(Curve::kNoRange);
            ed.post_to_window(Curve::kNoRange);
            break;
        case kZoneMiddle:
            ed.set_help(kHelpSelectPoints);
            ed.post_to_window(Curve::kNoRange);
            break;
        case kZoneMove:
            ed.set_help(kHelpMoveBlock);
            ed.post_to_window(Curve::kNoRange);
            break;
        case kZoneCopy:
            ed.set_help(kHelpCopyBlock);
            ed.post_to_window(Curve::kNoRange);
            break;
        case kZoneStart:
            ed.set_help(kHelpSetStart);
            ed.post_to_window(Curve::kNoRange);
            break;
        default:   // the edge, repeat and expand grips
            ed.set_help(grip_help(zone));
            ed.post_to_window(Curve::kNoRange);
            break;
    }
    return cursor;
}

// Only a selected point or end inside the range offers the global move.
bool CurveSelectMode::hover_on_selected_point(const PointHit& hit)
{
    CurveViewState& v = ed.view;
    if (! hit.on_point() || ! selected(hit) || hit.x < v.Select_X1 || hit.x > v.Select_X2)
        return false;
    // The hover is put on the point's own position with its level line lit, so the view marks what
    // a press would grab.
    v.Hover_On_Point = v.Hover_Level_Line = true;
    v.Hover_X = hit.x;
    v.Hover_Y = hit.y;
    v.Hover_On_Selected_Point = true;
    return true;
}

void CurveSelectMode::press(float x, float y)
{
    CurveViewState& v = ed.view;
    // The order of events is press, then reset_start for a double click, then release. Clearing
    // the flag here lets only a double click's own release see it set.
    after_double_click = false;
    const float u = x / v.View_Width_Px;
    const float g = y / v.View_Height_Px;
    // The zone the last move found here.
    v.Hover_Target = zone_at(u, g, v.Select_X1, v.Select_X2, ed.shape.ST);
    const int zone = v.Hover_Target;
    const PointHit hit = last_hit();
    if (hit.on_point())
    {
        // A point left or right of the range, where no zone lies, starts a rubber band instead of
        // a grab.
        if ((hit.x < v.Select_X1 || hit.x > v.Select_X2) && zone == kZoneNone)
        {
            ed.rubber_band = true;
            return;
        }
        // Only a selected point is grabbed. On an unselected one the zone still acts, for example
        // an edge grip.
        if (selected(hit))
            grab(hit, x, y);
        else
            press_zone(zone);
        return;
    }
    // The move and copy bands need a range with width; without one they fall through to a rubber
    // band.
    if ((zone == kZoneMove || zone == kZoneCopy) && has_range())
    {
        begin_block(zone);
        return;
    }
    // Every code outside kZoneReselectLeft..kZoneExpandRight starts a rubber band with a select
    // grid that includes the pointer. For kZoneStart, press_zone then sets Start_Drag, which drag
    // checks before the band.
    if (zone < kZoneReselectLeft || zone > kZoneExpandRight)
    {
        ed.rubber_band = true;
        build_select_grid(true);
    }
    press_zone(zone);
}

void CurveSelectMode::press_zone(int zone)
{
    CurveViewState& v = ed.view;
    switch (zone)
    {
        case kZoneReselectLeft:
            ed.reselect_left = true;
            // The fixed opposite edge is kept in the band so drag_edge can keep the moving edge on
            // its own side of it.
            v.Band_X2 = v.Select_X2;
            break;
        case kZoneReselectRight:
            ed.reselect_right = true;
            v.Band_X1 = v.Select_X1;
            break;
        case kZoneStart:
            v.Start_Drag = true;
            // The marker's value at the press is kept, because drag_start_marker adds the whole
            // distance from the press to it.
            ed.gestures.Start_At_Down = ed.shape.ST;
            build_select_grid(false);
            break;
        case kZoneRepeatLeft:
        case kZoneExpandLeft:
        case kZoneRepeatRight:
        case kZoneExpandRight:
            // Repeat and expand need a range with width; without one the press does nothing.
            if (has_range())
                begin_block(zone);
            break;
        default:
            break;
    }
}

void CurveSelectMode::begin_block(int zone)
{
    CurveViewState& v = ed.view;
    // The ends are ordered so that lo <= hi whichever way Select_X1 and Select_X2 lie.
    const float lo = std::min(v.Select_X1, v.Select_X2);
    const float hi = std::max(v.Select_X1, v.Select_X2);
    // The zone code is passed as the block operation's Op. If begin refuses, Block_Op stays as it
    // was and no block drag starts.
    if (! block.begin(ed.shape, static_cast<ShapeBlockOperation::Op>(zone), lo, hi, ed.bezier))
        return;
    v.Block_Op = zone;
    v.Block_X1 = lo;
    v.Block_X2 = hi;
    // Repeat_Edge starts on the edge the repeat drags (hi for the right grip, lo otherwise), so
    // the first mark begins at the block's edge.
    Repeat_Edge = zone == kZoneRepeatRight ? hi : lo;
    build_block_grid();
}

// A selected point or end is grabbed with every other selected one; the snap
// lists hold the grid and the grabbed point's own start.
void CurveSelectMode::grab(const PointHit& hit, float x, float y)
{
    const int index = hit.index;
    CurveViewState& v = ed.view;
    VORN_SHAPE& shape = ed.shape;
    const float width = std::trunc(v.View_Width_Px);
    const float height = std::trunc(v.View_Height_Px);
    // Both hot indices are cleared so that only the grabbed start or end is marked below.
    ed.hot_point_b = ed.hot_end_b = -1;
    if (hit.result == VORN_SHAPE::kHitStart)
    {
        shape.Drag_Start_X1(index, width, height);
        ed.hot_point_b = index;
    }
    else
    {
        const auto first_selected = std::find_if(shape.segments.begin(), shape.segments.end(),
                                                 [](const auto& s) { return s->start_selected; });
        if (first_selected == shape.segments.end())
        {
            // With no start selected, only the last end moves.
            shape.Drag_Start_Last_End(width, height);
        }
        else
        {
            // The selected points move with the end, as one run where they form one.
            shape.Drag_Start_X1(static_cast<int>(first_selected - shape.segments.begin()), width, height);
            // The grabbed end's index and position are recorded so move_points can make the hover
            // follow it.
            shape.grab_index = index;
            shape.grab_is_end = true;
            shape.grab_x = shape.segment(index).x2;
            shape.grab_y = shape.segment(index).y2;
        }
        ed.hot_end_b = index;
    }
    CurveGestureState& g = ed.gestures;
    ed.drag_glow = true;
    ed.point_light_active = 1.0f;
    // Axis_Lock 0 makes the first drag events choose the axis, and the tilt starts flat.
    g.Axis_Lock = 0;
    v.Tilt = v.Tilt_Indicator = 0.0f;
    curve_move_grids::point_snap_lists(v, x, y, hit.x, hit.y, g);
}

// Select mode shares the hit test a press and a hover make, so that what a
// hover offers is what the press then grabs.
CurveSelectMode::PointHit CurveSelectMode::last_hit() const
{
    const CurveGestureState& last = ed.gestures;
    return { last.Hit_Result, last.Hit_Index, last.Hit_X, last.Hit_Y };
}

bool CurveSelectMode::selected(const PointHit& hit) const
{
    const VORN_SHAPE_SEGMENT& s = ed.shape.segment(hit.index);
    // A start hit reads start_selected; every other hit result reads end_selected.
    return hit.result == VORN_SHAPE::kHitStart ? s.start_selected : s.end_selected;
}

bool CurveSelectMode::has_range() const
{
    // True only when the ends differ, in either order. Equal ends, zero or not, make no range.
    return std::min(ed.view.Select_X1, ed.view.Select_X2) < std::max(ed.view.Select_X1, ed.view.Select_X2);
}

bool CurveSelectMode::points_grabbed() const
{
    const auto& list = ed.shape.segments;
    // Any segment dragging a handle makes this false, so the point move never runs alongside a
    // handle drag.
    return std::any_of(list.begin(), list.end(), [](const auto& s) { return s->drag_start || s->drag_end; })
           && std::none_of(list.begin(), list.end(), [](const auto& s) { return s->drag_handle; });
}

void CurveSelectMode::drag(float x, float y, float dx, float dy)
{
    CurveViewState& v = ed.view;
    v.Hover_In_Block = false;
    // One gesture runs per event, in this priority: block operation, START marker, grabbed points,
    // rubber band, edge reselect. A block waits until block.ready(), and while Block_Op is set
    // nothing lower runs.
    if (v.Block_Op != 0)
    {
        if (block.ready())
            drag_block(dx);
    }
    else if (v.Start_Drag)
    {
        drag_start_marker(dx);
    }
    else if (points_grabbed())
    {
        move_points(x, y, dx, dy);
    }
    else if (ed.rubber_band)
    {
        drag_band(x, dx);
    }
    else if (ed.reselect_left || ed.reselect_right)
    {
        drag_edge(ed.reselect_left, x, dx);
    }
}

// The working shape is rebuilt from the press copies at every event.
void CurveSelectMode::drag_block(float dx)
{
    CurveViewState& v = ed.view;
    const int op = v.Block_Op;
    const float lo = v.Block_X1;
    const float hi = v.Block_X2;
    const float edge = op == kZoneRepeatRight || op == kZoneExpandRight ? hi : lo;
    // p is the moving edge's press position plus the drag as a fraction, snapped to block_grid
    // unless Shift is held. For a move, lo 0.25, a 400 px view and dx 40 px give 0.35.
    const float p = shift_held() ? dx / v.View_Width_Px + edge : snap_to_list(dx / v.View_Width_Px + edge, ed.block_grid);
    switch (op)
    {
        case kZoneMove:
        case kZoneCopy:
        {
            // The start is held within 0..1 - width so the block stays inside: a width of 0.25
            // allows 0..0.75. An unchanged start skips rebuilding the shape.
            const float a = _clamp_range(p, 0.0f, 1.0f - (hi - lo));
            if (a == v.Select_X1)
                return;
            if (op == kZoneMove)
                block.move_to(ed.shape, a, ed.bezier);
            else
                ed.set_help(block.copy_to(ed.shape, a, ed.bezier) ? kHelpCopyBlock : kHelpRepeatFull);
            v.Select_X1 = a;
            v.Select_X2 = _clamp_01(a + (hi - lo));
            break;
        }
        case kZoneRepeatLeft:
        {
            // The left repeat edge moves only outwards, within 0..lo. A mark is written only when
            // the edge moved since the last event.
            const float e = _clamp_range(p, 0.0f, lo);
            if (e != Repeat_Edge)
                write_repeat_mark(Repeat_Edge, e);
            Repeat_Edge = e;
            block.repeat_left_to(ed.shape, e, ed.bezier);
            // Past repeat_reach (below it on the left, above it on the right) the help switches to
            // kHelpRepeatFull.
            show_repeat_help(kZoneRepeatLeft, e < block.repeat_reach());
            v.Select_X1 = e;
            v.Select_X2 = hi;
            break;
        }
        case kZoneRepeatRight:
        {
            const float e = _clamp_range(p, hi, 1.0f);
            if (e != Repeat_Edge)
                write_repeat_mark(Repeat_Edge, e);
            Repeat_Edge = e;
            block.repeat_right_to(ed.shape, e, ed.bezier);
            show_repeat_help(kZoneRepeatRight, e > block.repeat_reach());
            v.Select_X1 = lo;
            v.Select_X2 = e;
            break;
        }
        case kZoneExpandLeft:
        {
            // Expanding keeps at least kMinBlockWidth: hi 0.5 and p 0.495 give 0.49.
            const float a = std::max(std::min(p, hi - kMinBlockWidth), 0.0f);
            block.expand_left_to(ed.shape, a, ed.bezier);
            v.Select_X1 = a;
            v.Select_X2 = hi;
            break;
        }
        case kZoneExpandRight:
        {
            const float b = std::min(std::max(p, lo + kMinBlockWidth), 1.0f);
            block.expand_right_to(ed.shape, b, ed.bezier);
            v.Select_X1 = lo;
            v.Select_X2 = b;
            break;
        }
        default:
            break;
    }
}

// The mark shows, inside the block as it was at the press, which part the
// moved edge has just repeated or taken away.
void CurveSelectMode::write_repeat_mark(float from, float to)
{
    CurveViewState& v = ed.view;
    const float lo = v.Block_X1;
    const float hi = v.Block_X2;
    const float u = hi - lo;
    // A block of no width has no period to fold the ends into, so no mark is written.
    if (! (u > 0.0f))
        return;
    if (v.Block_Op == kZoneRepeatLeft)
    {
        // Both ends are folded up by whole block widths into the block. With lo 0.25, hi 0.5, from
        // 0.25 and to 0, from becomes 0.5 (strictly past lo) and to becomes 0.25, so the mark
        // covers the whole block once.
        from += u * whole_widths_up(from, lo, u, true);
        to += u * whole_widths_up(to, lo, u, false);
    }
    else
    {
        // The right grip mirrors this by negation: both ends fold down towards hi, from strictly
        // below it and to at most onto it.
        from -= u * whole_widths_up(-from, -hi, u, true);
        to -= u * whole_widths_up(-to, -hi, u, false);
    }
    // The marks form a ring of kRepeatMarks. The index advances before writing, so the newest mark
    // overwrites the oldest.
    Repeat_Mark_Index = (Repeat_Mark_Index + 1) % CurveViewState::kRepeatMarks;
    v.Repeat_Mark_X1[Repeat_Mark_Index] = std::min(from, to);
    v.Repeat_Mark_X2[Repeat_Mark_Index] = std::max(from, to);
    v.Repeat_Mark_Level[Repeat_Mark_Index] = 1.0f;
}

// The copies of a narrow block stop where a shape document's segments run
// out; past that the edge repeats nothing, and the help strip says why.
void CurveSelectMode::show_repeat_help(int zone, bool past_reach)
{
    ed.set_help(past_reach ? kHelpRepeatFull : grip_help(zone));
}

// Negative offsets snap as their place in the period.
void CurveSelectMode::drag_start_marker(float dx)
{
    float a = dx / ed.view.View_Width_Px + ed.gestures.Start_At_Down;
    // Example with the select grid at quarters: a = -0.2 snaps as 0.8 to 0.75, giving -0.25.
    a = a >= 0.0f ? snap_select(a) : snap_select(a + 1.0f) - 1.0f;
    // ST is held within -1..1, and start_position maps a negative ST into 0..1 for the hit tests.
    ed.shape.ST = _clamp_range(a, -1.0f, 1.0f);
}

// The selected points move along the axis the pointer first leads on;
// vertically, the horizontal distance tilts them.
void CurveSelectMode::move_points(float x, float y, float dx, float dy)
{
    CurveViewState& v = ed.view;
    CurveGestureState& g = ed.gestures;
    VORN_SHAPE& shape = ed.shape;
    const bool plain_move = v.Plain_Point_Move;
    if (g.Axis_Lock == 0)
    {
        ed.set_help(kHelpChooseAxis);
        v.Hover_On_Point = v.Hover_Level_Line = true;
        // Until the axis locks, each event moves along the axis with the larger distance. It locks
        // once one axis leads by more than kAxisLeadPx: dx 10 and dy 3 lock horizontally.
        if (std::abs(dy) < std::abs(dx))
        {
            shape.Drag(dx, 0.0f, 0, 0, plain_move, v.Select_X1, v.Select_X2, 0.0f);
            if (std::abs(dx) - std::abs(dy) > kAxisLeadPx)
                g.Axis_Lock = 1;
        }
        else
        {
            shape.Drag(0.0f, dy, 0, 0, plain_move, v.Select_X1, v.Select_X2, 0.0f);
            if (std::abs(dy) - std::abs(dx) > kAxisLeadPx)
                g.Axis_Lock = 2;
        }
    }
    else if (g.Axis_Lock == 1)
    {
        ed.set_help(kHelpHorizontal);
        v.Hover_Level_Line = false;
        float step = dx;
        if (v.Grid_Snap)
            step = v.View_Width_Px * snap_to_list(_clamp_01(x / v.View_Width_Px), g.Snap_X_List) - g.Drag_Start_Px_X;
        shape.Drag(step, 0.0f, 0, 0, plain_move, v.Select_X1, v.Select_X2, 0.0f);
    }
    else
    {
        ed.set_help(kHelpVertical);
        v.Hover_On_Point = false;
        v.Hover_Level_Line = true;
        // Example: a 500 px view and dx 30 give m 390, beyond 159.5, t -0.319 and a signed-square
        // Tilt of about -0.102. The indicator, -4.26, is then scaled by about 0.49 to about -2.09.
        const float m = kTiltGain * dx;
        const float beyond = std::max(std::abs(m) - kTiltDeadZone, 0.0f);
        const float t = -std::copysign(beyond, m) / v.View_Width_Px;
        v.Tilt = t * std::abs(t);
        v.Tilt_Indicator = kTiltIndicatorGain * dx / v.View_Width_Px;
        if (v.Tilt != 0.0f)
            v.Tilt_Indicator *= std::clamp(1.0f - std::abs(5.0f * v.Tilt), 0.0f, 1.0f);
        float step = dy;
        if (v.Grid_Snap)
        {
            // Levels count upwards, so the snapped level is turned back into a downward pixel
            // offset from Drag_Start_Px_Y.
            const float level = snap_to_list(_clamp_01(1.0f - y / v.View_Height_Px), g.Snap_Y_List);
            step = v.View_Height_Px * (1.0f - level) - g.Drag_Start_Px_Y;
        }
        shape.Drag(0.0f, step, 0, 0, plain_move, v.Select_X1, v.Select_X2, v.Tilt);
    }
    ed.segment_light_active = true;
    // The hover follows the grabbed point, guarded against a grab_index outside the shape.
    if (shape.grab_index >= 0 && shape.grab_index < shape.count())
    {
        const VORN_SHAPE_SEGMENT& s = shape.segment(shape.grab_index);
        v.Hover_X = shape.grab_is_end ? s.x2 : s.x1;
        v.Hover_Y = shape.grab_is_end ? s.y2 : s.y1;
    }
}

void CurveSelectMode::drag_band(float x, float dx)
{
    // The band ignores the first kBandDeadPx of travel, so a click without movement leaves the
    // range alone.
    if (std::abs(dx) <= kBandDeadPx)
        return;
    CurveViewState& v = ed.view;
    const float from = snap_band_end(ed.gestures.Down_X / v.View_Width_Px);
    const float to = snap_band_end(x / v.View_Width_Px);
    // Select keeps the drag's direction (x1 exceeds x2 for a leftward drag), while the band is
    // always ordered.
    v.Select_X1 = from;
    v.Select_X2 = to;
    v.Band_X1 = std::min(from, to);
    v.Band_X2 = std::max(from, to);
    select_inside_band();
}

// An edge follows the pointer only while it stays on its own side of the other.
void CurveSelectMode::drag_edge(bool left, float x, float dx)
{
    if (std::abs(dx) <= kBandDeadPx)
        return;
    CurveViewState& v = ed.view;
    const float end = snap_band_end(x / v.View_Width_Px);
    if (left)
    {
        // If the pointer crosses the fixed edge, the moving edge keeps its last value.
        if (end < v.Band_X2)
            v.Select_X1 = end;
        v.Band_X1 = v.Select_X1;
        v.Select_X2 = v.Band_X2;
    }
    else
    {
        if (end > v.Band_X1)
            v.Select_X2 = end;
        v.Band_X2 = v.Select_X2;
        v.Select_X1 = v.Band_X1;
    }
    select_inside_band();
}

void CurveSelectMode::select_inside_band()
{
    CurveViewState& v = ed.view;
    v.Band_Visible = true;
    v.Band_Y1 = kBandTop;
    v.Band_Y2 = kBandBottom;
    // The selection is rebuilt from scratch at each event, so a point that a shrinking band leaves
    // behind loses its selection.
    ed.shape.clear_selection();
    if (v.Band_X2 - v.Band_X1 > 0.0f)
        ed.shape.Selection_Point_Select({ v.Band_X1, v.Band_Y1, v.Band_X2 - v.Band_X1, v.Band_Y2 - v.Band_Y1 }, false,
                                        true, false);
    v.Plain_Point_Move = true;
    ed.point_light_active = 1.0f;
}

// After the editor has let the grab go: a block operation leaves its range
// selected; then the range settles, or a click clears it.
void CurveSelectMode::release(bool moved)
{
    CurveViewState& v = ed.view;
    if (v.Block_Op != 0)
    {
        // A finished block operation becomes the band, and its points are selected within a
        // rectangle a little taller than the area.
        v.Band_X1 = v.Select_X1;
        v.Band_X2 = v.Select_X2;
        ed.shape.clear_selection();
        if (v.Select_X2 - v.Select_X1 > 0.0f)
            ed.shape.Selection_Point_Select({ v.Select_X1, kReselectTop, v.Select_X2 - v.Select_X1, kReselectHeight },
                                            false, true, false);
        v.Plain_Point_Move = true;
        ed.point_light_active = 1.0f;
    }
    // Block_Op is cleared on every release, so the next drag does not resume the block.
    v.Block_Op = 0;
    // The release that ends a double click keeps what the double click chose.
    if (moved || after_double_click)
        settle_range();
    else
        clear_range_with_flash();
    after_double_click = false;
}

void CurveSelectMode::settle_range()
{
    CurveViewState& v = ed.view;
    // Select takes the ordered band ends through _clamp_01, so a range dragged leftwards ends with
    // x1 <= x2.
    v.Select_X1 = _clamp_01(v.Band_X1);
    v.Select_X2 = _clamp_01(v.Band_X2);
    enter_select_settings();
    reselect();
    ed.point_light_active = 1.0f;
    ed.post_to_window(Curve::kSelectModeShown);
}

void CurveSelectMode::clear_range_with_flash()
{
    CurveViewState& v = ed.view;
    v.Clear_Flash = 1.0f;
    // Cleared_X1 and Cleared_X2 keep the old range for the flash. The select grid is rebuilt
    // afterwards without the pointer.
    v.Cleared_X1 = v.Select_X1;
    v.Cleared_X2 = v.Select_X2;
    v.Band_X1 = v.Band_X2 = 0.0f;
    v.Select_X1 = v.Select_X2 = 0.0f;
    ed.shape.clear_selection();
    enter_select_settings();
    ed.point_light_active = 1.0f;
    ed.post_to_window(Curve::kSelectModeShown);
    build_select_grid(false);
}

void CurveSelectMode::enter_select_settings()
{
    CurveViewState& v = ed.view;
    // Settling or clearing a range both leave the select tool active, with the axis lock and the
    // plain point move reset.
    v.Select_Mode = true;
    ed.gestures.Axis_Lock = 0;
    v.Plain_Point_Move = false;
    ed.gestures.Draw_Tool_On = false;
    v.Edit_Tool = Curve::kSelectTool;
}

bool CurveSelectMode::reset_start(float x, float y)
{
    CurveViewState& v = ed.view;
    after_double_click = true;
    const int px = pixel_trunc(x);
    const int py = pixel_trunc(y);
    // Example: a 400 x 250 px view with START at 0.5 gives first = 200 - 10 = 190 and count 20, so
    // x from 190 to 209 hits.
    const int first = pixel_round(start_position(ed.shape.ST) * v.View_Width_Px - v.View_Height_Px / kStartResetReach);
    const int count = pixel_round(2.0f * v.View_Height_Px / kStartResetReach);
    // The click must lie above the area, between kStartResetTop and 0, and within those columns.
    if (kStartResetTop < py && py < 0 && first <= px && px < first + count)
    {
        ed.shape.ST = 0.0f;
        return true;
    }
    return false;
}

void CurveSelectMode::toggle_range()
{
    CurveViewState& v = ed.view;
    // With no range everything is selected with a square a little larger than 0..1. Any range is
    // instead cleared and flashed.
    if (v.Select_X1 == 0.0f && v.Select_X2 == 0.0f)
    {
        v.Select_X1 = v.Band_X1 = 0.0f;
        v.Select_X2 = v.Band_X2 = 1.0f;
        ed.shape.Selection_Point_Select({ kSelectAllCorner, kSelectAllCorner, kSelectAllSize, kSelectAllSize }, false,
                                        true, false);
    }
    else
    {
        v.Clear_Flash = 1.0f;
        v.Cleared_X1 = v.Select_X1;
        v.Cleared_X2 = v.Select_X2;
        v.Select_X1 = v.Select_X2 = 0.0f;
        v.Band_X1 = v.Band_X2 = 0.0f;
        ed.shape.clear_selection();
    }
    ed.point_light_active = 1.0f;
}

// These hand the editor's shape, view and grid lists to curve_move_grids. build_select_grid passes
// with_pointer along with Hover_X.
void CurveSelectMode::reselect() { curve_move_grids::reselect(ed.shape, ed.view, ed.select_grid); }

void CurveSelectMode::build_select_grid(bool with_pointer)
{
    const CurveViewState& v = ed.view;
    curve_move_grids::build_select_grid(ed.shape, v.Grid_X, with_pointer, v.Hover_X, v.Select_X1, v.Select_X2,
                                        ed.select_grid);
}

void CurveSelectMode::build_block_grid()
{
    const CurveViewState& v = ed.view;
    curve_move_grids::build_block_grid(ed.shape, v.Grid_X, v.Select_X1, v.Select_X2, ed.block_grid);
}
