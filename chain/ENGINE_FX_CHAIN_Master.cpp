/*
 * Rebuilds everything derived from the structure and sends the result to the editor display.
 * Rebuild_FX_and_send_to_GUI repairs the structure and closes empty levels. It then rebuilds the
 * master list of display copies and the processing graph, and posts panel settings and the preset
 * owner name. The master list is built slot by slot: decor copies go into their fixed slots, and
 * each structure shape generator connected to the master goes into the slot of its display kind,
 * in structure order within a slot. OPENGL_Send_FFX_Data rebuilds that list again, turns each
 * entry into an FFX_Element record and posts all of them in one command, followed by value texts
 * for "*" labels.
 */
#include "chain/ENGINE_FX_CHAIN.h"

#include "chain/VORN_UNIT.h"
#include "engine/Engine_FX.h"
#include "engine/FFX_Element.h"
#include "shapes/SG.h"
#include "shapes/SG_Processor.h"

#include <cstring>

namespace
{
// Drawing order of the front panel: the display slot of each
// "SG_GUI_SHOWS_AS" value 0..8; slot 0 holds nothing.
constexpr int kSlotOfShowsAs[] = { 15, 16, 21, 21, 7, 7, 17, 1, 27 };
constexpr int kBackSlot = 1;
constexpr int kPlaqueSlot = 2;
constexpr int kPlaque2Slot = 3;
constexpr int kFrontSlot = 27;

// Elements without a front-panel rectangle of their own go on a 10 x 2 grid.
constexpr int kGridColumns = 10;
constexpr int kGridCells = 20;
constexpr float kGridWidth = 0.1f;
constexpr float kGridHeight = 0.5f;

// Show modes in which the front panel is drawn from display records.
bool shows_panel(int mode) { return mode == 1 || mode == 2; }

int display_slot(int shows_as)
{
    // Out-of-range kinds map to slot 0, which the master rebuild skips, so such shape generators
    // never get a master copy.
    if (shows_as < 0 || shows_as >= static_cast<int>(std::size(kSlotOfShowsAs)))
        return 0;
    return kSlotOfShowsAs[shows_as];
}

int element_kind(int shows_as, int mode)
{
    // Kinds 7..10 give the decor element kinds; kind 5 depends on the mode: 0 gives a shape, 1 a
    // morph shape, anything else no shape.
    switch (shows_as)
    {
    case 0:
    case 1:
    case 6:
        return FFX_KIND_KNOB;
    case 2:
    case 3:
        return FFX_KIND_BUTTONS;
    case 4:
        return FFX_KIND_SHAPE;
    case 5:
        return mode == 0 ? FFX_KIND_SHAPE : mode == 1 ? FFX_KIND_MORPH_SHAPE : FFX_KIND_SHAPE_NONE;
    case 7:
        return FFX_KIND_BACK;
    case 8:
        return FFX_KIND_FRONT;
    case 9:
        return FFX_KIND_PLAQUE;
    case 10:
        return FFX_KIND_PLAQUE2;
    default:
        return FFX_KIND_NONE;
    }
}

// The shape a shape display draws: the follow curve of a static curve, the
// morph mix of a running modulator.
VORN_SHAPE_Store* shape_to_draw(SG& sg)
{
    const int shows_as = sg.block->SG_GUI_SHOWS_AS;
    if (shows_as != 4 && shows_as != 5)
        return nullptr;
    if (sg.block->SG_MODE == 0)
        return SG::get_Current_Follow_Curve(&sg.shapes).release();
    if (sg.block->SG_MODE == 1)
    {
        sg.Update_Morph();
        return sg.get_Current_Morph_Mix().release();
    }
    return nullptr;
}
}   // namespace

void Engine_FX_Chain::Rebuild_FX_and_send_to_GUI(bool)
{
    Check_and_Correct_Missing_Connection_In_SG_PARENT();
    close_empty_levels();
    MASTER_SG_CHAIN_Rebuild();
    rebuild_graph();
    resync_request = true;
    resend_MASTER_ZOLT_LOCK_WH_INFO();
    post_structure_rebuilt();
}

bool Engine_FX_Chain::level_is_empty(int lv) const
{
    for (const SG* sg : structure)
        if (sg->block->ID_LV == lv)
            return false;
    return true;
}

void Engine_FX_Chain::close_empty_levels()
{
    if (structure.empty())
        return;
    bool closed = false;
    // Levels are checked from the highest down, so closing one only shifts levels already checked;
    // e.g. with levels {0, 3}, level 2 is closed giving {0, 2}, then level 1 giving {0, 1}. The
    // highest level itself is never empty.
    for (int lv = highest_structure_level(); lv >= 0; --lv)
    {
        if (!level_is_empty(lv))
            continue;
        Down_SG_CHAIN_One_Level_Above_Level(lv + 1);
        closed = true;
    }
    // Closing levels changed level numbers, so the structure is repaired again to re-sort it and
    // rebuild child records.
    if (closed)
        Check_and_Correct_Missing_Connection_In_SG_PARENT();
}

void Engine_FX_Chain::rebuild_graph()
{
    // Old processors are deleted before a new list is collected; each node is then built against
    // the current structure, editing state and level colours.
    SG_Process_Delete();
    node_list = new std::vector<SG_Processor*>();
    SG_Process_Collect_FX_SG_Proc(node_list);
    SG_clean_delete_SG_Proc_CHAIN_list();
    for (SG_Processor* node : *node_list)
        node->SG_Process_node_construct(&structure, edited_rk, edited_lv, edited_sg, editor_knobs, chain_nodes,
                                        level_colour);
}

SG* Engine_FX_Chain::decor_copy(const SG* decor) const
{
    auto* copy = new SG();
    *copy->block = *decor->block;
    return copy;
}

SG* Engine_FX_Chain::master_copy(const SG* source, int position) const
{
    // A master copy is marked as master and not connected, and takes the master rectangle as its
    // position.
    auto* copy = new SG(source);
    SG_PARAM_BLOCK& b = *copy->block;
    b.SG_IS_MASTER = true;
    b.SG_IS_CONNECTED_TO_MASTER = false;
    b.SG_GUI_X = b.SG_MASTER_GUI_X;
    b.SG_GUI_Y = b.SG_MASTER_GUI_Y;
    b.SG_GUI_W = b.SG_MASTER_GUI_W;
    b.SG_GUI_H = b.SG_MASTER_GUI_H;
    // A negative master X means no rectangle of its own: the structure index picks a grid cell,
    // e.g. index 13 gives cell 13, column 3, row 1, so x 0.3 and y 0.5; index 23 wraps to cell 3.
    if (b.SG_GUI_X < 0.0f)
    {
        const int cell = position % kGridCells;
        b.SG_GUI_X = static_cast<float>(cell % kGridColumns) * kGridWidth;
        b.SG_GUI_Y = static_cast<float>(cell / kGridColumns) * kGridHeight;
        b.SG_GUI_W = kGridWidth;
        b.SG_GUI_H = kGridHeight;
    }
    return copy;
}

void Engine_FX_Chain::MASTER_SG_CHAIN_Rebuild()
{
    // Old copies are deleted first, so the list mirrors the structure and decor as they are now.
    delete_master();
    for (int slot = 0; slot < kDisplaySlots; ++slot)
    {
        const SG* decor = slot == kBackSlot      ? sg_back
                          : slot == kPlaqueSlot  ? sg_plaque
                          : slot == kPlaque2Slot ? sg_plaque2
                          : slot == kFrontSlot   ? sg_front
                                                 : nullptr;
        if (decor != nullptr)
        {
            master.push_back(decor_copy(decor));
            continue;
        }
        // Slot 0 and the decor slots never take structure copies, even when that decor generator
        // is null, so shape generators whose kind maps there get no master entry.
        if (slot == 0 || slot == kBackSlot || slot == kPlaqueSlot || slot == kPlaque2Slot || slot == kFrontSlot)
            continue;
        for (size_t j = 0; j < structure.size(); ++j)
        {
            const SG_PARAM_BLOCK& b = *structure[j]->block;
            if (b.SG_IS_CONNECTED_TO_MASTER && display_slot(b.SG_GUI_SHOWS_AS) == slot)
                master.push_back(master_copy(structure[j], static_cast<int>(j)));
        }
    }
    // Host parameter records are created on the first rebuild that lacks them, then pointed at
    // their new master entries.
    if (host_params == nullptr)
        HOST_PARAM_create_vector();
    if (host_params != nullptr)
        assign_host_param_indexes();
}

int Engine_FX_Chain::master_index_of_host_number(int number) const
{
    for (size_t j = 0; j < master.size(); ++j)
    {
        const SG_PARAM_BLOCK& b = *master[j]->block;
        if (!b.is_special && b.SG_VPG[VORN_VPG_VST] == number)
            return static_cast<int>(j);
    }
    return -1;
}

// The parameter set the host sees never changes, but structure edits move
// the master entries: every record finds its entry again by its host number.
void Engine_FX_Chain::assign_host_param_indexes()
{
    // First pass: every record finds the master index of its host number, or -1. Second pass: each
    // master entry with a host number takes the index of the first record pointing at it.
    for (VORN_HOST_PARAM* param : *host_params)
        if (param != nullptr)
            param->sg_index = master_index_of_host_number(param->host_number);

    for (size_t j = 0; j < master.size(); ++j)
    {
        SG_PARAM_BLOCK& b = *master[j]->block;
        if (b.SG_VPG[VORN_VPG_VST] == -1)
            continue;
        for (size_t k = 0; k < host_params->size(); ++k)
        {
            const VORN_HOST_PARAM* param = (*host_params)[k];
            if (param != nullptr && param->sg_index == static_cast<int>(j))
            {
                b.host_param_index = static_cast<int>(k);
                break;
            }
        }
    }
}

void Engine_FX_Chain::post_panel_settings()
{
    // Show modes other than 1 and 2 are posted as 0.
    ___POST(kPanelSettingsCommand, false, 0, 0, 0, 0, window_proportion, 0.0f, 0.0f,
            shows_panel(show_mode) ? show_mode : 0, lock_wh ? 1 : 0, 0, nullptr, nullptr);
}

void Engine_FX_Chain::post_structure_rebuilt()
{
    ___POST(kOwnerNameCommand, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, nullptr,
            COMMAND_POST_make_text(preset_owner, kSGTextSize));
}

void Engine_FX_Chain::resend_MASTER_ZOLT_LOCK_WH_INFO()
{
    post_panel_settings();
    // Display records are sent only in the show modes that draw the panel from them.
    if (shows_panel(show_mode))
        OPENGL_Send_FFX_Data();
}

FFX_Element* Engine_FX_Chain::make_element(SG* entry) const
{
    const SG_PARAM_BLOCK& b = *entry->block;
    auto* e = new FFX_Element();
    e->level = b.ID_LV;
    e->number = b.ID_SG;
    e->host_param_index = b.host_param_index;
    e->kind = element_kind(b.SG_GUI_SHOWS_AS, b.SG_MODE);
    e->x = b.SG_GUI_X;
    e->y = b.SG_GUI_Y;
    e->w = b.SG_GUI_W;
    e->h = b.SG_GUI_H;
    e->grid_x = b.SG_GRID_X;
    e->grid_y = b.SG_GRID_Y;
    e->shape_count = static_cast<int32_t>(entry->shapes.size());
    e->label_x = b.SG_MASTER_FINAL_LABEL_X;
    e->label_y = b.SG_MASTER_FINAL_LABEL_Y;
    e->label_size = b.SG_MASTER_FINAL_LABEL_HSIZE;
    e->label_font = b.SG_MASTER_FINAL_LABEL_FONT;
    e->unit_x = b.SG_MASTER_FINAL_UNIT_X;
    e->unit_y = b.SG_MASTER_FINAL_UNIT_Y;
    e->unit_size = b.SG_MASTER_FINAL_UNIT_HSIZE;
    e->unit_font = b.SG_MASTER_FINAL_UNIT_FONT;
    e->proportion = window_proportion;
    // Colours are split into components, while style parameters and the label are copied as raw
    // bytes; the label's last byte is forced to a terminator so a full-length name stays
    // terminated.
    for (int i = 0; i < kSGColourCount; ++i)
        FFX_colour_components(b.SG_COLOR_[i], e->colours[i]);
    std::memcpy(e->style, b.FFX_PARAM, sizeof(e->style));
    for (int i = 0; i < kSGDisplayGroupCount; ++i)
        e->groups[i] = b.FFX_GROUP[i] ? 1 : 0;
    e->value_in = b.SG_GUI_POS_CURRENT_IN;
    e->value_out = b.SG_GUI_POS_CURRENT_OUT;
    e->value_follow = b.SG_GUI_POS_FOLLOW_OUT;
    e->value_default = b.SG_GUI_POS_DEFAULT;
    e->unit = b.SG_UNIT;
    e->lock_group = b.SG_VPG[VORN_VPG_LOCK];
    std::memcpy(e->label, b.SG_FINAL_LABEL, kSGTextSize);
    e->label[kSGTextSize - 1] = '\0';
    const SG_REC_STATE& trail = b.rec_state;
    for (int i = 0; i < 2; ++i)
    {
        e->trace.x[i] = trail.trail_x[i];
        e->trace.y[i] = trail.trail_y[i];
        e->trace.glow[i] = trail.trail_glow[i];
    }
    e->trace.next_slot = trail.trail_slot;
    e->trace.has_position = trail.trail_recording ? 1 : 0;
    e->shape = shape_to_draw(*entry);
    return e;
}

SG* Engine_FX_Chain::master_source(const SG* entry) const
{
    const SG_PARAM_BLOCK& b = *entry->block;
    // Master copies keep their source's identity: a level of 0 or more means a structure shape
    // generator, a negative level an effect parameter.
    if (b.ID_LV >= 0)
        return find_structure_sg(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG);
    return find_param_sg(b.ID_FX, b.ID_SG);
}

void Engine_FX_Chain::OPENGL_Send_FFX_Data()
{
    // The master list is rebuilt first so the records match the current structure; nothing is
    // posted when it is empty.
    MASTER_SG_CHAIN_Rebuild();
    if (!master.empty())
    {
        auto* elements = new std::vector<FFX_Element*>();
        elements->reserve(master.size());
        for (SG* entry : master)
            elements->push_back(make_element(entry));
        ___POST(kDisplayRecordsCommand, false, 0, 0, 0, 0, window_proportion, 0.0f, 0.0f, opengl_edited, 0, 0,
                elements, nullptr);
    }
    // Value texts of the "*" labels, once the panel has more than its decor.
    constexpr size_t kDecorEntries = 3;
    // Label texts are sent only in show mode 2, with at least three master entries and a non-empty
    // structure; each label is read from the live source, not the copy.
    if (show_mode != 2 || master.size() < kDecorEntries || structure.empty())
        return;
    for (const SG* entry : master)
    {
        SG* source = master_source(entry);
        if (source != nullptr && source->block->SG_FINAL_LABEL[0] == '*')
            Send_Label_Value_for_this_sg(source, false);
    }
}
