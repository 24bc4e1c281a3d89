// The shape-editor window's dispatcher: what each message of its children
// does to the curve editor, the side panel, the library and the engine.
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"

#include "gui/shape_editor/ShapeEditorCursors.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "gui/shape_editor/VORN_SG_EDITOR_LOAD.h"
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"
#include "shapes/SG.h"

#include <algorithm>
#include <array>

namespace
{
// Each name's number is the message the window receives. kClose and kSwitchGenerator are also the
// numbers it forwards to its parent. kSmooth and kChopOnGrid appear again in the operation table
// below, so they are handled as tool messages.
enum EditorMessage
{
    kClose = 5000,
    kSwitchGenerator = 5001,
    kPointEditor = 5006,
    kLinePencil = 5007,
    kStepPencil = 5008,
    kPlusPencil = 5009,
    kSelectMode = 5010,
    kSnapOn = 5012,
    kSnapOff = 5013,
    kGridXDown = 5014,
    kGridXUp = 5015,
    kGridChanged = 5022,
    kOperationEntered = 5023,
    kClipboardEntered = 5024,
    kButtonLeft = 5025,
    kSmooth = 5031,
    kCopy = 5038,
    kPaste = 5039,
    kChopOnGrid = 5040,
    kOpenLibrary = 5041,
    kCapture = 5051,
    kOperationHovered = 5052,
    kReloadLibrary = 5053,
    kSaveAllShapes = 5054,
    kChopAllShapes = 5055,
    kLibraryClosed = 5205,
};

// The curve editor's messages to the window and its tools.
using Curve = VORN_SG_EDITOR_CURVE_GL;

// The global operation of each operation message.
struct Operation
{
    int message;
    int code;
};
// Maps operation messages to the codes passed to Global_Functions. 5031 to 5037 give codes 1 to 7,
// 5045 to 5050 give 8 to 13, and 5040 gives 14. For example, message 5047 gives code 10.
constexpr std::array<Operation, 14> kOperationCodes{ {
    { 5031, 1 },  { 5032, 2 },  { 5033, 3 },  { 5034, 4 },  { 5035, 5 },  { 5036, 6 },  { 5037, 7 },
    { 5045, 8 },  { 5046, 9 },  { 5047, 10 }, { 5048, 11 }, { 5049, 12 }, { 5050, 13 }, { 5040, 14 },
} };

// Searches the table linearly. A message that is not in it returns 0, which means "not an
// operation" both in is_tool_message and in operation().
int operation_code(int message)
{
    for (const Operation& o : kOperationCodes)
        if (o.message == message)
            return o.code;
    return 0;
}

// True for the seven tool and snap messages and for every message in the operation table.
// handleCommandMessage sends all of these to tool_message before its own switch, so its switch
// never sees them.
bool is_tool_message(int message)
{
    switch (message)
    {
        case kPointEditor:
        case kLinePencil:
        case kStepPencil:
        case kPlusPencil:
        case kSelectMode:
        case kSnapOn:
        case kSnapOff: return true;
        default: return operation_code(message) != 0;
    }
}

// The two lines of each hover help code of the curve editor.
struct HelpLines
{
    const char* first;
    const char* second;
};
// The index is the curve editor's Help_Code, from 0 to 21. show_help ignores any code outside that
// range. An empty second string leaves the second help line blank.
constexpr std::array<HelpLines, 22> kHoverHelpLines{ {
    { "DRAG Point(s)", "(click to erase)" },
    { "DRAG Selection", "(dbl.click to erase)" },
    { "SHIFT for GRID SNAP", "(Shake to un-SNAP)" },
    { "DRAG to DRAW", "" },
    { "ADD Point", "" },
    { "SELECT Points", "" },
    { "DRAG Cage Point", "(dbl.click to reset)" },
    { "SELECT Block", "(dbl.click to Select all)" },
    { "GLOBAL MOVE", "" },
    { "Drag to select MODE", "" },
    { "VERTICAL MODE", "(Left/Right for ANGLE)" },
    { "HORIZONTAL MOVE", "" },
    { "MOVE block", "(SHIFT=UNSNAP)" },
    { "COPY block", "(SHIFT=UNSNAP)" },
    { "RESELECT Left", "(SHIFT=UNSNAP)" },
    { "REPEAT Left", "(SHIFT=UNSNAP)" },
    { "EXPAND Left", "(SHIFT=UNSNAP)" },
    { "RESELECT Right", "(SHIFT=UNSNAP)" },
    { "REPEAT Right", "(SHIFT=UNSNAP)" },
    { "EXPAND Right", "(SHIFT=UNSNAP)" },
    { "Set START", "(SHIFT=UNSNAP)" },
    { "REPEAT FULL", "(4096 points max)" },
} };

// True when any segment of the shape has its start, end or handle being dragged. The pencil tools
// use this to keep drawing off while a point is held.
bool grabbed(const VORN_SHAPE& shape)
{
    return std::any_of(shape.segments.begin(), shape.segments.end(),
                       [](const auto& s) { return s->drag_start || s->drag_end || s->drag_handle; });
}
}

// Every case checks for a missing curve editor or side panel and does nothing without one, so
// messages arriving before the children exist are dropped.
void VORN_SG_EDITOR_COMMON::handleCommandMessage(int message)
{
    if (is_tool_message(message))
        return tool_message(message);
    VORN_SG_EDITOR_CURVE_GL* curve = Curve_Editor.get();
    switch (message)
    {
        // With the library shown, ESC only closes the library and does not ask the engine to
        // resend. Otherwise the close goes to the parent.
        case kClose:
            if (Library_Shown)
                close_library(false);
            else
                post_to_parent(kClose);
            break;
        case kSwitchGenerator: post_to_parent(kSwitchGenerator); break;
        // A right-button release toggles tools. When the point-editor button is lit, it asks the
        // side panel for select mode, otherwise for the point editor, so the tool switch goes
        // through the side panel.
        case Curve::kRightRelease:
            if (Side_Panel != nullptr)
                Side_Panel->postCommandMessage(
                    Side_Panel->button(VORN_SG_EDITOR_BUTTON::BUTTON_POINT_EDITOR).Button_State != 0 ? kSelectMode
                                                                                                    : kPointEditor);
            break;
        // The curve editor's tick posts these two messages when its Post_Request is 1 or 2. Each
        // one sends a copy of the working shape under the matching replace command.
        case Curve::kSendShapeAtRelease: send_shape(kReplaceShapeQuietlyCommand); break;
        case Curve::kSendShape: send_shape(kReplaceShapeCommand); break;
        // Wheel steps become grid up and down messages to the side panel, which changes the grid
        // itself.
        case Curve::kWheelUp:
        case Curve::kWheelDown:
            if (Side_Panel != nullptr)
                Side_Panel->postCommandMessage(message == Curve::kWheelUp ? kGridXUp : kGridXDown);
            break;
        case kGridChanged:
            if (curve != nullptr)
                curve->gesture().Wheel_Accumulator = 0.5f;
            break;
        // The range hint shows only while the point or select tool is active. Leaving the button
        // (kButtonLeft) clears it, and the curve editor fades Range_Hint_Fade towards it at
        // kFadeRate.
        case kOperationEntered:
        case kClipboardEntered:
            if (curve != nullptr)
                curve->view().Range_Hint
                    = curve->view().Edit_Tool == Curve::kPointTool || curve->view().Edit_Tool == Curve::kSelectTool;
            break;
        case kButtonLeft:
            if (curve != nullptr)
                curve->view().Range_Hint = false;
            break;
        case kCopy: copy_range(); break;
        case kPaste: paste_range(); break;
        case kOpenLibrary: open_library(); break;
        case kCapture: capture(); break;
        case kOperationHovered: banner_hovered(); break;
        case kReloadLibrary:
            if (Library_Panel != nullptr)
                Library_Panel->Load_All_Shapes();
            break;
        case kSaveAllShapes: save_all_shapes(); break;
        case kChopAllShapes: chop_all_shapes(); break;
        case Curve::kSelectModeShown: select_mode_entered(); break;
        case Curve::kRangeColumns: show_range_value(true); break;
        case Curve::kNoRange: show_range_value(false); break;
        case Curve::kShowHelp: show_help(); break;
        // capture() posts this message. Setting the fade to 1 makes the range flash, and the curve
        // editor's move_levels then lowers it back towards Range_Hint.
        case kRangeFlash:
            if (curve != nullptr)
                curve->view().Range_Hint_Fade = 1.0f;
            break;
        // The library's own closing asks the engine to resend the edited generator, unlike the ESC
        // path above.
        case kLibraryClosed: close_library(true); break;
        default: break;
    }
}

// Tools, snap and operations.
void VORN_SG_EDITOR_COMMON::tool_message(int message)
{
    // Without a curve editor, every tool and operation message is ignored, including the snap
    // toggles.
    VORN_SG_EDITOR_CURVE_GL* curve = Curve_Editor.get();
    if (curve == nullptr)
        return;
    // Repeated SMOOTH presses within the flash smooth coarser each time.
    if (message == kSmooth)
    {
        // Flash_Index counts SMOOTH presses while Flash_Level is above 0. Any other tool message
        // resets it to -1, and so does move_levels once the flash reaches 0. At 0.76 per second,
        // that takes about 1.3 s from a fresh press.
        ++curve->Flash_Index;
        curve->Flash_Level = 1.0f;
    }
    else
        curve->Flash_Index = -1;
    // When the view's grid no longer matches the block's, both move grids are rebuilt before the
    // tool or operation acts on them.
    if (SG_Current != nullptr && curve->view().Grid_X != SG_Current->block->SG_GRID_X)
    {
        curve->Generate_Move_All_Select_Grid(false);
        curve->Generate_Move_All_Block_Grid();
    }
    switch (message)
    {
        case kPointEditor: point_editor(); break;
        case kLinePencil: pencil(Curve::kLinePencil); break;
        case kStepPencil: pencil(Curve::kStepPencil); break;
        case kPlusPencil: plus_pencil(); break;
        case kSelectMode: select_mode(); break;
        case kSnapOn:
        case kSnapOff:
            if (SG_Current != nullptr)
                SG_Current->block->SG_GRID_SNAP = message == kSnapOn ? 1 : 0;
            break;
        default: operation(operation_code(message)); break;
    }
    // After every tool message, the preview rate fields follow whether the select tool is active.
    // With keep_edited, a field whose text is being edited stays shown, and nothing is done when
    // Show_Rate already matches.
    set_rate_fields(curve->view().Edit_Tool == Curve::kSelectTool, true);
}

void VORN_SG_EDITOR_COMMON::point_editor()
{
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    CurveViewState& v = curve.view();
    // No tool switch happens while a range report is pending, or when the tool is already active.
    if (curve.Range_Report_Pending || v.Edit_Tool == Curve::kPointTool)
        return;
    v.Edit_Tool = Curve::kPointTool;
    curve.gesture().Draw_Tool_On = false;
    curve.setMouseCursor(juce::MouseCursor::NormalCursor);
    curve.Point_Light_Active = 1.0f;
    v.Plain_Point_Move = true;
    v.Select_Mode = false;
    v.Select_X1 = v.Select_X2 = 0.0f;
    // Unlike the pencils, the point editor also clears the band, so a later select_mode starts
    // from the selected points only.
    v.Band_X1 = v.Band_X2 = 0.0f;
}

void VORN_SG_EDITOR_COMMON::pencil(int tool)
{
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    CurveViewState& v = curve.view();
    if (curve.Range_Report_Pending || v.Edit_Tool == tool)
        return;
    v.Edit_Tool = tool;
    const VORN_SHAPE* shape = curve.working_shape();
    // The tool switches in any case, but the draw flag and pencil cursor wait until no point is
    // grabbed and no rubber band is active.
    if (! (shape != nullptr && grabbed(*shape)) && ! curve.Rubber_Band)
    {
        curve.gesture().Draw_Tool_On = true;
        curve.setMouseCursor(ShapeEditorCursors::pencil());
    }
    curve.Point_Light_Active = 1.0f;
    v.Plain_Point_Move = true;
    v.Select_Mode = false;
    v.Select_X1 = v.Select_X2 = 0.0f;
}

// The selected range stays as it was.
void VORN_SG_EDITOR_COMMON::plus_pencil()
{
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    CurveViewState& v = curve.view();
    if (curve.Range_Report_Pending || v.Edit_Tool == Curve::kPlusPencil)
        return;
    v.Edit_Tool = Curve::kPlusPencil;
    const VORN_SHAPE* shape = curve.working_shape();
    if (! (shape != nullptr && grabbed(*shape)) && ! curve.Rubber_Band)
    {
        curve.gesture().Draw_Tool_On = true;
        curve.setMouseCursor(ShapeEditorCursors::plus_pencil());
    }
    curve.Point_Light_Active = 1.0f;
    v.Plain_Point_Move = true;
    v.Select_Mode = false;
}

void VORN_SG_EDITOR_COMMON::select_mode()
{
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    CurveViewState& v = curve.view();
    if (curve.Range_Report_Pending || v.Edit_Tool == Curve::kSelectTool)
        return;
    // The band starts on the selected points, if they span a range.
    if (const VORN_SHAPE* shape = curve.working_shape(); shape != nullptr && shape->count() > 0)
    {
        // The seeds are chosen so that hi stays below lo when no endpoint is selected. Example:
        // selected x values 0.25 and 0.75 give a band of 0.25 to 0.75. A single selected point at
        // 0.5 gives hi == lo, so the band becomes 0 to 0. An empty shape keeps the previous band.
        float hi = -2.0f, lo = 10.0f;
        for (const auto& s : shape->segments)
        {
            if (s->start_selected)
                hi = std::max(hi, s->x1), lo = std::min(lo, s->x1);
            if (s->end_selected)
                hi = std::max(hi, s->x2), lo = std::min(lo, s->x2);
        }
        v.Band_X1 = hi > lo ? lo : 0.0f;
        v.Band_X2 = hi > lo ? hi : 0.0f;
    }
    v.Select_X1 = v.Band_X1;
    v.Select_X2 = v.Band_X2;
    v.Select_Mode = true;
    curve.gesture().Axis_Lock = 0;
    v.Plain_Point_Move = false;
    curve.gesture().Draw_Tool_On = false;
    v.Edit_Tool = Curve::kSelectTool;
    curve.Reselect();
    curve.Point_Light_Active = 1.0f;
    // The message goes to this window's own queue, so select_mode_entered lights the buttons after
    // this call returns.
    postCommandMessage(Curve::kSelectModeShown);
    curve.setMouseCursor(juce::MouseCursor::IBeamCursor);
    curve.Generate_Move_All_Select_Grid(false);
}

// Lights only the select-mode button among the four tool buttons and repaints only the buttons
// whose state changed. It then forces every rate field visible, including any being edited.
void VORN_SG_EDITOR_COMMON::select_mode_entered()
{
    if (Side_Panel == nullptr)
        return;
    using Button = VORN_SG_EDITOR_BUTTON;
    for (const int id : { (int) Button::BUTTON_POINT_EDITOR, (int) Button::BUTTON_LINE_PENCIL,
                          (int) Button::BUTTON_STEP_PENCIL, (int) Button::BUTTON_SELECT_MODE })
    {
        Button& b = Side_Panel->button(id);
        const int32_t state = id == Button::BUTTON_SELECT_MODE ? 1 : 0;
        if (b.Button_State != state)
        {
            b.Button_State = state;
            b.repaint();
        }
    }
    set_rate_fields(true, false);
}

// Shows or hides the rate field of every preview of the side panel; a field
// whose text is being edited stays with keep_edited.
void VORN_SG_EDITOR_COMMON::set_rate_fields(bool shown, bool keep_edited)
{
    // Only the keep_edited path can return early. Without it, every preview is checked even when
    // Show_Rate is already shown.
    if (Side_Panel == nullptr || (keep_edited && Side_Panel->Show_Rate == shown))
        return;
    Side_Panel->Show_Rate = shown;
    Side_Panel->Morph_Strip->rate_visible = shown;
    const int count = SG_Current != nullptr ? (int) SG_Current->shapes.size() : 0;
    for (int i = 0; i < count; ++i)
    {
        VORN_SHAPE_PREVIEW_CONTAINER* preview = Side_Panel->preview(i);
        // Skips missing previews and previews already in the wanted state. With keep_edited, a
        // field being edited is not hidden.
        if (preview == nullptr || preview->rate_visible == shown
            || (keep_edited && ! shown && preview->rate.label.isBeingEdited()))
            continue;
        preview->rate_visible = shown;
        preview->resized();
        preview->repaint();
    }
}

void VORN_SG_EDITOR_COMMON::operation(int code)
{
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    VORN_SHAPE* shape = curve.working_shape();
    // Code 0 means the message is not an operation, and a missing working shape means there is
    // nothing to act on.
    if (code == 0 || shape == nullptr)
        return;
    CurveViewState& v = curve.view();
    // Outside select mode, the band, the selection range and the shape's point selection are
    // cleared before Global_Functions runs.
    if (! v.Select_Mode)
    {
        v.Band_X1 = v.Band_X2 = 0.0f;
        v.Select_X1 = v.Select_X2 = 0.0f;
        shape->clear_selection();
    }
    curve.Global_Functions(shape, code);
}

// The side panel's status.
void VORN_SG_EDITOR_COMMON::banner_hovered()
{
    if (Curve_Editor == nullptr || Side_Panel == nullptr)
        return;
    VORN_SG_EDITOR_CURVE_GL& curve = *Curve_Editor;
    // Banner_Hover follows the side panel's hovered operation, with negatives meaning none. The
    // curve editor raises Banner_Fade while it is at least 0.
    curve.Banner_Hover = Side_Panel->Hovered_Operation;
    if (curve.Banner_Hover != curve.Banner_Code)
    {
        // The banner keeps naming the last operation hovered.
        if (curve.Banner_Hover >= 0)
            curve.Banner_Code = curve.Banner_Hover;
        curve.repaint();
    }
}

void VORN_SG_EDITOR_COMMON::show_range_value(bool shown)
{
    if (Curve_Editor == nullptr || Side_Panel == nullptr)
        return;
    VORN_SG_EDITOR_PROPS& panel = *Side_Panel;
    if (shown)
    {
        // Range_Steps is measured in grid columns. Example: report_range with grid 16 and a
        // selection from 0.25 to 0.5 gives 4. The panel repaints only when the shown state or
        // value changes.
        const float v = Curve_Editor->Range_Steps;
        if (panel.Show_Value && panel.Shown_Value == v)
            return;
        panel.Show_Value = true;
        panel.Shown_Value = v;
    }
    else
    {
        // Hiding is skipped when the value is already hidden and reset to 0, so repeated kNoRange
        // messages cost no repaint.
        if (! panel.Show_Value && panel.Shown_Value == 0.0f)
            return;
        panel.Show_Value = false;
        panel.Shown_Value = 0.0f;
    }
    panel.repaint();
}

void VORN_SG_EDITOR_COMMON::show_help()
{
    if (Curve_Editor == nullptr || Side_Panel == nullptr || Side_Panel->Help_Strip == nullptr)
        return;
    // Help_Code is read at the moment the message is handled, not when it was posted.
    const int k = Curve_Editor->gesture().Help_Code;
    if (k < 0 || k >= (int) kHoverHelpLines.size())
        return;
    const HelpLines& lines = kHoverHelpLines[(size_t) k];
    // Each line and the newline between them go through the translation separately.
    Side_Panel->Help_Strip->set_help(juce::translate(lines.first) + juce::translate("\n") + juce::translate(lines.second),
                                     k);
}
