/*
 * Answers questions about effect kinds from the static table kinds, which is indexed directly by
 * type id. Every public lookup goes through get_kind and find_param, which return null outside
 * range, so callers get 0, null, -1 or false instead of reading past the table. The On and Dry/Wet
 * indices are not stored but found by exact name at each call. init_param draws on all of these to
 * fill one shape generator's parameter block.
 */
#include "engine/FX_Catalogue.h"

#include "shapes/SG.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <string>

// Selectors 1 to 12 give 1 << (s + 1), so 1 gives 4 and 12 gives 8192; 13 gives bit 1 and 0 gives
// no bit.
const int32_t VORN_TRIG_RESULT[14] = { 0, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 1 };

namespace
{
// The knobs share the panel between its left edge and 0.78 of its width.
constexpr float kPanelLeft = 0.1166f;
// Column centres are kPanelLeft + column * 0.78 / columns: column 0 (each On) lands at 0.1166 and
// column == columns (each Dry/Wet) at 0.8966.
constexpr float kPanelSpan = 0.78f;

// One row: tall knobs, centred vertically.
constexpr float kSingleRowY = 0.075f;
constexpr float kSingleRowH = 0.85f;

// Two rows: half-height knobs of a fixed width.
constexpr float kTwoRowW = 0.0458716f;
constexpr float kTwoRowH = 0.5f;

constexpr const char* kOnName = "On";
constexpr const char* kDryWetName = "Dry/Wet";

float row_y(FX_Catalogue::Row row)
{
    switch (row)
    {
    case FX_Catalogue::Row::upper:
        return 0.0f;
    case FX_Catalogue::Row::lower:
        return 0.5f;
    case FX_Catalogue::Row::centred:
        return 0.25f;
    case FX_Catalogue::Row::single:
        break;
    }
    return kSingleRowY;
}
}   // namespace

// Appends without clearing text; an id outside 0..87 leaves it unchanged.
void _GET_FX_NAME(juce::String& text, int type)
{
    if (const FX_Catalogue::Kind* kind = FX_Catalogue::get_kind(type))
        text += juce::String::fromUTF8(kind->display_name);
}

const FX_Catalogue::Kind* FX_Catalogue::get_kind(int type)
{
    if (type < 0 || type >= kTypeCount)
        return nullptr;
    return &kinds[type];
}

const FX_Catalogue::Param* FX_Catalogue::find_param(int type, int index)
{
    const Kind* kind = get_kind(type);
    if (kind == nullptr || index < 0 || index >= kind->param_count)
        return nullptr;
    return &kind->params[index];
}

int FX_Catalogue::find_param_named(int type, const char* name)
{
    // Empty kinds skip the search, so their "NA" row never counts; if a name repeats, the lowest
    // index wins.
    if (is_empty_type(type))
        return -1;
    for (int i = 0; i < get_param_count(type); ++i)
        if (std::strcmp(find_param(type, i)->name, name) == 0)
            return i;
    return -1;
}

int FX_Catalogue::get_param_count(int type)
{
    const Kind* kind = get_kind(type);
    return kind != nullptr ? kind->param_count : 0;
}

int FX_Catalogue::get_on_index(int type)
{
    return find_param_named(type, kOnName);
}

int FX_Catalogue::get_dry_wet_index(int type)
{
    return find_param_named(type, kDryWetName);
}

const char* FX_Catalogue::get_param_name(int type, int index)
{
    const Param* param = find_param(type, index);
    return param != nullptr ? param->name : nullptr;
}

float FX_Catalogue::get_param_default(int type, int index)
{
    const Param* param = find_param(type, index);
    return param != nullptr ? param->default_value : 0.0f;
}

int FX_Catalogue::get_param_unit(int type, int index)
{
    const Param* param = find_param(type, index);
    return param != nullptr && param->unit != kKept ? param->unit : 0;
}

bool FX_Catalogue::get_knob_rect(int type, int index, float& x, float& y, float& w, float& h)
{
    const Param* param = find_param(type, index);
    if (param == nullptr)
        return false;
    // find_param succeeded, so type is in range. Delay (10 columns), Time in column 2: column_w
    // 0.078, centre 0.2726, x 0.2336, w 0.078, y 0.075, h 0.85.
    const float column_w = kPanelSpan / (float) kinds[type].columns;
    const float column_x = kPanelLeft + (float) param->column * column_w;
    if (param->row == Row::single)
    {
        w = column_w;
        h = kSingleRowH;
    }
    else
    {
        // Two-row knobs keep this width whatever the column count; Dist 3 HPF Pre (16 columns,
        // column 2, upper) gets centre 0.2141, x ≈ 0.1912, y 0.
        w = kTwoRowW;
        h = kTwoRowH;
    }
    x = column_x - w * 0.5f;
    y = row_y(param->row);
    return true;
}

void FX_Catalogue::init_param(SG* sg, int type, int index, int rack_id, int level_id, int slot_index)
{
    const Param* param = find_param(type, index);
    if (param == nullptr || sg == nullptr || sg->block == nullptr)
        return;
    SG_PARAM_BLOCK& block = *sg->block;

    // For example "Time:Delay".
    const std::string label = std::string(param->name) + ":" + kinds[type].display_name;
    SG_copy_text(block.SG_NAME, label.c_str());

    block.ID_RK = rack_id;
    block.ID_LV = level_id;
    block.ID_FX = slot_index;
    block.ID_SG = index;

    // The free ids leave mode, display mode and unit as the shape generator has them.
    if (!is_empty_type(type))
        block.SG_MODE = 0;
    if (param->shows_as != kKept)
        block.SG_GUI_SHOWS_AS = param->shows_as;
    if (param->unit != kKept)
        block.SG_UNIT = param->unit;
    // These flags are only ever set here, never cleared.
    if (index == get_dry_wet_index(type))
        block.is_dry_wet = true;
    if (index == get_on_index(type))
        block.is_on_switch = true;
    // Mirrors the final display mode, whether written above or kept.
    block.SG_GUI_SHOWS_IS = block.SG_GUI_SHOWS_AS;
    block.SG_GUI_SHOWS_AS_FORCED = -1;

    // In, out, follow and default all start at the catalogue default, with no change pending.
    block.SG_GUI_POS_CURRENT_IN = param->default_value;
    block.SG_GUI_POS_CURRENT_OUT = param->default_value;
    block.SG_GUI_POS_FOLLOW_OUT = param->default_value;
    block.SG_GUI_POS_DEFAULT = param->default_value;
    block.value_changed = false;

    get_knob_rect(type, index, block.SG_GUI_X, block.SG_GUI_Y, block.SG_GUI_W, block.SG_GUI_H);
}
