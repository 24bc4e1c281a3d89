/*
 * Passes knob values into the chain and reports them to the editor as posted commands.
 * FX_SG_KNOB_SetValue walks from the root node down to the node at the wanted level, stores the
 * new position and posts its value text through Send_Label_Value_for_this_sg. That text is posted
 * only for knobs that have a master entry, which master_index_of looks up.
 * Update_Knobs_in_SG_CHAIN runs over the structure's shape generators on each call, reports each
 * changed or following knob through report_knob, then clears the change flags; reports still
 * pending in the outbox are merged instead of posted again. get_ONDRIX_Scale turns the scale knob
 * into a bit mask of allowed notes.
 */
#include "chain/ENGINE_FX_CHAIN.h"

#include "chain/UnitValue.h"
#include "chain/VORN_UNIT.h"
#include "chain/VORN_UNIT_FORMAT.h"
#include "engine/Engine_FX.h"
#include "engine/FFX_Element.h"
#include "engine/scale_modes.h"
#include "shapes/SG.h"

namespace
{
// The scale knob: rack 0, level 16, effect index 0, number 0 ("Scale:Vask").
constexpr int kScaleLevel = 16;
// The root and its octave are always allowed.
constexpr int kRootBits = 1 | (1 << kOctave);

// The text is handed to a posted command, which owns it from then on.
char* text_copy(const juce::String& text) { return COMMAND_POST_make_text(text.toRawUTF8(), kSGTextSize); }
}   // namespace

// Linear search in which special entries are skipped, so a special entry sharing a knob's four IDs
// is never returned; -1 when no entry matches.
int Engine_FX_Chain::master_index_of(int rk, int lv, int fx_index, int number) const
{
    for (size_t j = 0; j < master.size(); ++j)
    {
        const SG_PARAM_BLOCK& b = *master[j]->block;
        if (!b.is_special && b.ID_RK == rk && b.ID_LV == lv && b.ID_FX == fx_index && b.ID_SG == number)
            return static_cast<int>(j);
    }
    return -1;
}

void Engine_FX_Chain::FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(int rk, int lv, int fx_index, int number,
                                                                bool drop, char* text, bool live)
{
    // With drop set, the given text is freed and a null text is posted, which clears the shown
    // value; otherwise the text is freed when no master entry exists and passed on with the post
    // when one does.
    if (drop)
    {
        delete[] text;
        text = nullptr;
    }
    // The master index goes into the record's first int so the editor can find the knob.
    const int position = master_index_of(rk, lv, fx_index, number);
    if (position < 0)
    {
        delete[] text;
        return;
    }
    ___POST(kValueTextCommand, false, rk, lv, fx_index, number, 0.0f, 0.0f, 0.0f, position, live ? 1 : 0, 0,
            nullptr, text);
}

SG* Engine_FX_Chain::linked_label_source(const SG_PARAM_BLOCK& b) const
{
    // -1 means no linked label; a negative level names an effect parameter, otherwise the source
    // is looked up in the structure of rack 0.
    if (b.CONNECTED_TO_CHILD_FX_LABEL_SG == -1)
        return nullptr;
    if (b.CONNECTED_TO_CHILD_FX_LABEL_LV < 0)
        return find_param_sg(b.CONNECTED_TO_CHILD_FX_LABEL_FX, b.CONNECTED_TO_CHILD_FX_LABEL_SG);
    return find_structure_sg(0, b.CONNECTED_TO_CHILD_FX_LABEL_LV, b.CONNECTED_TO_CHILD_FX_LABEL_FX,
                             b.CONNECTED_TO_CHILD_FX_LABEL_SG);
}

void Engine_FX_Chain::Send_Label_Value_for_this_sg(SG* sg, bool live)
{
    const SG_PARAM_BLOCK& b = *sg->block;
    float value = b.SG_GUI_POS_CURRENT_IN;
    int unit = b.SG_UNIT;
    if (const SG* linked = linked_label_source(b))
    {
        value = linked->block->SG_GUI_POS_CURRENT_IN;
        unit = linked->block->SG_UNIT;
    }
    // Sync replaces the unit even when the value comes from a linked label, because this knob's
    // own SG_SYNC is checked.
    if (b.SG_SYNC >= 1)
        unit = UNIT_rate_unit_for_sync(b.SG_SYNC);

    // Knobs not shown on the master panel get no text.
    if (!b.SG_IS_CONNECTED_TO_MASTER || master_index_of(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG) < 0)
        return;
    juce::String text;
    UNIT_get_LABEL(text, unit, value);
    FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, false, text_copy(text), live);
}

void Engine_FX_Chain::clear_value_text(const SG_PARAM_BLOCK& b)
{
    if (b.SG_IS_CONNECTED_TO_MASTER)
        FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, true, nullptr, false);
}

void Engine_FX_Chain::FX_SG_KNOB_SetValue(int rk, int lv, int fx_index, int number, float value, int mode,
                                          bool clear, bool live)
{
    // From the root, a parameter level leads down to the slot node.
    Engine_FX_Chain* node = this;
    // Each step down uses fx_index as the child index, so it must be valid at every level; a node
    // below the root posts its text as not live.
    while (node->level > lv)
    {
        if (fx_index < 0 || fx_index >= static_cast<int>(node->children.size()))
            return;
        node = node->children[static_cast<size_t>(fx_index)];
        live = false;
    }

    // A node holding an effect keeps its knobs in that effect, indexed by number.
    if (node->fx != nullptr)
    {
        if (number < 0 || number >= node->fx->get_param_count())
            return;
        SG* sg = node->fx->get_FX_SG(number);
        // Mode 2 only clears the shown text and leaves the value as it is.
        if (mode == 2)
        {
            node->clear_value_text(*sg->block);
            return;
        }
        if (differs(value, sg->block->SG_GUI_POS_CURRENT_IN))
        {
            sg->block->SG_GUI_POS_CURRENT_IN = value;
            node->Send_Label_Value_for_this_sg(sg, false);
        }
        return;
    }

    SG* sg = node->find_structure_sg(rk, lv, fx_index, number);
    if (sg == nullptr)
        return;
    SG_PARAM_BLOCK& b = *sg->block;
    // Mode 5 clears the text and stores the value without posting text; mode 2 only clears. Other
    // modes store the value and post its text when it changed, or on every call while the host
    // forces an update.
    if (mode == 5 || mode == 2)
    {
        node->clear_value_text(b);
        if (mode == 5 && differs(value, b.SG_GUI_POS_CURRENT_IN))
            b.SG_GUI_POS_CURRENT_IN = value;
    }
    else if (differs(value, b.SG_GUI_POS_CURRENT_IN) || b.host_forced)
    {
        b.SG_GUI_POS_CURRENT_IN = value;
        node->Send_Label_Value_for_this_sg(sg, live);
    }
    // The drop is posted after any text sent above, so the editor ends with no value text.
    if (clear)
        node->FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(rk, lv, fx_index, number, true, nullptr, false);
}

SG* Engine_FX_Chain::follow_source(const SG_PARAM_BLOCK& b) const
{
    const int shows_as = b.SG_GUI_SHOWS_AS;
    // Only shows-as kinds 0, 1 and 5 can follow another shape generator, which is looked up in
    // rack 0, effect 0.
    if ((shows_as != 0 && shows_as != 1 && shows_as != 5) || b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG == -1)
        return nullptr;
    return find_structure_sg(0, b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV, 0, b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG);
}

// A label linked to another shape generator shows that one's value in that
// one's unit, refreshed while the host drives this knob.
void Engine_FX_Chain::post_linked_label(const SG& sg)
{
    const SG_PARAM_BLOCK& b = *sg.block;
    const SG* linked = linked_label_source(b);
    if (linked == nullptr)
        return;
    const SG_PARAM_BLOCK& l = *linked->block;
    const int unit = l.SG_SYNC >= 1 ? UNIT_rate_unit_for_sync(l.SG_SYNC) : l.SG_UNIT;
    juce::String text;
    UNIT_get_LABEL(text, unit, l.SG_GUI_POS_CURRENT_IN);
    if (b.SG_IS_CONNECTED_TO_MASTER && master_index_of(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG) >= 0)
        FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG, false, text_copy(text),
                                                  false);
}

COMMAND_POST* Engine_FX_Chain::find_pending(int command, int rk, int lv, int fx_index, int number) const
{
    // Only records still marked pending match; once a record is no longer pending, the next report
    // posts a new one.
    for (COMMAND_POST* record : *outbox)
        if (record != nullptr && record->pending && record->command == command && record->rk == rk
            && record->lv == lv && record->fx == fx_index && record->sg == number)
            return record;
    return nullptr;
}

void Engine_FX_Chain::report_knob(SG& sg, SG* follow, const Position* position)
{
    const SG_PARAM_BLOCK& b = *sg.block;
    // The caller has checked that m is not negative, so this master lookup is in range.
    const int m = master_index_of(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG);
    SG_PARAM_BLOCK& entry = *master[static_cast<size_t>(m)]->block;

    // The morphed shape is copied only after a rebuild, so an unchanged shape is not sent again.
    VORN_SHAPE_Store* shape = b.morph_rebuilt && sg.morphed != nullptr ? new VORN_SHAPE_Store(*sg.morphed) : nullptr;

    const SG_REC_STATE& trail = b.rec_state;
    // trail_slot is the slot written next, so the other slot holds the newest point: slot 0 gives
    // newest 1, slot 1 gives newest 0.
    const int newest = trail.trail_slot == 0 ? 1 : 0;
    float shown = follow != nullptr ? follow->block->SG_GUI_POS_FOLLOW_OUT : b.SG_GUI_POS_FOLLOW_OUT;
    if (trail.trail_recording)
        shown = trail.trail_y[newest];

    entry.SG_GUI_POS_CURRENT_IN = b.SG_GUI_POS_CURRENT_IN;
    entry.SG_GUI_POS_CURRENT_OUT = b.SG_GUI_POS_CURRENT_OUT;
    entry.SG_GUI_POS_FOLLOW_OUT = b.SG_GUI_POS_FOLLOW_OUT;
    // Labels starting with '*' get their value text posted again with each report, except for
    // shows-as kind 5.
    if (b.SG_GUI_SHOWS_AS != 5 && entry.SG_FINAL_LABEL[0] == '*')
        Send_Label_Value_for_this_sg(&sg, true);

    FFX_Trace* trace = nullptr;
    if (b.rec_changed)
    {
        trace = new FFX_Trace();
        for (int i = 0; i < 2; ++i)
        {
            trace->x[i] = trail.trail_x[i];
            trace->y[i] = trail.trail_y[i];
            trace->glow[i] = trail.trail_glow[i];
        }
        trace->next_slot = trail.trail_slot;
        trace->has_position = trail.trail_recording ? 1 : 0;
        trace->playing = position != nullptr && position->isPlaying ? 1 : 0;
    }

    // Reports the editor has not collected yet merge into one record.
    if (COMMAND_POST* pending = find_pending(kLiveKnobValueCommand, entry.ID_RK, entry.ID_LV, entry.ID_FX,
                                             entry.ID_SG))
    {
        // A new shape replaces the pending one, whose data is freed through the command's own
        // deleter; without a new shape the pending one stays.
        if (shape != nullptr)
        {
            COMMAND_POST_delete_Void_Pointer_From_Command(kLiveKnobValueCommand, pending->data);
            pending->data = shape;
        }
        pending->value_a = b.SG_GUI_POS_CURRENT_IN;
        pending->value_b = b.SG_GUI_POS_CURRENT_OUT;
        pending->value_c = shown;
        // The old trace is freed and the new one takes its place, together with the master index.
        if (trace != nullptr)
        {
            delete static_cast<FFX_Trace*>(pending->extra);
            pending->extra = trace;
            pending->int_a = m;
        }
        return;
    }
    ___POST(kLiveKnobValueCommand, false, entry.ID_RK, entry.ID_LV, entry.ID_FX, entry.ID_SG,
            b.SG_GUI_POS_CURRENT_IN, b.SG_GUI_POS_CURRENT_OUT, shown, m, b.SG_GRID_X, b.SG_GRID_Y, shape, nullptr);
    // The record just posted is read as the outbox's last one; it takes the shape count and
    // ownership of the trace.
    COMMAND_POST& record = *outbox->back();
    record.int_d = static_cast<int32_t>(sg.shapes.size());
    record.extra = trace;
}

void Engine_FX_Chain::Update_Knobs_in_SG_CHAIN(Position* position)
{
    for (SG* sg : structure)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        SG* follow = follow_source(b);
        // While the host forces this knob, its linked label is posted again on each pass, even if
        // nothing else changed.
        if (b.CONNECTED_TO_CHILD_FX_LABEL_SG != -1 && b.host_forced)
            post_linked_label(*sg);
        // A following knob is reported on every call, since the value it follows can move without
        // setting its flags.
        if (!b.value_changed && !b.rec_changed && follow == nullptr && !b.morph_rebuilt)
            continue;
        // Master knobs themselves and knobs without a master entry are not reported, yet their
        // flags are still cleared below, so those changes are dropped.
        const bool shown = !b.SG_IS_MASTER && b.SG_IS_CONNECTED_TO_MASTER
                           && master_index_of(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG) >= 0;
        if (shown)
            report_knob(*sg, follow, position);
        b.value_changed = false;
        b.morph_rebuilt = false;
        b.rec_changed = false;
    }
}

int Engine_FX_Chain::get_ONDRIX_Scale() const
{
    const int m = master_index_of(0, kScaleLevel, 0, 0);
    if (m < 0)
        return 0;
    // The knob's position maps to a step index 0..kAllSemitones.
    const int scale = UNIT_step_index(master[static_cast<size_t>(m)]->block->SG_GUI_POS_CURRENT_IN, kAllSemitones);
    // Step 0 means no scale, giving mask 0.
    if (scale < 1)
        return 0;
    // The last step allows every note: bits 0 through kOctave are set.
    if (scale == kAllSemitones)
        return (1 << (kOctave + 1)) - 1;
    int mask = kRootBits;
    // Step 1 keeps only the root bits; higher steps add bit p-1 for each mode entry p in
    // 1..kOctave, so an entry of 3 sets bit 2.
    if (scale >= 2)
        for (const int32_t p : scale_modes[scale])
            if (p >= 1 && p <= kOctave)
                mask |= 1 << (p - 1);
    return mask;
}
