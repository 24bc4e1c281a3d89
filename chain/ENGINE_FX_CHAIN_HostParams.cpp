#include "chain/ENGINE_FX_CHAIN.h"

#include "chain/PresetSnapshot.h"
#include "chain/UnitValue.h"
#include "chain/VORN_UNIT.h"
#include "chain/VORN_UNIT_FORMAT.h"
#include "engine/Engine_FX.h"
#include "engine/FFX_Element.h"
#include "shapes/SG.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kUnitCount = 60;
// A choice whose items count numbered buttons of the front panel.
constexpr int kCountedUnit = 51;
constexpr int kCounted = -1;

// What the host sees of a unit code: a float with its label (items 0) or a
// choice with that many items (kCounted: from the button grid).
struct HostKind
{
    int items;
    const char* label;
};
constexpr HostKind kPercent { 0, "%" };
constexpr HostKind kSemitones { 0, "semit." };
constexpr HostKind kDecibels { 0, "dB" };
constexpr HostKind choice(int items) { return { items, "" }; }
// Item counts of the parameters that have no items to choose from.
constexpr int kUnknownUnit = -1;
constexpr int kCountedWithoutItems = -2;

constexpr HostKind kHostKinds[kUnitCount] = {
    kPercent,     choice(25),   kPercent,   choice(128),  kPercent,     // 0..4
    choice(10),   choice(48),   kPercent,   kPercent,     kPercent,     // 5..9
    kPercent,     choice(2),    kPercent,   kSemitones,   kPercent,     // 10..14
    choice(39),   kPercent,     choice(17), kPercent,     kPercent,     // 15..19
    kPercent,     kPercent,     choice(2),  choice(10),   choice(3),    // 20..24
    choice(11),   kPercent,     kPercent,   kPercent,     kPercent,     // 25..29
    kPercent,     kPercent,     kPercent,   kPercent,     choice(128),  // 30..34
    kPercent,     kPercent,     kPercent,   kPercent,     kPercent,     // 35..39
    kPercent,     kPercent,     kPercent,   kPercent,     kPercent,     // 40..44
    kSemitones,   kSemitones,   kPercent,   choice(9),    kSemitones,   // 45..49
    choice(38),   choice(kCounted), choice(2), choice(7), choice(34),   // 50..54
    choice(2),    choice(30),   kPercent,   kDecibels,    kPercent,     // 55..59
};

// Knob kinds of the front panel: a bipolar knob spans -100..100 in the host.
constexpr int kBipolarKnob = 1;
constexpr float kFloatEnd = 100.0f;
constexpr float kFloatInterval = 0.01f;
// A button grid's size (unit code 51) is read from its style values 15..17,
// which are in tenths when style value 20 is raised.
constexpr int kGridStyleA = 15;
constexpr int kGridStyleB = 16;
constexpr int kGridStyleC = 17;
constexpr int kGridStyleTenths = 20;

juce::String host_name(const char* label)
{
    juce::String name = juce::String::fromUTF8(label);
    if (name.startsWithChar('+'))
        name = name.trimCharactersAtStart("+");
    else if (name.startsWithChar('*'))
        name = name.trimCharactersAtStart("*");
    name = name.upToFirstOccurrenceOf(":", false, false).replace(";", " ");
    while (name.contains("  "))
        name = name.replace("  ", " ");
    return name;
}

int counted_items(const SG_PARAM_BLOCK& b)
{
    if (b.SG_GUI_SHOWS_AS != 2 && b.SG_GUI_SHOWS_AS != 3)
        return 0;
    const float scale = b.FFX_PARAM[kGridStyleTenths] > 0.5f ? 10.0f : 1.0f;
    const int a = FFX_grid_steps(b.FFX_PARAM[kGridStyleA] * scale);
    const int rows = FFX_grid_steps(b.FFX_PARAM[kGridStyleB] * scale) + 1;
    const int columns = FFX_grid_steps(b.FFX_PARAM[kGridStyleC] * scale) + 1;
    return rows * columns + a;
}

juce::AudioParameterFloat* make_float(const juce::String& id, const juce::String& name, const SG_PARAM_BLOCK& b,
                                      const char* label)
{
    const float start = b.SG_GUI_SHOWS_AS == kBipolarKnob ? -kFloatEnd : 0.0f;
    const juce::NormalisableRange<float> range(start, kFloatEnd, kFloatInterval, 1.0f, false);
    const float fallback = start + (kFloatEnd - start) * unit_value(b.SG_GUI_POS_DEFAULT);
    return new juce::AudioParameterFloat(juce::ParameterID(id, 1), name, range, fallback,
                                         juce::AudioParameterFloatAttributes().withLabel(label));
}

// A choice without items is no choice a host can show (JUCE's range of it
// runs backwards, and a VST3 host would be told of -1 steps), so the host
// sees a float; the engine takes 0 from it whatever its value.
VORN_HOST_PARAM* without_items(VORN_HOST_PARAM* param, const juce::String& id, const juce::String& name,
                               const SG_PARAM_BLOCK& b, int item_count)
{
    param->float_param = make_float(id, name, b, "%");
    param->item_count = item_count;
    return param;
}

juce::AudioParameterChoice* make_choice(const juce::String& id, const juce::String& name,
                                        const juce::StringArray& items, const SG_PARAM_BLOCK& b)
{
    const int fallback = UNIT_step_index(b.SG_GUI_POS_DEFAULT, items.size() - 1);
    return new juce::AudioParameterChoice(juce::ParameterID(id, 1), name, items, fallback);
}

// The record's value as the engine takes it: 0..1, a choice's steps exact;
// 0 from a parameter without items.
float host_value(const VORN_HOST_PARAM& param)
{
    if (param.item_count < 0)
        return 0.0f;
    if (!param.is_choice)
        return unit_value(param.parameter()->getValue());
    const int last = param.item_count - 1;
    if (last < 0)
        return 0.0f;
    const float position = param.parameter()->getValue() * static_cast<float>(last);
    if (std::isnan(position))
        return 0.0f;
    const int index = static_cast<int>(std::nearbyint(std::clamp(position, 0.0f, static_cast<float>(last))));
    return Engine_FX_Chain::step_position(index, last);
}
}   // namespace

float Engine_FX_Chain::step_position(int k, int last)
{
    if (last <= 0 || k >= last)
        return 1.0f;
    if (k <= 0)
        return 0.0f;
    const float r = 1.0f / static_cast<float>(last);
    return static_cast<float>(k) * r;
}

VORN_HOST_PARAM* Engine_FX_Chain::HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(SG* sg, int masterIndex)
{
    if (sg == nullptr || sg->block->SG_VPG[VORN_VPG_VST] == -1)
        return nullptr;
    const SG_PARAM_BLOCK& b = *sg->block;
    auto* param = new VORN_HOST_PARAM();
    param->host_number = b.SG_VPG[VORN_VPG_VST];
    param->sg_index = masterIndex;
    const juce::String name = host_name(b.SG_FINAL_LABEL);
    SG_copy_text(param->name, name.toRawUTF8());
    const juce::String id(param->host_number);

    if (b.SG_UNIT < 0 || b.SG_UNIT >= kUnitCount)
        return without_items(param, id, name, b, kUnknownUnit);
    const HostKind kind = kHostKinds[b.SG_UNIT];
    if (kind.items == 0)
    {
        param->float_param = make_float(id, name, b, kind.label);
        param->follower = juce::String::fromUTF8(b.SG_FINAL_LABEL).containsIgnoreCase(":HASFOL:");
        return param;
    }
    const int items = kind.items == kCounted ? counted_items(b) : kind.items;
    if (items < 2)
        return without_items(param, id, name, b, kCountedWithoutItems);

    juce::StringArray texts;
    for (int k = 0; k < items; ++k)
    {
        juce::String text;
        if (b.SG_UNIT == kCountedUnit)
            text << (k + 1);
        else
            UNIT_get_LABEL(text, b.SG_UNIT, Engine_FX_Chain::step_position(k, items - 1));
        texts.add(text);
    }
    param->is_choice = true;
    param->item_count = items;
    param->choice = make_choice(id, name, texts, b);
    return param;
}

std::vector<VORN_HOST_PARAM*>* Engine_FX_Chain::HOST_PARAM_create_vector()
{
    if (host_params != nullptr)
        return host_params;
    host_params = new std::vector<VORN_HOST_PARAM*>();
    for (size_t i = 0; i < master.size(); ++i)
    {
        SG* entry = master[i];
        if (entry == nullptr || entry->block->SG_VPG[VORN_VPG_VST] == -1)
            continue;
        // The host number is the parameter's ID: a second entry with the
        // same number would give the host two parameters of one ID.
        const int number = entry->block->SG_VPG[VORN_VPG_VST];
        const bool taken = std::any_of(host_params->begin(), host_params->end(),
                                       [number](const VORN_HOST_PARAM* p) { return p->host_number == number; });
        if (taken)
            continue;
        if (VORN_HOST_PARAM* param = HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(entry, static_cast<int>(i)))
            host_params->push_back(param);
    }
    std::sort(host_params->begin(), host_params->end(),
              [](const VORN_HOST_PARAM* a, const VORN_HOST_PARAM* b) { return a->host_number < b->host_number; });
    return host_params;
}

void Engine_FX_Chain::pass_host_value(VORN_HOST_PARAM& param, float d, bool live)
{
    if (param.sg_index < 0 || param.sg_index >= static_cast<int>(master.size()))
        return;
    SG_PARAM_BLOCK& entry = *master[static_cast<size_t>(param.sg_index)]->block;
    entry.SG_GUI_POS_CURRENT_IN = d;
    if (entry.ID_LV < 0)
        return;
    if (SG* sg = find_structure_sg(entry.ID_RK, entry.ID_LV, entry.ID_FX, entry.ID_SG))
    {
        sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_IN] = d;
        sg->block->host_forced = param.force_update.load();
    }
    FX_SG_KNOB_SetValue(entry.ID_RK, entry.ID_LV, entry.ID_FX, entry.ID_SG, d, 0, false, live);
}

void Engine_FX_Chain::HOST_PARAM_update_from_host(bool resync)
{
    if (host_params == nullptr)
        return;
    for (VORN_HOST_PARAM* param : *host_params)
    {
        if (param == nullptr || param->parameter() == nullptr)
            continue;
        const float d = host_value(*param);
        const bool force = param->force_update.load();
        if (!differs(d, param->last_value.load()) && !force && !resync)
            continue;
        param->last_value.store(d);
        pass_host_value(*param, d, param->is_choice && force);
    }
}

// A host may save its state before the next block has passed its values on:
// they go into the snapshot where pass_host_value will put them, and the
// chain stays as it is.
void Engine_FX_Chain::copy_unpassed_host_values(PresetSnapshot& snapshot) const
{
    if (host_params == nullptr)
        return;
    for (const VORN_HOST_PARAM* param : *host_params)
    {
        if (param == nullptr || param->parameter() == nullptr || param->sg_index < 0
            || param->sg_index >= static_cast<int>(master.size()))
            continue;
        const float d = host_value(*param);
        if (!differs(d, param->last_value.load()) && !param->force_update.load())
            continue;
        const SG_PARAM_BLOCK& entry = *master[static_cast<size_t>(param->sg_index)]->block;
        if (entry.ID_LV < 0)
            continue;
        if (const SG* sg = find_structure_sg(entry.ID_RK, entry.ID_LV, entry.ID_FX, entry.ID_SG))
            snapshot.set_value(*sg, d);
    }
}

SG* Engine_FX_Chain::host_param_source(const VORN_HOST_PARAM& param) const
{
    if (param.sg_index < 0 || param.sg_index >= static_cast<int>(master.size()))
        return nullptr;
    const SG_PARAM_BLOCK& entry = *master[static_cast<size_t>(param.sg_index)]->block;
    if (entry.ID_LV >= 0)
        return find_structure_sg(entry.ID_RK, entry.ID_LV, entry.ID_FX, entry.ID_SG);
    return find_param_sg(entry.ID_FX, entry.ID_SG);
}

void Engine_FX_Chain::HOST_PARAM_update_all_values_after_preset_Load()
{
    Clear_Buffer_After_Load_Preset();
    if (host_params != nullptr)
    {
        for (VORN_HOST_PARAM* param : *host_params)
        {
            if (param == nullptr || param->parameter() == nullptr)
                continue;
            float d = 0.0f;
            if (const SG* source = host_param_source(*param))
            {
                d = unit_value(source->block->SG_GUI_POS_CURRENT_IN);
                master[static_cast<size_t>(param->sg_index)]->block->SG_GUI_POS_CURRENT_IN = d;
            }
            param->parameter()->setValueNotifyingHost(d);
            // The chain holds the loaded value now; a stale record would keep
            // the host from passing that parameter's next move on.
            param->last_value.store(host_value(*param));
        }
    }
    // The next knob report sends every value, text and shape again.
    for (SG* sg : structure)
    {
        sg->block->value_changed = true;
        sg->block->morph_rebuilt = true;
    }
}

float Engine_FX_Chain::get_HOST_PARAM_shape_morph()
{
    constexpr float kMiddle = 0.5f;
    if (host_params == nullptr || host_params->empty())
        return kMiddle;
    VORN_HOST_PARAM* first = host_params->front();
    // A parameter without items counts as the choice it stands for.
    if (first == nullptr || first->is_choice || first->item_count < 0 || first->float_param == nullptr)
        return kMiddle;
    const float d = host_value(*first);
    first->last_value.store(d);
    pass_host_value(*first, d, false);
    return d;
}
