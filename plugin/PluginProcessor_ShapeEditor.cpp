// Updates the engine sends to the shape editor after it changed a shape
// generator (the whole generator, one shape, the selected shape, a new order
// of its morph stack), and what a new editor window receives.
#include "plugin/PluginProcessor.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_UNIT.h"
#include "gui/PluginEditor.h"
#include "plugin/Preferences.h"
#include "shapes/SG.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

// The pencil mode that draws freely; the side panel learns it from 531.
constexpr int kFreePencil = 4;

// The note scale lives on level 26 (its generator 0); the root note knob is
// (0, 15, 0, 0).
constexpr int kNoteScaleLevel = 26;
constexpr int kRootNoteLevel = 15;

int root_note(const Engine_FX_Chain& chain)
{
    const SG* knob = chain.find_structure_sg(0, kRootNoteLevel, 0, 0);
    if (knob == nullptr)
        return 0;
    const float x = knob->block->SG_GUI_POS_CURRENT_IN;
    if (x >= 1.0f)
        return kHighestNote;
    if (! (x > 0.0f))
        return 0;
    const float note = std::floor((x + 1.0f / 254.0f) * (float) kHighestNote);
    return std::clamp((int) note, 0, kHighestNote);
}

std::unique_ptr<VORN_SHAPE_Store> copy_of(const VORN_SHAPE_Store& shape)
{
    auto copy = std::make_unique<VORN_SHAPE_Store>();
    copy->copy_from_store(shape);
    return copy;
}

// A valid order names each of the first n shapes exactly once.
bool is_permutation_of_stack(const int32_t* order, int n, size_t stack)
{
    if (order == nullptr || n < 1 || (size_t) n > stack || (size_t) n > SG::kMaxShapes)
        return false;
    bool seen[SG::kMaxShapes] = {};
    for (int j = 0; j < n; ++j)
    {
        if (order[j] < 0 || order[j] >= n || seen[order[j]])
            return false;
        seen[order[j]] = true;
    }
    return true;
}
}

float VornAudioProcessor::morph_position(int k, int n)
{
    if (k >= n - 1)
        return 1.0f;
    if (k <= 0)
        return 0.0f;
    return (float) k * (1.0f / (float) (n - 1));
}

void VornAudioProcessor::GUI_Update_ALL_Editor(SG* sg)
{
    if (sg == nullptr || chain == nullptr)
        return;
    const SG_PARAM_BLOCK& b = *sg->block;
    int scale = 0;
    int note = 0;
    if (b.ID_LV == kNoteScaleLevel && b.ID_SG == 0)
    {
        scale = chain->get_ONDRIX_Scale();
        note = root_note(*chain);
    }
    ___POST(kShowSGCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, chain->screen_divider, 0.0f, 0.0f, scale, note, 0,
            new SG(sg), nullptr);
}

void VornAudioProcessor::GUI_Update_LFO_SHAPE(SG* sg, int k)
{
    if (sg == nullptr || k < 0 || (size_t) k >= sg->shapes.size() || sg->shapes[(size_t) k] == nullptr)
        return;
    const SG_PARAM_BLOCK& b = *sg->block;
    const VORN_SHAPE_Store& shape = *sg->shapes[(size_t) k];
    // The two records never share a shape: each receiver frees its own.
    for (int command : { kPreviewShapeCommand, kShapeCopyCommand })
        ___POST(command, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, k, 0, 0,
                copy_of(shape).release(), nullptr);
}

void VornAudioProcessor::GUI_Update_editor_set_shape_from_int(SG* sg, int k)
{
    if (sg == nullptr)
        return;
    SG_PARAM_BLOCK& b = *sg->block;
    const int n = (int) sg->shapes.size();
    const float x = n == 0 ? 0.0f : morph_position(std::clamp(k, 0, n - 1), n);
    b.SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = x;
    ___POST(kShapeSelectedCommand, true, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, x, 0.0f, 0.0f, 0, 0, 0, nullptr, nullptr);

    if (b.SG_MODE != 1 || chain == nullptr)
        return;
    if (b.CONNECTED_TO_PARENT_SG != -1)
        chain->FX_SG_KNOB_SetValue(b.ID_RK, b.CONNECTED_TO_PARENT_LV, 0, b.CONNECTED_TO_PARENT_SG, x, 5, false, false);
    else if (shape_editor_open && b.ID_RK == edited_rk && b.ID_LV == edited_lv && b.ID_SG == edited_sg)
        chain->SG_EDITOR_SGC_Set_Value_from_GUI_UP(sg, SG_INPUT_MORPH, x);
}

void VornAudioProcessor::GUI_Update_reorder_shapes(SG* sg, const int32_t* order, int n)
{
    if (sg == nullptr || ! is_permutation_of_stack(order, n, sg->shapes.size()))
        return;

    SG::ShapeList taken(std::make_move_iterator(sg->shapes.begin()),
                        std::make_move_iterator(sg->shapes.begin() + n));
    sg->shapes.clear();
    for (int j = 0; j < n; ++j)
        sg->shapes.push_back(std::move(taken[(size_t) order[j]]));

    // The shape that was current stays current at its new place.
    const int current = sg->current_shape();
    int d = 0;
    for (int j = 0; j < n; ++j)
        if (order[j] == current)
            d = j;
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph_position(d, n);

    if (! shape_editor_open)
        return;
    ___POST_g(kPreviewsClearedCommand);
    for (int i = 0; i < (int) sg->shapes.size(); ++i)
        GUI_Update_LFO_SHAPE(sg, i);
    GUI_Update_editor_set_shape_from_int(sg, d);
}

namespace
{
COMMAND_POST* direct_record(int command, int int_a, int int_b, char* text)
{
    auto* record = new COMMAND_POST();
    record->command = command;
    record->rk = record->lv = record->fx = record->sg = 0;
    record->int_a = int_a;
    record->int_b = int_b;
    record->text = text;
    return record;
}
}

// Runs under the exchange's side of the hand-over, so it only copies into
// the state's own storage (the name's text is shared, not copied): the
// preset bar's state, the editor height and the owner and preset name, as a
// preset's pending height will set them once the engine takes it.
VornAudioProcessor::NewEditorState VornAudioProcessor::take_new_editor_state() const
{
    NewEditorState state;
    state.taken = true;
    state.bar = preset_bar;
    state.height = editor_height;
    if (chain == nullptr)
        return state;
    std::strncpy(state.owner, chain->preset_owner, sizeof(state.owner) - 1);
    state.preset_name = chain->current_preset_name;
    if (chain->pending_editor_height)
    {
        state.preset_name = chain->pending_preset_name;
        state.height = chain->pending_editor_height_px;
        state.bar.modified = true;
    }
    return state;
}

void VornAudioProcessor::serve_new_editor()
{
    const int waits = new_editor_waits.exchange(0);
    if (waits == 0)
        return;
    if (chain != nullptr)
    {
        if (chain->pending_editor_height)
        {
            chain->current_preset_name = chain->pending_preset_name;
            editor_height = chain->pending_editor_height_px;
            preset_bar.modified = true;
        }
        chain->editor_load_mode = -1;
        if ((waits & kEditorPresetNames) != 0)
            post_preset_names();
    }
    reopen_shape_editor();
    if (chain != nullptr)
        chain->resend_MASTER_ZOLT_LOCK_WH_INFO();
}

// The list shows only the owner's presets: the owner comes first.
void VornAudioProcessor::post_preset_names()
{
    ___POST(kOwnerNameCommand, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, nullptr,
            COMMAND_POST_make_text(chain->preset_owner, kRecordTextSize));
    const juce::String& name = chain->current_preset_name;
    ___POST(kPresetListCommand, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, nullptr,
            name.isEmpty() ? nullptr : COMMAND_POST_make_text(name.toRawUTF8(), kRecordTextSize));
}

// Fills the new editor after the hand-over: its size, the preset bar, the
// owner and preset name and the seven preferences, handed straight to the
// components as the records that carry them later.
void VornAudioProcessor::prepare_new_editor(VornAudioProcessorEditor& editor, const NewEditorState& state,
                                            const Preferences::Values& preferences)
{
    editor.restore_height(state.height);

    std::vector<COMMAND_POST*> records;
    if (state.taken && chain != nullptr)
    {
        records.push_back(direct_record(kOwnerNameCommand, 0, 0, COMMAND_POST_make_text(state.owner, kRecordTextSize)));
        records.push_back(direct_record(kPresetListCommand, 0, 0,
                                        state.preset_name.isEmpty()
                                            ? nullptr
                                            : COMMAND_POST_make_text(state.preset_name.toRawUTF8(), kRecordTextSize)));
    }
    for (int index = 0; index < Preferences::Count; ++index)
        records.push_back(direct_record(kPreferenceStateCommand, index, preferences[(size_t) index] ? 1 : 0, nullptr));
    // A height the screen made smaller stays stored: a window opened later
    // on a larger screen takes it again.
    if (state.height > 0)
        editor.last_height = editor.root().getHeight();
    editor.take_engine_state(state.bar.modified, state.bar.panel_1, state.bar.panel_2, state.bar.meter, &records);
    for (COMMAND_POST* record : records)
        COMMAND_POST_release(record);
}

void VornAudioProcessor::reopen_shape_editor()
{
    SG* sg = shape_editor_open ? find_edited() : nullptr;
    if (sg == nullptr)
        return;
    sg->Update_Morph();
    GUI_Update_ALL_Editor(sg);
    mark_all_changed();
    chain->SG_EDITOR_SGC_Global_Update_to_GUI(edited_rk, edited_lv, edited_sg);
    GUI_Update_editor_set_shape_from_int(sg, sg->current_shape());
    if (sg->block->SG_PENCIL_MODE == kFreePencil)
        ___POST_g(kEditorCreatedCommand);
}
