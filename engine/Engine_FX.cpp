#include "engine/Engine_FX.h"

#include "engine/Cycler_FX_BitRed.h"
#include "engine/Cycler_FX_Filter.h"
#include "engine/Cycler_FX_OldFilter.h"
#include "engine/Cycler_FX_Vask.h"
#include "engine/Cycler_FX_Volume.h"
#include "engine/FX_Catalogue.h"
#include "engine/NV_Adapter.h"
#include "engine/NV_Kinds.h"
#include "shapes/SG.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_XmlValues.h"

#include "fstb/txt/utf8/fnc.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

enum OwnType
{
    kFilterType = 1,
    kVolumeType = 6,
    kBitRedType = 8,
    kOldFilterType = 9,
    kVaskType = 11
};

// Rates this low are not real audio rates; the effects run at the default instead.
constexpr double kLowestRate = 2000.0;
constexpr double kDefaultRate = 44100.0;
// Longest value text and unit text asked of a plug-in's descriptor.
constexpr int kMaxDescText = 512;

bool all_finite(const float* samples, int count)
{
    return std::all_of(samples, samples + count, [](float x) { return std::isfinite(x); });
}

}   // namespace

Engine_FX::Engine_FX(juce::XmlElement* element, double rate, bool short_keys, fast_Bezier* bezier,
                     const NV_KindConfig* library)
{
    read_identity(element, short_keys);
    param_count = FX_Catalogue::get_param_count(type);
    on_index = FX_Catalogue::get_on_index(type);
    dry_wet_index = FX_Catalogue::get_dry_wet_index(type);
    if (NV_Kinds::is_library_type(type))
        library_config = library != nullptr ? library : NV_Kinds::find(type);

    const auto count = static_cast<size_t>(param_count);
    nodes.assign(count, nullptr);
    params.resize(count);
    sgs.reserve(count);
    for (int i = 0; i < param_count; ++i)
    {
        auto sg = std::make_unique<SG>();
        SG_Init_param(sg.get(), i);
        sgs.push_back(std::move(sg));
    }

    Init_FX_Base(rate, bezier);
    if (element != nullptr)
        load_param_children(*element, short_keys);
}

Engine_FX::~Engine_FX() = default;

void Engine_FX::read_identity(const juce::XmlElement* element, bool short_keys)
{
    if (element == nullptr)
        return;
    const auto read = [&](const char* long_key, const char* short_key) {
        return SG_XmlValues::read_int(*element, short_keys ? short_key : long_key, 0);
    };
    rack_id = read("ID_RK", "A");
    level_id = read("ID_LV", "B");
    slot_index = read("ID_FX", "C");
    type = read("ID_SG", "D");
}

void Engine_FX::load_param_children(const juce::XmlElement& element, bool short_keys)
{
    for (int i = 0; i < param_count; ++i)
    {
        const juce::String tag = "SG" + juce::String(i);
        for (const auto* child : element.getChildIterator())
        {
            if (!child->getTagName().equalsIgnoreCase(tag))
                continue;
            SG& sg = *sgs[static_cast<size_t>(i)];
            sg.load_XML_this(child, short_keys);
            sg.block->SG_PENCIL_MODE = 0;
            break;
        }
    }
}

double Engine_FX::effective_rate(double rate)
{
    return rate < kLowestRate ? kDefaultRate : rate;
}

bool Engine_FX::has_kind_state() const
{
    return filter != nullptr || old_filter != nullptr || volume != nullptr || bit_red != nullptr ||
           vask != nullptr || adapter != nullptr;
}

void Engine_FX::reset_kind_state()
{
    filter.reset();
    old_filter.reset();
    volume.reset();
    bit_red.reset();
    vask.reset();
    adapter.reset();
}

void Engine_FX::Init_FX_Base(double rate, fast_Bezier*)
{
    reset_kind_state();
    const double running_rate = effective_rate(rate);
    switch (type)
    {
    case kFilterType:
        filter = std::make_unique<Cycler_FX_Filter>(running_rate);
        break;
    case kVolumeType:
        volume = std::make_unique<Cycler_FX_Volume>();
        break;
    case kBitRedType:
        bit_red = std::make_unique<Cycler_FX_BitRed>(running_rate);
        break;
    case kOldFilterType:
        old_filter = std::make_unique<Cycler_FX_OldFilter>();
        break;
    case kVaskType:
        vask = std::make_unique<Cycler_FX_Vask>(running_rate);
        break;
    default:
        if (library_config != nullptr)
            adapter = std::make_unique<NV_Adapter>(*library_config, running_rate);
        // Every other kind gets no state: its effect is not built yet, so
        // its slot passes the audio through.
        break;
    }
    set_Samplerate(kDefaultRate);
    set_Samplerate(rate);
}

void Engine_FX::set_Samplerate(double rate)
{
    sample_rate = effective_rate(rate);
    if (filter != nullptr)
        filter->set_Samplerate(sample_rate);
    if (bit_red != nullptr)
        bit_red->set_Samplerate(sample_rate);
    if (vask != nullptr)
        vask->set_Samplerate(sample_rate);
    if (adapter != nullptr)
        adapter->set_Samplerate(sample_rate);
}

void Engine_FX::prepareToPlay(double rate, int new_block_size, fast_Bezier* bezier)
{
    if (rate != sample_rate)
    {
        sample_rate = rate;
        if (has_kind_state())
            set_Samplerate(rate);
        else
            Init_FX_Base(rate, bezier);
    }
    block_size = new_block_size;
    // The shape generators take the host's rate as it is.
    for (const auto& sg : sgs)
    {
        SG_PARAM_BLOCK& b = *sg->block;
        if (b.sample_rate != rate)
            b.sample_rate = rate;
        if (b.block_size != new_block_size)
            b.block_size = new_block_size;
    }
}

void Engine_FX::SG_Process_Construct_LEVEL_FX(std::vector<SG_Processor*>* node_list, fast_Bezier* bezier)
{
    if (node_list == nullptr)
        return;
    for (size_t i = 0; i < sgs.size(); ++i)
    {
        SG* sg = sgs[i].get();
        const SG_PARAM_BLOCK& b = *sg->block;
        auto node = std::make_unique<SG_Processor>(sg, bezier);
        // The node takes the record's positions itself; its output starts at the knob.
        node->output[0] = b.SG_GUI_POS_CURRENT_IN;
        node_list->push_back(node.get());
        nodes[i] = node.release();
    }
    nodes_built = true;
}

void Engine_FX::process_Stereo(float* left, float* right, float* chain_in_left, float* chain_in_right, int* trig,
                               int count)
{
    if (sample_rate < 0.0 || block_size < 0 || !has_kind_state() || !nodes_built)
        return;
    if (count < 1 || count > kFXSubBlock)
        return;

    for (size_t i = 0; i < params.size(); ++i)
        params[i] = {nodes[i]->output, nodes[i]->output_per_sample == 1};
    const bool on = params[static_cast<size_t>(on_index)].block() > 0.5f;
    std::copy_n(left, count, input_left);
    std::copy_n(right, count, input_right);

    if (filter != nullptr)
        filter->process(left, right, params.data(), on, count);
    else if (old_filter != nullptr)
        old_filter->process(params.data(), on, count);
    else if (volume != nullptr)
        volume->process(left, right, chain_in_left, chain_in_right, params.data(), on, count);
    else if (bit_red != nullptr)
        bit_red->process(left, right, params.data(), on, count);
    else if (vask != nullptr)
        vask->process(left, right, params.data(), trig, on, count);
    else if (adapter != nullptr)
        adapter->filter(left, right, params.data(), params[static_cast<size_t>(dry_wet_index)], on, count);

    if (all_finite(left, count) && all_finite(right, count))
        return;
    std::copy_n(input_left, count, left);
    std::copy_n(input_right, count, right);
    clear_after_fault();
}

// A value that blew up inside a kind would stay in its filters and lines and
// silence the slot for good; the kinds' own resets start them from silence.
void Engine_FX::clear_after_fault()
{
    if (filter != nullptr)
        filter->clear();
    if (vask != nullptr)
        vask->set_Samplerate(sample_rate);
    if (adapter != nullptr)
        adapter->set_Samplerate(sample_rate);
}

void Engine_FX::Clear_Buffers()
{
    // None of the kinds built so far keeps audio history to clear.
}

SG* Engine_FX::get_FX_SG(int index) const
{
    if (sgs.empty())
        return nullptr;
    const int last = static_cast<int>(sgs.size()) - 1;
    return sgs[static_cast<size_t>(std::clamp(index, 0, last))].get();
}

void Engine_FX::SG_Init_param(SG* sg, int index)
{
    FX_Catalogue::init_param(sg, type, index, rack_id, level_id, slot_index);
}

bool Engine_FX::get_NV_String_from_Norm(int index, float value, char* text, size_t text_size) const
{
    if (adapter == nullptr || !library_config->has_plugin_text(index) || text == nullptr || text_size == 0)
        return false;
    const auto desc = library_config->make_desc();
    if (desc == nullptr || index >= desc->get_nbr_param(mfx::piapi::ParamCateg_GLOBAL))
        return false;

    const mfx::piapi::ParamDescInterface& param = desc->get_param_info(mfx::piapi::ParamCateg_GLOBAL, index);
    const std::string shown =
        param.conv_nat_to_str(param.conv_nrm_to_nat(value), kMaxDescText) + param.get_unit(kMaxDescText);
    fstb::txt::utf8::strncpy_0(text, shown.c_str(), text_size);
    return true;
}
