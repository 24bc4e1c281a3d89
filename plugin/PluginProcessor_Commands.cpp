// The editor's requests, executed on the audio thread at the start of a
// block: the shape editor, the morph stack, modulator connections, grid and
// pencil settings, preferences and what the preset bar remembers.
#include "plugin/PluginProcessor.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_UNIT.h"
#include "plugin/Preferences.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/fast_Bezier.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Engine to editor.

// A new modulator on one input of a shape generator: its name, how it shows,
// where it sits beside the shape generator, its unit and its resting value.
// Unit -1 stands for a unit that depends on the shape generator.
struct ModulatorKind
{
    const char* label;
    int shows_as;
    int placement;
    // modulator_unit works out the unit itself for In, LFO Rate, Other and Mixer; for every other
    // input it returns this field as it stands.
    int unit;
    float default_value;
};
constexpr int kDependentUnit = -1;
// Indexed by input number. connect_modulator reads entry `input` only after execute_editor_command
// has checked that 0 <= input < SG_INPUT_COUNT.
constexpr ModulatorKind kModulators[SG_INPUT_COUNT] = {
    { "In", 0, 1, kDependentUnit, 0.0f },
    { "Slide Up", 0, 3, 0, 0.0f },
    { "Slide Down", 0, 4, 0, 0.0f },
    { "Inertia", 0, 5, 7, 0.0f },
    { "Morph", 0, 0, 7, 0.0f },
    { "LFO Rate", 0, 1, kDependentUnit, 0.81f },
    { "Sync", 0, 2, 5, 0.0f },
    { "LFO Rec", 0, 3, 47, 0.5f },
    { "LFO Retrig", 2, 4, 11, 0.0f },
    { "LFO Resync", 2, 5, 11, 0.0f },
    { "A", 0, 3, 0, 0.0f },
    { "D", 0, 4, 0, 0.1f },
    { "S", 0, 5, 14, 0.5f },
    { "R", 0, 6, 0, 0.2f },
    { "Trig", 0, 7, 11, 0.0f },
    { nullptr, 0, 7, kDependentUnit, 0.0f },   // named after the Proc operation
    { "Proc", 0, 6, 6, 0.0f },
    { "Mixer", 0, 8, kDependentUnit, 0.5f },
};

// The Other input's unit per Proc operation step 0..24; -1 keeps the shape
// generator's own unit, as do the steps above 24.
constexpr int kOtherUnits[] = { -1, 7, 8, 7, 8, 7, 7, 7, 7, 7, 14, 14, 14, 14, 7, 7, 12, 7, 43, 44, 7, 7, 7, 7, 55 };
constexpr int kProcUnit = 6;
// proc_step maps a Proc value onto steps 0..47, so kOtherUnits and the Mixer case only see these
// steps or -1.
constexpr int kLastProcStep = 47;

// The Proc operation step of the Proc input's value, or -1 when the value
// lies outside (0, 1).
int proc_step(float v)
{
    // The negated test also catches NaN, because every comparison with NaN is false, so a NaN
    // value gives -1 like 0 or 1 do.
    if (! (v > 0.0f && v < 1.0f))
        return -1;
    // Adding 1/94 before multiplying by 47 adds half a step, so the floor rounds 47v to the
    // nearest step: v = 0.1 gives (0.1 + 0.0106) * 47 ≈ 5.2, which is step 5. Since 0 < v < 1, the
    // result already lies in 0..47 before the clamp.
    const int step = (int) std::floor((v + 1.0f / 94.0f) * (float) kLastProcStep);
    return std::clamp(step, 0, kLastProcStep);
}

int modulator_unit(const SG_PARAM_BLOCK& b, int input)
{
    // The step is computed once from the Proc input's followed value; only the Other and Mixer
    // cases use it.
    const int step = proc_step(b.SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC]);
    switch (input)
    {
        case SG_INPUT_IN: return b.SG_UNIT;
        case SG_INPUT_RATE: return UNIT_rate_unit_for_sync(b.SG_SYNC);
        case SG_INPUT_OTHER:
            // Steps 25..47 lie past the 25 entries of kOtherUnits and fall back to SG_UNIT, as do
            // step -1 and entries holding -1; step 10, for example, gives 14.
            if (step >= 0 && step < (int) std::size(kOtherUnits) && kOtherUnits[step] != -1)
                return kOtherUnits[step];
            return b.SG_UNIT;
        // Steps 14 and 16 give 41, step 15 gives 42, and any other step, including -1, gives 8.
        case SG_INPUT_MIXER: return step == 14 || step == 16 ? 41 : (step == 15 ? 42 : 8);
        default: return kModulators[input].unit;
    }
}

// The name is the input's translated label, a translated colon, then the generator's name, e.g.
// "Slide Up" + ":" + SG_NAME.
juce::String modulator_name(const SG_PARAM_BLOCK& b, int input)
{
    juce::String label;
    // For the Other input the label comes from UNIT_get_LABEL for the Proc unit at the Proc
    // input's value, not from the table.
    if (input == SG_INPUT_OTHER)
        UNIT_get_LABEL(label, kProcUnit, b.SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC]);
    else
        label = juce::translate(kModulators[input].label);
    return label + juce::translate(":") + juce::String::fromUTF8(b.SG_NAME);
}

// strnlen stops at kRecordTextSize, so text with no terminator inside the record is read only up
// to the record's size.
juce::String text_of(const char* text) { return juce::String::fromUTF8(text, (int) strnlen(text, kRecordTextSize)); }

// The phase scale comes from the editor; a non-number keeps the shape readable.
float finite_or_one(float v) { return std::isfinite(v) ? v : 1.0f; }

template <typename T>
std::unique_ptr<T> take(COMMAND_POST& request)
{
    // Ownership of `data` moves into the unique_ptr, and the request's pointer is nulled so that
    // release_payload cannot delete it again. The caller must know that `data` holds a T.
    std::unique_ptr<T> data(static_cast<T*>(request.data));
    request.data = nullptr;
    return data;
}

// Every path that adds a shape checks this first. It also keeps move_new_shape's fixed order array
// of kMaxShapes large enough.
bool has_room(const SG& sg) { return sg.shapes.size() < SG::kMaxShapes; }
}

void VornAudioProcessor::release_payload(COMMAND_POST& request)
{
    // The data is deleted according to the command, because its type depends on the command. The
    // text is deleted with delete[]. Both pointers are nulled afterwards.
    COMMAND_POST_delete_Void_Pointer_From_Command(request.command, request.data);
    request.data = nullptr;
    delete[] request.text;
    request.text = nullptr;
}

SG* VornAudioProcessor::find_target(const COMMAND_POST& request) const
{
    // Uses the request's full identity, fx included. Without a chain there is no target, and the
    // caller ignores the request.
    return chain != nullptr ? chain->find_structure_sg(request.rk, request.lv, request.fx, request.sg) : nullptr;
}

SG* VornAudioProcessor::find_edited() const
{
    // Looks up the identity remembered by open_in_shape_editor, with fx 0; it is -1 after
    // close_shape_editor.
    return chain != nullptr ? chain->find_structure_sg(edited_rk, edited_lv, 0, edited_sg) : nullptr;
}

// The next report sends every value and every shape again.
void VornAudioProcessor::mark_all_changed()
{
    // Dereferences chain without a check: the callers only run after execute_editor_command has
    // returned early for a null chain.
    for (SG* sg : chain->structure)
    {
        sg->block->value_changed = true;
        sg->block->morph_rebuilt = true;
    }
}

// A new sync type from the shape editor realigns the phases in this block.
void VornAudioProcessor::take_sync_change()
{
    if (chain != nullptr && chain->sync_changed)
    {
        // The chain's flag is cleared as it is taken, so one sync change sets resync only once.
        chain->sync_changed = false;
        resync = true;
    }
}

void VornAudioProcessor::set_ZOLT_Preference(int index, bool on)
{
    if (! Preferences::is_valid(index))
        return;
    // The preference is stored first, then the editor is told (540). The MIDI switches below are
    // atomics read by every block, so they take effect from the next block without rereading the
    // preference files.
    Preferences::write(index, on);
    ___POST(kPreferenceStateCommand, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, index, on ? 1 : 0, 0, nullptr, nullptr);
    if (index == Preferences::MidiThru)
        midi_thru = on;
    else if (index == Preferences::MidiNoteIn)
        midi_note_in = on;
}

// Works in three stages. Preferences are handled even without a chain. Chain-wide commands come
// next. Everything else needs the generator named by the request and is dropped when it is not
// found.
void VornAudioProcessor::execute_editor_command(COMMAND_POST& r)
{
    if (r.command == kSetPreferenceCommand)
    {
        // int_b 1 switches the preference on; any other value switches it off.
        set_ZOLT_Preference(r.int_a, r.int_b == 1);
        return;
    }
    if (chain == nullptr)
        return;
    switch (r.command)
    {
        case kOpenShapeEditorCommand: open_in_shape_editor(r); return;
        case kResendEditedCommand: resend_edited(); return;
        case kCloseShapeEditorCommand: close_shape_editor(); return;
        case kInsertMorphShapeCommand: insert_shape(r); return;
        case kPresetNameCommand:
            // A request with no text leaves the preset name unchanged.
            if (r.text != nullptr)
                chain->current_preset_name = text_of(r.text);
            return;
        // The panel, meter and modified flags go into preset_bar only, so the next editor window
        // can show them again.
        case kHelpPanelCommand: preset_bar.panel_1 = r.int_a == 1; return;
        case kSettingsPanelCommand: preset_bar.panel_2 = r.int_a == 1; return;
        case kMeterCommand: preset_bar.meter = r.int_a; return;
        case kModifiedCommand: preset_bar.modified = r.int_a == 1; return;
        case kLoadModeCommand: chain->editor_load_mode = r.int_a; return;
        default: break;
    }

    SG* target = find_target(r);
    if (target == nullptr)
        return;
    SG& sg = *target;
    SG_PARAM_BLOCK& b = *sg.block;
    switch (r.command)
    {
        case kFreshCopyCommand:
            // The morph is rebuilt before the copy, so the new SG posted to the editor carries the
            // current shapes.
            sg.Update_Morph();
            ___POST(kSGCopyCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, 0, 0, 0, new SG(&sg),
                    nullptr);
            break;
        case kRestartMorphCommand:
            // Without a payload nothing changes. Otherwise the request's shape is taken over and
            // pushed after clear_SG_LFO_SHAPE.
            if (r.data != nullptr)
            {
                sg.clear_SG_LFO_SHAPE();
                sg.shapes.push_back(take<VORN_SHAPE_Store>(r));
                sg.Update_Morph();
            }
            break;
        case kReplaceShapeQuietlyCommand:
        case kReplaceShapeCommand: replace_shape(sg, r, false); break;
        case kReplaceShapeWholeEditorCommand: replace_shape(sg, r, true); break;
        case kReplaceAllShapesCommand:
            // The source generator is only read and copied; it stays with the request.
            if (r.data != nullptr)
                load_shapes_of(sg, *static_cast<const SG*>(r.data));
            break;
        case kAddShapeCommand: duplicate_current_shape(sg, r.int_a); break;
        case kCaptureCommand: replace_current_shape(sg, r); break;
        case kAppendShapeCommand:
            if (r.data != nullptr && has_room(sg))
            {
                // The payload is copied, not taken. Morph is set to 1.0 before the rebuild, and
                // the highlight names whatever current_shape reports afterwards.
                sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(*static_cast<const VORN_SHAPE_Store*>(r.data)));
                b.SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 1.0f;
                sg.Update_Morph();
                GUI_Update_ALL_Editor(&sg);
                ___POST(kPreviewHighlightCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f,
                        sg.current_shape(), 0, 0, nullptr, nullptr);
            }
            break;
        case kRemoveShapeCommand: remove_shape(sg, r.int_a); break;
        case kReorderShapesCommand:
            // data is read as int_a shape indexes. The morph is rebuilt whether the order was
            // taken or refused.
            GUI_Update_reorder_shapes(&sg, static_cast<const int32_t*>(r.data), r.int_a);
            sg.Update_Morph();
            break;
        case kSelectShapeCommand: GUI_Update_editor_set_shape_from_int(&sg, r.int_a); break;
        case kMorphModeCommand:
            b.SG_SHAPE_MORPH_MODE = r.int_a;
            if (r.int_a >= 1)
            {
                // The current index is read before the rebuild, so the same shape is selected
                // again afterwards.
                const int index = sg.current_shape();
                sg.Update_Morph();
                GUI_Update_editor_set_shape_from_int(&sg, index);
            }
            break;
        case kPencilModeCommand: b.SG_PENCIL_MODE = r.int_a; break;
        // The grid takes the counts a document can hold (2..64), so what the
        // editor sets is what a saved preset gives back.
        case kGridXCommand:
            b.SG_GRID_X = SG_clamp_grid(r.int_a);
            // With the axes linked, the other axis takes the clamped value too.
            if (b.SG_GRID_XY_LINK == 1)
                b.SG_GRID_Y = b.SG_GRID_X;
            break;
        case kGridYCommand:
            b.SG_GRID_Y = SG_clamp_grid(r.int_a);
            if (b.SG_GRID_XY_LINK == 1)
                b.SG_GRID_X = b.SG_GRID_Y;
            break;
        case kGridLinkCommand: b.SG_GRID_XY_LINK = r.int_a; break;
        case kGridSnapCommand: b.SG_GRID_SNAP = r.int_a; break;
        case kInputValueCommand:
            // The value is set and its label sent first. take_sync_change then sees any sync type
            // the value changed, so the phases realign in this same block.
            chain->SG_EDITOR_SGC_Set_Value_from_GUI(&sg, r.int_a, r.value_a);
            chain->SG_EDITOR_SGC_Send_Label(&sg, r.int_a, r.value_a);
            take_sync_change();
            break;
        case kInputConnectionCommand:
            // The range check guards the kModulators table and the SGC_P array, which both use the
            // input as an index.
            if (r.int_a < 0 || r.int_a >= SG_INPUT_COUNT)
                break;
            if (r.int_b == 1)
                connect_modulator(sg, r.int_a);
            else
                remove_modulator(sg, r.int_a);
            break;
        case kInputReleasedCommand:
            chain->SG_EDITOR_SGC_Set_Value_from_GUI_UP(&sg, r.int_a, r.value_a);
            take_sync_change();
            break;
        case kShapeSpeedCommand: set_phase_scale(sg, r.int_a, r.value_a); break;
        default: break;
    }
}

void VornAudioProcessor::open_in_shape_editor(const COMMAND_POST& r)
{
    // The editor counts as open even when the target is not found. The edited identity is only
    // replaced when the target exists.
    shape_editor_open = true;
    SG* sg = find_target(r);
    if (sg == nullptr)
        return;
    edited_rk = r.rk;
    edited_lv = r.lv;
    edited_sg = r.sg;
    chain->Enable_SG_EDITOR_SGC_Prop(true, edited_rk, edited_lv, edited_sg);
    // Opening always resets the pencil mode to 0 before the generator is sent.
    sg->block->SG_PENCIL_MODE = 0;
    sg->Update_Morph();
    GUI_Update_ALL_Editor(sg);
    mark_all_changed();
    chain->SG_EDITOR_SGC_Global_Update_to_GUI(edited_rk, edited_lv, edited_sg);
    // gui_dirty is cleared on every generator only after mark_all_changed and the global update
    // have queued the full report.
    for (SG* other : chain->structure)
        other->block->gui_dirty = false;
    GUI_Update_editor_set_shape_from_int(sg, sg->current_shape());
}

void VornAudioProcessor::resend_edited()
{
    // Does the same as open_in_shape_editor, but for the remembered generator, and without
    // resetting the pencil mode or selecting a shape.
    shape_editor_open = true;
    SG* sg = find_edited();
    if (sg == nullptr)
        return;
    chain->Enable_SG_EDITOR_SGC_Prop(true, edited_rk, edited_lv, edited_sg);
    sg->Update_Morph();
    GUI_Update_ALL_Editor(sg);
    mark_all_changed();
    chain->SG_EDITOR_SGC_Global_Update_to_GUI(edited_rk, edited_lv, edited_sg);
    for (SG* other : chain->structure)
        other->block->gui_dirty = false;
}

// The values the shape editor showed become the shape generator's own; the
// Morph input returns to the host parameter that drives shape morphing.
void VornAudioProcessor::close_shape_editor()
{
    if (SG* sg = find_edited())
    {
        SG_PARAM_BLOCK& b = *sg->block;
        const SG_EDITOR_SGC_FOR_GUI_UPDATE& shown = chain->editor_update();
        // Each input's shown value goes into all three of its arrays, so current, output and
        // follow agree.
        for (int i = 0; i < SG_INPUT_COUNT; ++i)
            b.SGC_GUI_CURRENT_IN[i] = b.SGC_GUI_CURRENT_OUT[i] = b.SGC_GUI_FOLLOW_OUT[i] = shown.values[i];
        b.morph_rebuilt = true;
        // Must come after the loop; otherwise the loop would overwrite Morph with the editor's
        // value.
        b.SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = chain->get_HOST_PARAM_shape_morph();
    }
    // The editor state is reset even when the edited generator no longer exists.
    shape_editor_open = false;
    edited_rk = edited_lv = edited_sg = -1;
    chain->Enable_SG_EDITOR_SGC_Prop(false, -1, -1, -1);
    ___POST_g(kEditorClosedCommand);
}

// The new shape goes right after the shape at int_a (first place for a
// negative int_a), the others keep their order.
void VornAudioProcessor::insert_shape(COMMAND_POST& r)
{
    SG* sg = find_target(r);
    if (sg == nullptr || r.data == nullptr || ! has_room(*sg))
        return;
    const int count = (int) sg->shapes.size();
    // int_a is capped at the last index. With 3 shapes and int_a 5, k is 2, so the new shape goes
    // to place 3 and stays last. With int_a 0 it goes to place 1.
    const int k = std::min(r.int_a, count - 1);
    sg->shapes.push_back(take<VORN_SHAPE_Store>(r));
    sg->Update_Morph();
    move_new_shape(*sg, r.int_a >= 0 ? k + 1 : 1);
    sg->Update_Morph();
}

// Moves the last shape of the stack to `place` (cut to the stack).
void VornAudioProcessor::move_new_shape(SG& sg, int place)
{
    const int n = (int) sg.shapes.size();
    // Only called right after a push, so n is at least 1 and the clamp range 0..n-1 is valid.
    const int p = std::clamp(place, 0, n - 1);
    int32_t order[SG::kMaxShapes] = {};
    for (int j = 0; j < n; ++j)
        order[j] = j == p ? n - 1 : (j < p ? j : j - 1);
    GUI_Update_reorder_shapes(&sg, order, n);
}

void VornAudioProcessor::duplicate_current_shape(SG& sg, int place)
{
    if (sg.shapes.empty() || ! has_room(sg))
        return;
    const int current = sg.current_shape();
    // The copy is appended first, then moved to place + 1, clamped to the stack.
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(*sg.shapes[(size_t) current]));
    sg.Update_Morph();
    GUI_Update_ALL_Editor(&sg);
    const int n = (int) sg.shapes.size();
    const int p = std::clamp(place + 1, 0, n - 1);
    move_new_shape(sg, p);
    // Morph is set to the new shape's position, so the copy becomes the current shape that the
    // editor selects and highlights.
    sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph_position(p, n);
    GUI_Update_editor_set_shape_from_int(&sg, sg.current_shape());
    const SG_PARAM_BLOCK& b = *sg.block;
    ___POST(kPreviewHighlightCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, p, 0, 0, nullptr, nullptr);
}

// The new shape takes the current one's place; the old one is kept as a
// new shape at int_a + 1.
void VornAudioProcessor::replace_current_shape(SG& sg, COMMAND_POST& r)
{
    if (r.data == nullptr || sg.shapes.empty() || ! has_room(sg))
        return;
    const int current = sg.current_shape();
    // The current shape is moved out before its slot is reassigned, then appended, so no store is
    // lost or shared.
    auto old = std::move(sg.shapes[(size_t) current]);
    sg.shapes[(size_t) current] = take<VORN_SHAPE_Store>(r);
    sg.shapes.push_back(std::move(old));
    sg.Update_Morph();
    GUI_Update_ALL_Editor(&sg);
    const int n = (int) sg.shapes.size();
    // The kept old shape goes to int_a + 1, and Morph follows it there.
    const int p = std::clamp(r.int_a + 1, 0, n - 1);
    move_new_shape(sg, p);
    sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph_position(p, n);
    GUI_Update_editor_set_shape_from_int(&sg, sg.current_shape());
    sg.Update_Morph();
    GUI_Update_ALL_Editor(&sg);
    const SG_PARAM_BLOCK& b = *sg.block;
    ___POST(kPreviewHighlightCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, p, 0, 0, nullptr, nullptr);
}

// Removing a shape before the current one makes the next shape current.
void VornAudioProcessor::remove_shape(SG& sg, int index)
{
    const int count = (int) sg.shapes.size();
    // At least two shapes are needed, so the stack never becomes empty.
    if (count < 2 || index < 0 || index >= count)
        return;
    // The current index is capped at count - 2, the last index after the erase. With 3 shapes,
    // current 2 and index 0 removed, the current index becomes 1 of 2.
    const int current = std::min(sg.current_shape(), count - 2);
    sg.shapes.erase(sg.shapes.begin() + index);
    sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph_position(current, count - 1);
    sg.Update_Morph();
    GUI_Update_ALL_Editor(&sg);
}

// 1022 and 1023 replace a shape quietly; 1024 fits it to the grid first and
// sends the whole shape generator.
void VornAudioProcessor::replace_shape(SG& sg, COMMAND_POST& r, bool whole_editor)
{
    const int k = r.int_a;
    // Needs a payload, an index inside the stack and a non-null store at that index.
    if (r.data == nullptr || k < 0 || (size_t) k >= sg.shapes.size() || sg.shapes[(size_t) k] == nullptr)
        return;
    auto* shape = static_cast<VORN_SHAPE_Store*>(r.data);
    if (! whole_editor)
    {
        // The quiet path copies into the existing store and sends only that shape.
        sg.shapes[(size_t) k]->copy_from_store(*shape);
        sg.Update_Morph();
        GUI_Update_LFO_SHAPE(&sg, k);
        return;
    }
    // Grid columns come from the editor: no more than a shape may hold segments.
    if (r.int_b > 0)
        shape->chop_on_grid_keep_vertical(std::min(r.int_b, SG::kMaxSegments), *bezier);
    sg.shapes[(size_t) k]->copy_from_store(*shape);
    const SG_PARAM_BLOCK& b = *sg.block;
    ___POST(kPreviewHighlightCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, k, 0, 0, nullptr, nullptr);
    sg.Update_Morph();
    GUI_Update_ALL_Editor(&sg);
    ___POST_g(kShapesReplacedCommand);
}

void VornAudioProcessor::load_shapes_of(SG& sg, const SG& source)
{
    sg.clear_SG_LFO_SHAPE();
    // Each non-null shape is copied until the stack is full; shapes beyond that are dropped. The
    // source stays with the caller.
    for (const auto& shape : source.shapes)
        if (shape != nullptr && has_room(sg))
            sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(*shape));
    sg.Update_Morph();
    GUI_Update_ALL_Editor(&sg);
    ___POST_g(kShapesReplacedCommand);
    const SG_PARAM_BLOCK& b = *sg.block;
    // Sends one highlight per shape now in the stack.
    for (int i = 0; i < (int) sg.shapes.size(); ++i)
        ___POST(kPreviewHighlightCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, i, 0, 0, nullptr, nullptr);
}

void VornAudioProcessor::connect_modulator(SG& sg, int input)
{
    SG_PARAM_BLOCK& b = *sg.block;
    const ModulatorKind& kind = kModulators[input];
    juce::String name = modulator_name(b, input);
    // The modulator is created with the unit and name worked out from the current Proc value and
    // sync type.
    if (SG* added = chain->SG_EDITOR_Create_SG_from_SHOW(&sg, name, kind.shows_as, kind.placement,
                                                          modulator_unit(b, input), b.SG_SYNC))
    {
        SG_PARAM_BLOCK& a = *added->block;
        a.SG_MODE = 0;
        a.SG_GUI_POS_DEFAULT = kind.default_value;
        // The new modulator starts at the input's current, output and follow positions, so the
        // value does not jump. SGC_P then records the modulator's identity.
        a.SG_GUI_POS_CURRENT_IN = b.SGC_GUI_CURRENT_IN[input];
        a.SG_GUI_POS_CURRENT_OUT = b.SGC_GUI_CURRENT_OUT[input];
        a.SG_GUI_POS_FOLLOW_OUT = b.SGC_GUI_FOLLOW_OUT[input];
        b.SGC_P[input] = a.ID_SG;
    }
    // The chain is rebuilt and sent even when no modulator could be created.
    chain->Rebuild_FX_and_send_to_GUI(true);
}

void VornAudioProcessor::remove_modulator(SG& sg, int input)
{
    SG_PARAM_BLOCK& b = *sg.block;
    // The modulator's identity is read before SGC_P is set to -1, because the deletion below needs
    // it.
    const int source = b.SGC_P[input];
    b.SGC_P[input] = -1;
    // For a generator in mode 1, removing the Morph modulator also drops its parent link.
    if (input == SG_INPUT_MORPH && b.SG_MODE == 1 && b.CONNECTED_TO_PARENT_SG != -1)
        b.CONNECTED_TO_PARENT_SG = b.CONNECTED_TO_PARENT_LV = -1;
    // The level's renumbering moves the chain's edited identity along; the
    // processor's follows when both named the same generator.
    const bool same_edited = edited_rk == chain->edited_rk && edited_lv == chain->edited_lv
                             && edited_sg == chain->edited_sg;
    // The deletion renumbers the level, which is why the two identities were compared before it.
    chain->delete_P___and_reorder_level(source, &sg);
    if (same_edited)
        edited_sg = chain->edited_sg;
    chain->Rebuild_FX_and_send_to_GUI(true);
}

void VornAudioProcessor::set_phase_scale(SG& sg, int index, float scale)
{
    // Indexes outside the stack, or an empty slot, are ignored.
    if (index < 0 || (size_t) index >= sg.shapes.size() || sg.shapes[(size_t) index] == nullptr)
        return;
    VORN_SHAPE_Store& shape = *sg.shapes[(size_t) index];
    // A non-finite scale from the editor is stored as 1. The stored value is what the editor is
    // sent back.
    shape.SP = finite_or_one(scale);
    sg.Update_Morph();
    const SG_PARAM_BLOCK& b = *sg.block;
    ___POST(kPhaseScaleCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, shape.SP, 0.0f, 0.0f, index, 0, 0, nullptr,
            nullptr);
}
