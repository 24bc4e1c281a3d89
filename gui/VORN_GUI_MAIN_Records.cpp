// Delivery of the engine's records to the editor's components.
#include "gui/VORN_GUI_MAIN.h"

#include "chain/UnitValue.h"
#include "engine/FFX_Element.h"
#include "fstb/txt/utf8/fnc.h"
#include "gui/IndexCheck.h"
#include "gui/main_view/MainViewReceiver.h"
#include "gui/platform/UiServices.h"
#include "gui/preset_bar/PresetBarReceiver.h"
#include "gui/shape_editor/ShapeEditorReceiver.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"

#include <algorithm>
#include <cmath>

namespace
{
// Messages of the side panel to itself.
constexpr int kSidePanelEditorOpened = 5010;

constexpr int kMorphInput = 4;

// Preferences the editor shows, by index.
enum : int32_t
{
    kPrefEscapeCloses = 0,
    kPrefDoubleClickLoads = 1,
    kPrefShowClicks = 3,
    kPrefAnimation = 5,
    kPrefVask = 6
};

constexpr const char* kPresetErrorTitle = "Failed to Load...";
constexpr const char* kPresetErrorMessages[] = {
    "Could not load Preset...(error 1)",
    "Could not load Preset...(error 2)",
    "Could not load Preset...(error 3)",
    "Could not load Preset...(error 4)",
    "Could not load Preset...(error 5)",
    "There was an error loading this file, it could be a permission problem, please check your permissions.(error 6)",
};

// A handler that uses a record's object or text takes it out of the record,
// so that releasing the record later cannot free it a second time.
template <typename T>
std::unique_ptr<T> take_data(COMMAND_POST& record)
{
    // The returned pointer frees the object when the handler's local goes out of scope, so an
    // early return still releases it; the cast relies on the record's command carrying a T.
    std::unique_ptr<T> data(static_cast<T*>(record.data));
    record.data = nullptr;
    return data;
}

std::unique_ptr<char[]> take_text(COMMAND_POST& record)
{
    std::unique_ptr<char[]> text(record.text);
    record.text = nullptr;
    return text;
}

std::unique_ptr<FFX_Trace> take_trace(COMMAND_POST& record)
{
    // The trace travels in the record's extra slot, apart from data, so one record can hand over a
    // shape and a trace together.
    std::unique_ptr<FFX_Trace> trace(static_cast<FFX_Trace*>(record.extra));
    record.extra = nullptr;
    return trace;
}

// Frees the record's object now, by its command number.
void free_data(COMMAND_POST& record)
{
    // Used when a handler refuses the object instead of taking it; clearing data afterwards keeps
    // a later release of the record from deleting it again.
    COMMAND_POST_delete_Void_Pointer_From_Command(record.command, record.data);
    record.data = nullptr;
}

// Levels and positions outside 0..1 (NaN included) are pinned to the range.
size_t element_count(const MainViewReceiver& view)
{
    // A negative count becomes 0, so every index check against it fails and no element is
    // addressed.
    return static_cast<size_t>(std::max(view.FFX_Element_count(), 0));
}
}

void VORN_GUI_MAIN::COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox)
{
    // Records are never freed or removed here, only marked done.
    if (inbox == nullptr)
        return;
    for (COMMAND_POST* record : *inbox)
    {
        // Null records, records already handled and commands outside this span are left for the
        // second pass.
        if (record == nullptr || ! record->pending || record->command < kPanelSettingsCommand
            || record->command > kPreferenceStateCommand)
            continue;
        handle_record(*record);
        // Clearing pending keeps the second pass from handing the same record to the shape-row
        // handler.
        record->pending = false;
    }
    // Shape previews go second, so that they see the shape generator that
    // this delivery brought.
    for (COMMAND_POST* record : *inbox)
    {
        if (record == nullptr || ! record->pending)
            continue;
        handle_shape_record(*record);
        record->pending = false;
    }
    // A component that a record brought while the window is hidden holds its
    // timer as the others do.
    if (! window_shown)
        DrawingTimer::follow_window(*this, false);
}

void VORN_GUI_MAIN::handle_record(COMMAND_POST& record)
{
    switch (record.command)
    {
        case kPanelSettingsCommand: set_panel_settings(record); break;
        case kPresetListCommand: show_preset_list(record); break;
        case kInputLevelsCommand:
        case kOutputLevelsCommand: show_levels(record); break;
        case kDisplayRecordsCommand: take_display_list(record); break;
        case kLiveKnobValueCommand: update_display_element(record); break;
        case kValueTextCommand: show_value_text(record); break;
        case kShowSGCommand:
        case kSGCopyCommand: show_SG(record); break;
        case kOwnerNameCommand: set_owner_name(record); break;
        case kShapeCopyCommand: replace_shape(record); break;
        case kMorphDragStartedCommand: set_morph_knob_held(true); break;
        case kMorphShapeCommand: set_follow_curve(record); break;
        case kMorphDragEndedCommand: set_morph_knob_held(false); break;
        case kShapeSelectedCommand: select_shape(record); break;
        case kEditorCreatedCommand: announce_editor_created(); break;
        case kPhaseScaleCommand: set_phase_scale(record); break;
        case kShapesReplacedCommand: mark_shapes_replaced(); break;
        case kEditorUpdateCommand: show_property_values(record); break;
        case kInputCaptionCommand: show_value_label(record); break;
        case kEditorClosedCommand: close_shape_editor(); break;
        case kPreferenceStateCommand: set_preference(record); break;
        case kPresetNotSavedCommand: show_save_failure(); break;
        default:
            // Preset errors occupy a contiguous span of command numbers, and each picks its
            // message by its offset from the first.
            if (record.command >= kFirstPresetErrorCommand && record.command <= kLastPresetErrorCommand)
                show_preset_error(record);
            break;
    }
}

// Records 502 to 504 and any number no component knows. Those that no row
// can take are marked done all the same, so they never wait in the inbox.
void VORN_GUI_MAIN::handle_shape_record(COMMAND_POST& record)
{
    // No editor, or an editor lacking the needed library or side panel, leaves no row, and the
    // record is dropped.
    PreviewRowReceiver* row = shape_row();
    if (row == nullptr)
        return;
    switch (record.command)
    {
        case kPreviewHighlightCommand: highlight_preview(*row, record); break;
        case kPreviewsClearedCommand: row->clear_previews(); break;
        case kPreviewShapeCommand: show_preview_shape(*row, record); break;
        default: break;
    }
}

PreviewRowReceiver* VORN_GUI_MAIN::shape_row() const
{
    if (shape_editor == nullptr)
        return nullptr;
    // Previews go to the library's row while the library shows, and otherwise to the side panel's
    // row.
    if (shape_editor->library_shown())
    {
        ShapeLibraryReceiver* library = shape_editor->shape_library();
        return library != nullptr ? &library->preview_row() : nullptr;
    }
    SidePanelReceiver* panel = shape_editor->side_panel();
    return panel != nullptr ? &panel->preview_row() : nullptr;
}

void VORN_GUI_MAIN::highlight_preview(PreviewRowReceiver& row, const COMMAND_POST& record)
{
    // A highlight only starts on a slot that already holds a preview; it never creates one.
    if (in_range(record.int_a, PreviewRowReceiver::kSlots) && row.has_preview(record.int_a))
        row.start_highlight(record.int_a);
}

void VORN_GUI_MAIN::show_preview_shape(PreviewRowReceiver& row, COMMAND_POST& record)
{
    // The shape is taken before the slot check, so an out-of-range slot still frees it.
    const auto shape = take_data<VORN_SHAPE_Store>(record);
    const int slot = record.int_a;
    if (! in_range(slot, PreviewRowReceiver::kSlots))
        return;
    // A missing preview is created from the record's rk, lv, fx and sg first, so the first record
    // for a slot can both create and fill it.
    if (! row.has_preview(slot))
        row.add_preview(slot, record.rk, record.lv, record.fx, record.sg);
    // A record without a shape can still create the slot; a shape only reaches slots below the
    // row's current size.
    if (shape != nullptr && slot < row.get_Current_Size())
        row.Update_Shape_from_engine(slot, *shape);
}

// A proportion that is no positive number keeps the layout as it is.
void VORN_GUI_MAIN::set_panel_settings(const COMMAND_POST& record)
{
    // The first test rejects zero, negatives and NaN, and the second rejects infinity: 0, NaN or
    // +inf return at once, while 1.5 is stored.
    if (! (record.value_a > 0.0f) || ! std::isfinite(record.value_a))
        return;
    window_proportion = record.value_a;
    // The fade restarts only once the layout exists; resized runs either way, to lay out with the
    // new proportion.
    if (layout_ready)
        kick_fade(kAnimationRestart);
    resized();
}

void VORN_GUI_MAIN::show_preset_list(COMMAND_POST& record)
{
    // The text is taken first, so it is freed even when there is no preset bar; a null name is
    // passed on as it is.
    const auto name = take_text(record);
    if (preset_bar != nullptr)
        preset_bar->refresh_preset_list(name.get());
}

void VORN_GUI_MAIN::show_levels(const COMMAND_POST& record)
{
    if (preset_bar == nullptr)
        return;
    // Both channels pass through unit_value; the command alone decides between the input and
    // output meters.
    const float left = unit_value(record.value_a);
    const float right = unit_value(record.value_b);
    if (record.command == kInputLevelsCommand)
        preset_bar->set_input_levels(left, right);
    else
        preset_bar->set_output_levels(left, right);
}

// A list too long for the view is refused whole, and freed at once.
void VORN_GUI_MAIN::take_display_list(COMMAND_POST& record)
{
    if (main_view == nullptr || record.data == nullptr)
        return;
    // The size is read through the pointer still held in the record; since the test is >=, a list
    // of exactly kMaxFFXElements entries is refused as well.
    if (static_cast<const std::vector<FFX_Element*>*>(record.data)->size() >= MainViewReceiver::kMaxFFXElements)
    {
        free_data(record);
        return;
    }
    // Ownership of the vector moves to the main view.
    main_view->take_FFX_Elements(take_data<std::vector<FFX_Element*>>(record));
}

void VORN_GUI_MAIN::update_display_element(COMMAND_POST& record)
{
    if (main_view == nullptr)
        return;
    // Shape and trace are taken before the index check, so both are freed on any early return.
    const auto shape = take_data<VORN_SHAPE_Store>(record);
    const auto trace = take_trace(record);
    if (! in_range(record.int_a, element_count(*main_view)))
        return;
    // The update carries raw pointers to objects this function still owns; they are freed when it
    // returns, after update_FFX_Element.
    FFX_ElementUpdate update;
    update.index = record.int_a;
    update.values[0] = record.value_a;
    update.values[1] = record.value_b;
    update.values[2] = record.value_c;
    update.fields[0] = record.int_b;
    update.fields[1] = record.int_c;
    update.fields[2] = record.int_d;
    update.shape = shape.get();
    update.trace = trace.get();
    main_view->update_FFX_Element(update);
}

void VORN_GUI_MAIN::show_value_text(COMMAND_POST& record)
{
    const auto text = take_text(record);
    // An int_b of 1 sets the flag; any other value, 0 or 2 alike, clears it.
    if (main_view != nullptr && in_range(record.int_a, element_count(*main_view)))
        main_view->set_FFX_Label_Value(record.int_a, text.get(), record.int_b == 1);
}

void VORN_GUI_MAIN::show_save_failure()
{
    // While final_delivery is set, neither a save failure nor a preset error is shown.
    if (preset_bar != nullptr && ! final_delivery)
        preset_bar->save_failed();
}

void VORN_GUI_MAIN::show_preset_error(const COMMAND_POST& record)
{
    if (final_delivery)
        return;
    UiServices::current().show_message(juce::MessageBoxIconType::WarningIcon, kPresetErrorTitle,
                                       kPresetErrorMessages[record.command - kFirstPresetErrorCommand]);
}

// The previous copy goes only once every component looks at the new one.
void VORN_GUI_MAIN::show_SG(COMMAND_POST& record)
{
    // A record with no generator changes nothing, and the current copy stays.
    if (record.data == nullptr)
        return;
    const std::unique_ptr<SG> previous = std::move(sg_copy);
    sg_copy = take_data<SG>(record);
    // Without an editor, the new copy is still kept, so later records that need sg_copy find it.
    if (shape_editor == nullptr)
        return;
    SG* sg = sg_copy.get();
    shape_editor->set_SG(sg, record.rk, record.lv, record.fx, record.sg);
    // Each present component is pointed at the same copy; a missing one is passed over.
    CurveEditorReceiver* curve = shape_editor->curve_editor();
    if (curve != nullptr)
        curve->update_SG_Current(sg);
    if (ShapeLibraryReceiver* library = shape_editor->shape_library())
        library->update_SG_Current(sg);
    if (SidePanelReceiver* panel = shape_editor->side_panel())
        panel->update_SG_Current(sg);

    // kShowSGCommand also carries the curve scale and the screen division and restarts curve
    // interaction; kSGCopyCommand only switches the pointers.
    const bool full = record.command == kShowSGCommand;
    if (full)
    {
        if (curve != nullptr)
            curve->set_scale(record.int_a, record.int_b);
        shape_editor->set_screen_division(record.value_a);
    }
    // Either command shows a hidden editor and lays the window out again; for kShowSGCommand, this
    // happens before the curve's reset and snapshot.
    if (! shape_editor->is_shown())
    {
        shape_editor->show_editor(true);
        resized();
    }
    if (full && curve != nullptr)
    {
        curve->reset_interaction();
        curve->Snapshot_for_Capture();
    }
}

void VORN_GUI_MAIN::set_owner_name(COMMAND_POST& record)
{
    const auto text = take_text(record);
    // The copy is bounded by the buffer's size, and a record without text empties the name; both
    // views then get the stored copy, not the record's text.
    fstb::txt::utf8::strncpy_0(owner_name, text != nullptr ? text.get() : "", sizeof(owner_name));
    if (main_view != nullptr)
        main_view->set_owner_name(owner_name);
    if (preset_bar != nullptr)
        preset_bar->set_owner_name(owner_name);
    repaint();
}

void VORN_GUI_MAIN::replace_shape(COMMAND_POST& record)
{
    const auto shape = take_data<VORN_SHAPE_Store>(record);
    // Only an existing slot of the current copy changes; a shape for an absent copy or index is
    // dropped.
    if (sg_copy == nullptr || shape == nullptr || ! in_range(record.int_a, sg_copy->shapes.size()))
        return;
    // The store is updated in place, so a component already holding its pointer sees the new
    // shape; a null slot stays null.
    if (VORN_SHAPE_Store* target = sg_copy->shapes[(size_t) record.int_a].get())
        target->copy_from_store(*shape);
}

void VORN_GUI_MAIN::set_morph_knob_held(bool held)
{
    // Morph drag records do nothing before a generator copy exists.
    if (sg_copy == nullptr || shape_editor == nullptr)
        return;
    if (CurveEditorReceiver* curve = shape_editor->curve_editor())
        curve->set_morph_knob_held(held);
}

void VORN_GUI_MAIN::set_follow_curve(COMMAND_POST& record)
{
    // The shape is taken first so that it is freed on either early return.
    const auto shape = take_data<VORN_SHAPE_Store>(record);
    if (sg_copy == nullptr || shape_editor == nullptr)
        return;
    if (CurveEditorReceiver* curve = shape_editor->curve_editor())
        curve->set_follow_curve(shape.get());
}

void VORN_GUI_MAIN::select_shape(const COMMAND_POST& record)
{
    if (sg_copy == nullptr)
        return;
    // The morph input of the copy's block takes value_a even when no editor exists.
    sg_copy->block->SGC_GUI_CURRENT_IN[kMorphInput] = record.value_a;
    if (shape_editor == nullptr)
        return;
    if (CurveEditorReceiver* curve = shape_editor->curve_editor())
        curve->reset_SG_SHAPE_SELECT();
    if (ShapeLibraryReceiver* library = shape_editor->shape_library())
        library->refresh_previews();
    if (SidePanelReceiver* panel = shape_editor->side_panel())
        panel->reset_SG_SHAPE_SELECT();
}

void VORN_GUI_MAIN::announce_editor_created()
{
    if (sg_copy == nullptr || shape_editor == nullptr)
        return;
    if (SidePanelReceiver* panel = shape_editor->side_panel())
        panel->post_command_message(kSidePanelEditorOpened);
}

void VORN_GUI_MAIN::set_phase_scale(const COMMAND_POST& record)
{
    if (sg_copy == nullptr || ! in_range(record.int_a, sg_copy->shapes.size()))
        return;
    // The phase scale is written into the copy's shape even without an editor.
    if (VORN_SHAPE_Store* shape = sg_copy->shapes[(size_t) record.int_a].get())
        shape->SP = record.value_a;
    // The curve only hears of it when the side panel exists and the shape is the one the curve
    // edits.
    if (shape_editor == nullptr || shape_editor->side_panel() == nullptr)
        return;
    CurveEditorReceiver* curve = shape_editor->curve_editor();
    if (curve != nullptr && record.int_a == curve->current_shape_index())
        curve->set_edited_SP(record.value_a);
}

void VORN_GUI_MAIN::mark_shapes_replaced()
{
    if (shape_editor == nullptr)
        return;
    if (CurveEditorReceiver* curve = shape_editor->curve_editor())
        curve->mark_shapes_replaced();
}

void VORN_GUI_MAIN::show_property_values(COMMAND_POST& record)
{
    // The block is freed when this returns, after both components have been given it.
    const auto block = take_data<SG_EDITOR_SGC_FOR_GUI_UPDATE>(record);
    if (block == nullptr || shape_editor == nullptr)
        return;
    if (CurveEditorReceiver* curve = shape_editor->curve_editor())
        show_read_position(*curve, *block);
    if (SidePanelReceiver* panel = shape_editor->side_panel())
        panel->update_property_knobs(block->values, block->values_copy);
}

// A running generator reports where it reads; a static curve reads at its
// knob, shifted and scaled as its shape's phase offset and scale say.
void VORN_GUI_MAIN::show_read_position(CurveEditorReceiver& curve, const SG_EDITOR_SGC_FOR_GUI_UPDATE& block) const
{
    if (sg_copy == nullptr)
        return;
    // Modes 1 and 2 take the engine's reported position and play state, mode 0 computes the
    // position here, and any other mode leaves the curve as it is.
    const int32_t mode = sg_copy->block->SG_MODE;
    if (mode == 1 || mode == 2)
    {
        curve.set_read_position(block.x, block.y, block.out);
        curve.set_playing(block.playing);
        return;
    }
    if (mode != 0)
        return;
    float position = block.x;
    const int index = curve.current_shape_index();
    if (in_range(index, sg_copy->shapes.size()) && sg_copy->shapes[(size_t) index] != nullptr)
    {
        const VORN_SHAPE_Store& shape = *sg_copy->shapes[(size_t) index];
        // An offset of 0 with a scale of 1 leaves x untouched. Otherwise, with ST 0.25, SP 2 and x
        // 0.5: t = 0.25 + 2 + 1.0 = 3.25, and its fractional part, 0.25, becomes the position.
        if (shape.ST != 0.0f || shape.SP != 1.0f)
        {
            const float t = shape.ST + 2.0f + shape.SP * position;
            position = unit_value(t - std::floor(t));
        }
    }
    // y and out are passed on as reported; only x is remapped.
    curve.set_read_position(position, block.y, block.out);
}

void VORN_GUI_MAIN::show_value_label(COMMAND_POST& record)
{
    const auto text = take_text(record);
    if (shape_editor == nullptr)
        return;
    if (SidePanelReceiver* panel = shape_editor->side_panel())
        panel->show_value_label(text != nullptr ? text.get() : "");
}

void VORN_GUI_MAIN::close_shape_editor()
{
    // Each step lays the window out again when it acts, so resized can run twice.
    if (shape_editor != nullptr && shape_editor->is_shown())
    {
        shape_editor->show_editor(false);
        resized();
    }
    if (main_view != nullptr)
    {
        // Edited marks are cleared even when the editor was already hidden.
        main_view->clear_edited_marks();
        resized();
    }
}

void VORN_GUI_MAIN::set_preference(const COMMAND_POST& record)
{
    // An int_b of 1 means on; the preset bar hears of every index, including those with no case
    // below.
    const bool on = record.int_b == 1;
    if (preset_bar != nullptr)
        preset_bar->show_preference(record.int_a, on);
    SidePanelReceiver* panel = shape_editor != nullptr ? shape_editor->side_panel() : nullptr;
    CurveEditorReceiver* curve = shape_editor != nullptr ? shape_editor->curve_editor() : nullptr;
    // Indices without a case here, such as 2 and 4, reach only the preset bar.
    switch (record.int_a)
    {
        case kPrefEscapeCloses:
            if (panel != nullptr)
                panel->set_escape_closes(on);
            break;
        case kPrefDoubleClickLoads:
            if (panel != nullptr)
                panel->set_double_click_loads(on);
            break;
        case kPrefShowClicks:
            if (curve != nullptr)
                curve->set_show_clicks(on);
            break;
        case kPrefAnimation:
            if (main_view != nullptr)
                main_view->set_animation(on);
            break;
        case kPrefVask:
            if (main_view != nullptr)
                main_view->set_vask(on);
            break;
        default: break;
    }
}
