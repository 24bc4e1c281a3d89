/*
 * Lets a shape-generator editor drive one opened generator through the processing graph, and
 * reports that generator's state back to the editor. Opening it with Enable_SG_EDITOR_SGC_Prop
 * parks each graph node's values for that generator and fills editor_knobs with the knob nodes
 * that later writes target. The editor writes in two steps: repeated moves through
 * SG_EDITOR_SGC_Set_Value_from_GUI, then one release through the _UP variant. The morph_drag flag,
 * set on a move and cleared on release, is shared with the GUI update, which snaps the morph
 * position and posts shape data only while a drag runs.
 */
#include "chain/ENGINE_FX_CHAIN.h"

#include "chain/VORN_UNIT.h"
#include "chain/VORN_UNIT_FORMAT.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/SG_Processor.h"

#include <algorithm>
#include <cmath>

namespace
{

// Sync types run 0..9; the Sync knob picks the nearest of ten steps.
constexpr int kLastSyncType = 9;
// Parameter shape generators have no level width; they are placed as if
// their level were a little narrower than the default.
constexpr float kParameterLevelWidth = 10.9f;
// The Rate caption follows the sync type's unit.
constexpr int kRateUnit = -1;

// One row per shape-generator input: the caption prefix and the unit code that UNIT_get_LABEL
// formats the value with; kRateUnit defers the unit to the sync type.
struct Caption
{
    const char* text;
    int unit;
};
constexpr Caption kCaptions[SG_INPUT_COUNT] = {
    { "In : ", 7 },          { "Slide Up : ", 4 }, { "Slide Dw : ", 4 }, { "Inertia : ", 7 },
    { "Shape : ", 7 },       { "Rate : ", kRateUnit }, { "Sync : ", 5 },  { "LFO Rec: ", 47 },
    { "Retrig : ", 11 },     { "Resync : ", 11 },  { "Attack : ", 0 },   { "Decay : ", 0 },
    { "Sustain : ", 7 },     { "Release : ", 0 },  { "EnvTrig : ", 11 }, { "Other : ", 7 },
    { "Proc : ", 6 },        { "Mixer: ", 8 },
};

// Values from the editor are untrusted: 0..1, NaN as 0.
float from_editor(float v)
{
    // For example, NaN gives 0, -0.2 gives 0, 1.5 gives 1 and 0.4 stays 0.4.
    if (std::isnan(v) || v <= 0.0f)
        return 0.0f;
    return std::min(v, 1.0f);
}

// The morph position of the stack shape nearest to v.
float snapped_morph(float v, int shapes)
{
    // A stack of n shapes has positions 0..n-1, so the last step index is n-1.
    const int last = shapes - 1;
    return Engine_FX_Chain::step_position(UNIT_step_index(v, last), last);
}
}   // namespace

void Engine_FX_Chain::Enable_SG_EDITOR_SGC_Prop(bool enable, int rk, int lv, int sg)
{
    // Closing ignores the arguments and restores the generator recorded when it was opened, so the
    // restore always targets the parked one.
    const int from_rk = enable ? rk : edited_rk;
    const int from_lv = enable ? lv : edited_lv;
    const int from_sg = enable ? sg : edited_sg;
    // Parking points the slots at the opened generator's knob nodes; one the
    // graph does not reach has none, and its knobs must not write elsewhere.
    if (enable && editor_knobs != nullptr)
        std::fill(editor_knobs->begin(), editor_knobs->end(), nullptr);
    // Both node lists get the same treatment; a null list is skipped.
    for (std::vector<SG_Processor*>* nodes : { node_list, chain_nodes })
    {
        if (nodes == nullptr)
            continue;
        for (SG_Processor* node : *nodes)
        {
            if (enable)
                node->SG_Process_Store_Value_To_Fake(from_rk, from_lv, from_sg, editor_knobs);
            else
                node->SG_Process_Restore_Value_From_Fake(from_rk, from_lv, from_sg);
        }
    }
    // The coordinates are recorded on closing too, which the next close reads as its source.
    edited_sg_active = enable;
    edited_rk = rk;
    edited_lv = lv;
    edited_sg = sg;
}

bool Engine_FX_Chain::accepts_editor_value(const SG* sg, int input) const
{
    // Passing this check is the precondition of set_editor_knob, which dereferences the knob slot
    // without checking it.
    if (!edited_sg_active || sg == nullptr || editor_knobs == nullptr)
        return false;
    const SG_PARAM_BLOCK& b = *sg->block;
    if (b.ID_RK != edited_rk || b.ID_LV != edited_lv || b.ID_SG != edited_sg)
        return false;
    // The slot must exist and must have been filled while parking; a null slot means the graph
    // does not reach that input.
    return input >= 0 && input < SG_INPUT_COUNT && input < static_cast<int>(editor_knobs->size())
           && (*editor_knobs)[static_cast<size_t>(input)] != nullptr;
}

// The editor's knob node of an input holds the value as a constant, marked
// so that leaving the editor writes it back into the shape generator.
void Engine_FX_Chain::set_editor_knob(int input, float value)
{
    SG_Processor& node = *(*editor_knobs)[static_cast<size_t>(input)];
    // Output and all three positions get the same value so the node holds it as a steady constant.
    node.live_knobs[input] = true;
    node.output[0] = value;
    node.pos_in = node.pos_out = node.pos_follow = value;
}

// A static curve passes its Morph value to the shape generator feeding that
// input; a running modulator to its parent when it has one.
void Engine_FX_Chain::pass_morph_value(const SG& sg, float value)
{
    const SG_PARAM_BLOCK& b = *sg.block;
    // Modes other than 0 and 1 pass nothing on.
    if (b.SG_MODE != 0 && b.SG_MODE != 1)
        return;
    if (b.SG_MODE == 1 && b.CONNECTED_TO_PARENT_SG != -1)
    {
        // The parent is addressed at FX index 0 on its own level.
        FX_SG_KNOB_SetValue(b.ID_RK, b.CONNECTED_TO_PARENT_LV, 0, b.CONNECTED_TO_PARENT_SG, value, 0, false, false);
        return;
    }
    // Otherwise the value goes to the generator wired into the Morph input, but only when that
    // generator is in the structure.
    const int source = b.SGC_P[SG_INPUT_MORPH];
    if (source != -1 && find_structure_sg(b.ID_RK, b.ID_LV, b.ID_FX, source) != nullptr)
        FX_SG_KNOB_SetValue(b.ID_RK, b.ID_LV, b.ID_FX, source, value, 0, false, false);
}

void Engine_FX_Chain::SG_EDITOR_SGC_Set_Value_from_GUI(SG* sg, int input, float value)
{
    if (!accepts_editor_value(sg, input))
        return;
    const float v = from_editor(value);
    SG_PARAM_BLOCK& b = *sg->block;
    set_editor_knob(input, v);
    // Only moves record the value as the editor's current input; the release does not.
    b.SGC_GUI_CURRENT_IN[input] = v;

    if (input == SG_INPUT_SYNC)
    {
        const int type = UNIT_step_index(v, kLastSyncType);
        // Moves within one sync step change nothing, and the early return also skips the GUI
        // write.
        if (type == b.SG_SYNC)
            return;
        b.SG_SYNC = type;
        sync_changed = true;
        // The GUI knob is moved to the centre of the chosen step instead of the raw drag value.
        gui_update->values[SG_INPUT_SYNC] = step_position(type, kLastSyncType);
    }
    else if (input == SG_INPUT_MORPH)
    {
        // The start command is posted once per drag; morph_drag stays set until the release.
        if (!morph_drag)
        {
            morph_drag = true;
            ___POST_g(kMorphDragStartedCommand);
        }
        pass_morph_value(*sg, v);
    }
    else if (input == SG_INPUT_IN)
    {
        b.SG_GUI_POS_CURRENT_IN = v;
    }
}

void Engine_FX_Chain::SG_EDITOR_SGC_Set_Value_from_GUI_UP(SG* sg, int input, float value)
{
    if (!accepts_editor_value(sg, input))
        return;
    float v = from_editor(value);
    SG_PARAM_BLOCK& b = *sg->block;
    set_editor_knob(input, v);

    if (input == SG_INPUT_MORPH)
    {
        // The drag ends on the nearest shape of the morph stack.
        if (morph_drag)
        {
            morph_drag = false;
            const int shapes = static_cast<int>(sg->shapes.size());
            // With fewer than two shapes there is no stack to snap to and the raw value is kept.
            if (shapes >= 2)
            {
                v = snapped_morph(v, shapes);
                // The knob is rewritten so the graph holds the snapped value.
                set_editor_knob(input, v);
            }
            ___POST_g(kMorphDragEndedCommand);
        }
        pass_morph_value(*sg, v);
    }
    else if (input == SG_INPUT_SYNC)
    {
        // The release sets the sync type but does not write the GUI knob.
        const int type = UNIT_step_index(v, kLastSyncType);
        if (type != b.SG_SYNC)
        {
            b.SG_SYNC = type;
            sync_changed = true;
        }
    }
}

void Engine_FX_Chain::post_with_owned_data(int command, int rk, int lv, int fx_index, int number, float value,
                                           void* data)
{
    // A post still pending for the same command and target is updated in place: its old data is
    // freed and replaced, so at most one copy per target waits in the queue.
    if (COMMAND_POST* pending = find_pending(command, rk, lv, fx_index, number))
    {
        COMMAND_POST_delete_Void_Pointer_From_Command(command, pending->data);
        pending->data = data;
        pending->value_a = value;
        return;
    }
    ___POST(command, false, rk, lv, fx_index, number, value, 0.0f, 0.0f, 0, 0, 0, data, nullptr);
}

void Engine_FX_Chain::SG_EDITOR_SGC_Global_Update_to_GUI(int rk, int lv, int sg_number)
{
    if (!edited_sg_active || gui_update == nullptr)
        return;
    SG* sg = find_structure_sg(rk, lv, 0, sg_number);
    if (sg == nullptr)
        return;
    SG_PARAM_BLOCK& b = *sg->block;
    // The heap copy is taken here, before the morph posts, and its ownership passes with the final
    // post.
    std::copy(std::begin(b.SGC_GUI_CURRENT_IN), std::end(b.SGC_GUI_CURRENT_IN), std::begin(gui_update->values));
    auto* copy = new SG_EDITOR_SGC_FOR_GUI_UPDATE(*gui_update);

    if (morph_drag)
    {
        const int shapes = static_cast<int>(sg->shapes.size());
        const float position = gui_update->values[SG_INPUT_MORPH];
        // For example, 3 shapes snap to the nearest stack position; a single shape gives 1 and no
        // shape gives 0.
        const float snapped = shapes >= 2 ? snapped_morph(position, shapes) : (shapes == 1 ? 1.0f : 0.0f);
        ___POST(kShapeSelectedCommand, true, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, snapped, 0.0f, 0.0f, 0, 0, 0, nullptr,
                nullptr);
        auto* shape = sg->morphed != nullptr ? new VORN_SHAPE_Store(*sg->morphed) : nullptr;
        // The value is 1 only when the raw position already sits exactly on a stack shape.
        post_with_owned_data(kMorphShapeCommand, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, snapped == position ? 1.0f : 0.0f,
                             shape);
        b.morph_rebuilt = false;
    }
    post_with_owned_data(kEditorUpdateCommand, rk, lv, 0, sg_number, 0.0f, copy);
}

void Engine_FX_Chain::SG_EDITOR_SGC_Send_Label(SG* sg, int input, float value)
{
    if (sg == nullptr || input < 0 || input >= SG_INPUT_COUNT)
        return;
    const SG_PARAM_BLOCK& b = *sg->block;
    const Caption& caption = kCaptions[input];
    // Rate's caption takes the unit that belongs to the generator's current sync type.
    const int unit = caption.unit == kRateUnit ? UNIT_rate_unit_for_sync(b.SG_SYNC) : caption.unit;
    juce::String text(caption.text);
    UNIT_get_LABEL(text, unit, from_editor(value));
    ___POST(kInputCaptionCommand, false, b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, 0.0f, 0.0f, 0.0f, 0, 0, 0, nullptr,
            COMMAND_POST_make_text(text.toRawUTF8(), kSGTextSize));
}

SG* Engine_FX_Chain::SG_EDITOR_Create_SG_from_SHOW(SG* shown, juce::String& name, int kind, int where, int unit,
                                                   int sync)
{
    if (shown == nullptr)
        return nullptr;
    const SG_PARAM_BLOCK& s = *shown->block;
    auto* sg = new SG();
    SG_PARAM_BLOCK& b = *sg->block;
    b.ID_RK = s.ID_RK;
    b.ID_LV = s.ID_LV;
    b.ID_FX = s.ID_FX;

    // A negative level places the generator with kParameterLevelWidth, a level in range with its
    // own width, and any other level with the default width.
    const float width = s.ID_LV < 0 ? kParameterLevelWidth
                        : s.ID_LV < kLevels ? level_width[s.ID_LV]
                                            : kDefaultLevelWidth;
    sg->set_position_from_other_SG(shown, where, width);

    // The lowest number that no shape generator of the level has.
    std::vector<bool> taken;
    for (const SG* other : structure)
    {
        const int number = other->block->ID_SG;
        // The lowest free number is at most structure.size(), so larger numbers cannot change it
        // and are skipped to bound the vector.
        if (other->block->ID_LV != s.ID_LV || number < 0 || number > static_cast<int>(structure.size()))
            continue;
        if (static_cast<size_t>(number) >= taken.size())
            taken.resize(static_cast<size_t>(number) + 1, false);
        taken[static_cast<size_t>(number)] = true;
    }
    // For example, numbers 0, 1 and 3 give taken = {T,T,F,T} and 2; with no gap, find returns end
    // and the number is taken.size(); an empty level gives 0.
    b.ID_SG = static_cast<int32_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());

    // Both the shown and actual kinds start as kind, and -1 means no forced kind.
    b.SG_GUI_SHOWS_AS = kind;
    b.SG_GUI_SHOWS_IS = kind;
    b.SG_GUI_SHOWS_AS_FORCED = -1;
    b.SG_UNIT = unit;
    b.SG_SYNC = sync;
    SG_copy_text(b.SG_NAME, name.toRawUTF8());
    // The new generator starts at the shown generator's GUI positions.
    b.SG_GUI_POS_CURRENT_IN = s.SG_GUI_POS_CURRENT_IN;
    b.SG_GUI_POS_CURRENT_OUT = s.SG_GUI_POS_CURRENT_OUT;
    b.SG_GUI_POS_FOLLOW_OUT = s.SG_GUI_POS_FOLLOW_OUT;
    structure.push_back(sg);
    return sg;
}
