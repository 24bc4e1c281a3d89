// The side panel's command dispatcher: what each tool button and hidden
// member asks for, what goes on to the window and what to the engine.
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"

#include "gui/platform/UiClock.h"
#include "gui/shape_editor/SidePanelMessages.h"
#include "gui/shape_editor/SnapGridLadder.h"
#include "shapes/SG.h"

#include <array>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace msg = side_panel_messages;
using Button = VORN_SG_EDITOR_BUTTON;

struct Help
{
    const char* title;
    const char* second;
};

// The help of each tool button, by id.
constexpr std::array<Help, Button::kButtonCount> kButtonHelp{ {
    { "POINT EDITOR", "(RIGHTCLICK on curve)" },
    { "LINE PENCIL", "(COMMAND)" },
    { "STEP PENCIL", "(ALT)" },
    { "", "" },
    { "", "" },
    { "SELECT - BLOCK EDITOR", "(RIGHTCLICK on curve)" },
    { "SNAP TO GRID", "(SHIFT)" },
    { "SNAP GRID X", "LR Click / Shift=fine / Wheel" },
    { "LINK X&Y GRID", "" },
    { "SNAP GRID Y", "Left=Down/Right/Up-Shift=fine" },
    { "MORPH MODE", "(Off / On / Linear)" },
    { "RANDOM RE-ORDER", "" },
    { "RANDOM CURVE", "" },
    { "RANDOM SEQUENCE", "" },
    { "RANDOMIZE", "" },
    { "SMOOTH", "" },
    { "NORMALIZE", "" },
    { "DOUBLE", "" },
    { "MIRROR", "" },
    { "CHOP ON GRID X", "" },
    { "CHOP ALL SHAPES", "" },
    { "ROLL POINTS LEFT", "" },
    { "ROLL POINTS RIGHT", "" },
    { "FLIP VERTICAL", "" },
    { "FLIP HORIZONTAL", "" },
    { "COPY", "" },
    { "PASTE", "(can paste from other ZOLT)" },
    { "LOAD MORPH SHAPE", "" },
    { "SAVE MORPH SHAPE", "" },
    { "CAPTURE FROM EDIT", "(Edited curve goes to new shape)" },
} };


// SG_PENCIL_MODE of each drawing tool.
constexpr int kPencilPointEditor = 0;
constexpr int kPencilLine = 1;
constexpr int kPencilStep = 3;
constexpr int kPencilSelect = 4;

// The drawing tools that light one at a time: select_tool sets the chosen member's state to 1 and
// the other four to 0.
constexpr int kRadioGroup[] = { Button::BUTTON_POINT_EDITOR, Button::BUTTON_LINE_PENCIL, Button::BUTTON_STEP_PENCIL,
                                Button::BUTTON_PLUS_PENCIL, Button::BUTTON_SELECT_MODE };
// add_shape drops the add only when the strip already holds more than this, so at 9 shapes an add
// is still posted and at 10 it is dropped.
constexpr int kMostShapes = 9;

// Relies on the ids from kSmooth to kChopGrid and from kRandomReorder to kRollRight being unbroken
// runs, so any message given an id inside either run is sent to the window and flashes the nearest
// preview.
bool forwarded_operation(int message)
{
    return (message >= msg::kSmooth && message <= msg::kChopGrid)
           || (message >= msg::kRandomReorder && message <= msg::kRollRight);
}
}

// Operations in the forwarded runs are handled first and return; every other id goes through the
// switch, and ids it does not name are ignored.
void VORN_SG_EDITOR_PROPS::handleCommandMessage(int message)
{
    if (forwarded_operation(message))
    {
        run_operation(message);
        return;
    }
    switch (message)
    {
        case msg::kClose: post_to_parent(msg::kClose); break;
        case msg::kPointEditor: select_tool(0, Button::BUTTON_POINT_EDITOR, message, kPencilPointEditor); break;
        case msg::kLinePencil: select_tool(1, Button::BUTTON_LINE_PENCIL, message, kPencilLine); break;
        case msg::kStepPencil: select_tool(2, Button::BUTTON_STEP_PENCIL, message, kPencilStep); break;
        // The plus pencil sends the step pencil's pencil mode; it differs from the step pencil
        // only in tool index, lit button and the message sent to the window.
        case msg::kPlusPencil: select_tool(3, Button::BUTTON_PLUS_PENCIL, message, kPencilStep); break;
        case msg::kSelectMode: select_tool(5, Button::BUTTON_SELECT_MODE, message, kPencilSelect); break;
        // Snap goes both to the window and to the engine, as a grid-snap record whose int_a is 1
        // for on and 0 for off.
        case msg::kSnapOn:
        case msg::kSnapOff:
            post_to_parent(message);
            post_record(kGridSnapCommand, 0.0f, message == msg::kSnapOn ? 1 : 0);
            break;
        // SnapGridLadder picks the next step from the value the button now shows, and Shift_Down
        // selects its fine steps.
        case msg::kGridXDown:
            set_grid(kGridAxisX, kGridAxisY, SnapGridLadder::down(button(Button::BUTTON_GRID_X).Button_Value, Shift_Down));
            break;
        case msg::kGridXUp:
            set_grid(kGridAxisX, kGridAxisY, SnapGridLadder::up(button(Button::BUTTON_GRID_X).Button_Value, Shift_Down));
            break;
        case msg::kGridYDown:
            set_grid(kGridAxisY, kGridAxisX, SnapGridLadder::down(button(Button::BUTTON_GRID_Y).Button_Value, Shift_Down));
            break;
        case msg::kGridYUp:
            set_grid(kGridAxisY, kGridAxisX, SnapGridLadder::up(button(Button::BUTTON_GRID_Y).Button_Value, Shift_Down));
            break;
        case msg::kLinkOn: set_link(true); break;
        case msg::kLinkOff: set_link(false); break;
        case msg::kOperationEntered:
        case msg::kClipboardEntered:
        case msg::kButtonLeft:
            post_to_parent(message);
            break;
        case msg::kButtonHovered: hovered_tool_button(); break;
        case msg::kTabEntered:
            // Only the morph tab shows help; when another tab is entered, the help strip keeps its
            // text.
            if (Input_Tabs[SG_INPUT_MORPH]->isMouseOverOrDragging())
                show_help("SHAPE SELECT", "Select / morph shapes", kHelpShapeSelect);
            break;
        case msg::kAddEntered: show_help("ADD NEW SHAPE", "(copy from current shape)", kHelpAddShape); break;
        case msg::kStripEntered: show_help("SHAPE MANAGER", "(Drag to exchange)", kHelpShapeManager); break;
        case msg::kCloseEntered: show_help("CLOSE", "(Keyboard ESC if in pref)", kHelpClose); break;
        case msg::kLoadMorphShape:
            post_to_parent(message);
            flash_nearest_preview();
            break;
        case msg::kCapture: post_to_parent(message); break;
        case msg::kSaveMorphShape:
        case msg::kChopAllShapes:
            post_to_parent(message);
            flash_every_preview();
            break;
        case msg::kMorphOff: post_record(kMorphModeCommand, 0.0f, 0); break;
        case msg::kMorphOn: post_record(kMorphModeCommand, 0.0f, 1); break;
        case msg::kMorphLinear: post_record(kMorphModeCommand, 0.0f, 2); break;
        // A value change sends the tab's Last_Value, while a release sends the value held in its
        // Knob_Data.
        case msg::kMorphTabValue: post_record(kInputValueCommand, Input_Tabs[SG_INPUT_MORPH]->Last_Value, SG_INPUT_MORPH); break;
        case msg::kMorphTabConnection:
            post_record(kInputConnectionCommand, 0.0f, SG_INPUT_MORPH, Input_Connected[SG_INPUT_MORPH] ? 1 : 0);
            break;
        case msg::kMorphTabReleased:
            post_record(kInputReleasedCommand, Input_Tabs[SG_INPUT_MORPH]->Knob_Data->value, SG_INPUT_MORPH);
            break;
        case msg::kAddPressed: add_shape(); break;
        case msg::kPreviewClose: remove_shape(); break;
        case msg::kStripReordered: reorder_shapes(); break;
        case msg::kStripPressed:
        case msg::kStripRightPressed:
        {
            // A negative slot means the press hit no preview, so no selection is posted.
            const int target = Morph_Strip->pressed_slot();
            if (target >= 0)
                post_record(kSelectShapeCommand, 0.0f, target);
            break;
        }
        case msg::kStripDoubleClicked:
            // Set through set_double_click_loads; this sends the load to the window without the
            // preview flash that the load button's message gives.
            if (Double_Click_Load)
                post_to_parent(msg::kLoadMorphShape);
            break;
        case msg::kRateEdited: rate_edited(); break;
        default: break;
    }
}

// The radio lights change before the messages go out, and update_visible_elements runs last, after
// Clicked_Tool is already updated.
void VORN_SG_EDITOR_PROPS::select_tool(int tool, int id, int message, int pencil_mode)
{
    Clicked_Tool = tool;
    for (const int member : kRadioGroup)
        set_button_state(member, member == id ? 1 : 0);
    post_to_parent(message);
    post_record(kPencilModeCommand, 0.0f, pencil_mode);
    update_visible_elements();
}

// A grid axis: its button, its record for the engine and its block field.
struct VORN_SG_EDITOR_PROPS::GridAxis
{
    int button;
    int record;
    // A pointer to member lets set_grid and its linked copy write SG_GRID_X or SG_GRID_Y through
    // one code path.
    int32_t SG_PARAM_BLOCK::*field;
};

const VORN_SG_EDITOR_PROPS::GridAxis VORN_SG_EDITOR_PROPS::kGridAxisX{ Button::BUTTON_GRID_X, kGridXCommand,
                                                                      &SG_PARAM_BLOCK::SG_GRID_X };
const VORN_SG_EDITOR_PROPS::GridAxis VORN_SG_EDITOR_PROPS::kGridAxisY{ Button::BUTTON_GRID_Y, kGridYCommand,
                                                                      &SG_PARAM_BLOCK::SG_GRID_Y };

// Linked grids move the other axis along.
void VORN_SG_EDITOR_PROPS::set_grid(const GridAxis& axis, const GridAxis& other, int v)
{
    // Requires SG_Current and its block to be non-null. Example: X is linked and v is 8, so X's
    // record, button and block field take 8, then Y's button, record and field take 8, and
    // kGridChanged goes out once at the end.
    SG_PARAM_BLOCK& block = *SG_Current->block;
    post_record(axis.record, 0.0f, v);
    set_button_value(axis.button, v);
    block.*axis.field = v;
    if (block.SG_GRID_XY_LINK != 0)
    {
        set_button_value(other.button, v);
        post_record(other.record, 0.0f, v);
        block.*other.field = v;
    }
    post_to_parent(msg::kGridChanged);
}

// Unlinking only clears the flag: Y keeps whatever value it had.
void VORN_SG_EDITOR_PROPS::set_link(bool on)
{
    SG_PARAM_BLOCK& block = *SG_Current->block;
    post_record(kGridLinkCommand, 0.0f, on ? 1 : 0);
    block.SG_GRID_XY_LINK = on ? 1 : 0;
    if (on)
    {
        // Linking copies X into Y, also when they are already equal.
        const int v = button(Button::BUTTON_GRID_X).Button_Value;
        set_button_value(Button::BUTTON_GRID_Y, v);
        post_record(kGridYCommand, 0.0f, v);
        block.SG_GRID_Y = v;
    }
    post_to_parent(msg::kGridChanged);
}

// The first button whose Mouse_Over is set wins. Its help always shows, while the banner message
// waits for a change of code.
void VORN_SG_EDITOR_PROPS::hovered_tool_button()
{
    int code = kNothingHovered;
    for (int id = 0; id < Button::kButtonCount; ++id)
    {
        if (! button(id).Mouse_Over)
            continue;
        const Help& help = kButtonHelp[(size_t) id];
        show_help(help.title, help.second, id);
        // Every id up to BUTTON_MORPH_MODE folds into kSettingHovered. So moving from SNAP GRID X
        // to LINK posts nothing, while moving from SMOOTH to NORMALIZE posts again.
        code = id <= Button::BUTTON_MORPH_MODE ? kSettingHovered : id;
        break;
    }
    // The window's banner follows only a change of operation.
    if (code == Hovered_Operation)
        return;
    // With no button under the mouse, the code becomes kNothingHovered and the help strip keeps
    // its last text.
    Hovered_Operation = code;
    post_to_parent(msg::kOperationHovered);
}

void VORN_SG_EDITOR_PROPS::run_operation(int message)
{
    post_to_parent(message);
    flash_nearest_preview();
}

namespace
{
void flash(VORN_SHAPE_PREVIEW_CONTAINER* preview)
{
    // A null preview is skipped, so a slot with no preview in the strip is harmless here.
    if (preview == nullptr)
        return;
    // Full level and the current UiClock time mark the moment the flash started.
    preview->flash_level = 1.0f;
    preview->flash_time = UiClock::now();
}
}

// The operation is shown on the preview whose shape is nearest the morph position.
void VORN_SG_EDITOR_PROPS::flash_nearest_preview() { flash(preview(nearest_shape())); }

void VORN_SG_EDITOR_PROPS::flash_every_preview()
{
    // Runs to shape_count(), not to the strip's size; a slot whose preview is null is skipped by
    // flash.
    for (int slot = 0; slot < shape_count(); ++slot)
        flash(preview(slot));
}

void VORN_SG_EDITOR_PROPS::add_shape()
{
    if (Morph_Strip->get_Current_Size() > kMostShapes)
        return;
    // The nearest shape's index goes as int_a, the shape the help text calls the current one to
    // copy from.
    post_record(kAddShapeCommand, 0.0f, nearest_shape());
    post_to_parent(msg::kShapeAdded);
}

void VORN_SG_EDITOR_PROPS::remove_shape()
{
    // A negative slot means no close is pending, so nothing is sent.
    const int removed = Morph_Strip->take_removed_slot();
    if (removed >= 0)
        post_record(kRemoveShapeCommand, 0.0f, removed);
}

void VORN_SG_EDITOR_PROPS::reorder_shapes()
{
    int count = 0;
    // A null order means the strip reports no new order. Otherwise count is filled in, and the
    // order buffer travels as the record's data with count as int_a.
    if (char* order = Morph_Strip->new_order(count))
        post_record(kReorderShapesCommand, 0.0f, count, 0, order);
}

void VORN_SG_EDITOR_PROPS::rate_edited()
{
    const int items = Morph_Strip->get_Current_Size();
    for (int slot = 0; slot < items; ++slot)
    {
        VORN_SHAPE_PREVIEW_CONTAINER* shown = preview(slot);
        if (shown == nullptr || ! shown->speed_changed)
            continue;
        // Clearing the flag before posting sends each speed edit once. The speed goes as the
        // record's float value and the slot as int_a.
        shown->speed_changed = false;
        post_record(kShapeSpeedCommand, shown->shown_speed, slot);
    }
}
