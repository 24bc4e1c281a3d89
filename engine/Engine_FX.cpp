/*
 * Wraps one effect slot: the constructor reads the slot's identity from XML, makes one SG per
 * parameter of its type, creates the kind at a usable rate and loads saved SG children.
 * process_Stereo does nothing until SG_Process_Construct_LEVEL_FX has built the nodes, since each
 * sub-block reads every node's output into params before calling the kind. When the kind returns a
 * non-finite sample, process_Stereo puts the input back and restarts the kind. prepareToPlay
 * passes rate and block size to the kind and to every SG.
 */
#include "engine/Engine_FX.h"

#include "engine/FX_Catalogue.h"
#include "engine/FX_Kind.h"
#include "engine/FX_Kinds.h"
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

// Rates this low are not real audio rates; the effects run at the default instead.
constexpr double kLowestRate = 2000.0;
constexpr double kDefaultRate = 44100.0;
// No host offers more; the delay lines of a higher rate would not fit in memory.
constexpr double kHighestRate = 768000.0;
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
    // Library types take the given config, or their own table row when none is given.
    if (NV_Kinds::is_library_type(type))
        library_config = library != nullptr ? library : NV_Kinds::row(type);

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
    // Without XML the SGs keep the values SG_Init_param gave them.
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
        // The first child tagged SG<i>, in any letter case, loads parameter i; the pencil mode is
        // then reset.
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
    // NaN, infinities and rates under 2000 run at 44100; 1000 becomes 44100, and 1000000 is held
    // to 768000.
    if (!std::isfinite(rate) || rate < kLowestRate)
        return kDefaultRate;
    return std::min(rate, kHighestRate);
}

void Engine_FX::Init_FX_Base(double rate, fast_Bezier* bezier)
{
    kind = FX_Kinds::make(type, effective_rate(rate), library_config, bezier);
    set_Samplerate(kDefaultRate);
    set_Samplerate(rate);
}

void Engine_FX::set_Samplerate(double rate)
{
    sample_rate = effective_rate(rate);
    if (kind != nullptr)
        kind->set_Samplerate(sample_rate);
}

void Engine_FX::prepareToPlay(double rate, int new_block_size, fast_Bezier* bezier)
{
    // sample_rate holds the effective rate, so an out-of-range host rate differs from it on every
    // call and is applied again each time.
    if (rate != sample_rate)
    {
        sample_rate = rate;
        if (kind != nullptr)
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
        // After release neither unique_ptr owns the node; node_list and nodes both hold the raw
        // pointer.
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
    // Without a rate, block size, kind or nodes the buffers pass through unchanged.
    if (sample_rate < 0.0 || block_size < 0 || kind == nullptr || !nodes_built)
        return;
    if (count < 1 || count > kFXSubBlock)
        return;

    // params is rebuilt each sub-block from the nodes' current outputs, with the per-sample flag
    // taken from each node.
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = {nodes[i]->output, nodes[i]->output_per_sample == 1};
    const bool on = params[static_cast<size_t>(on_index)].block() > 0.5f;
    // The input is kept so it can be restored if the kind's output turns out non-finite.
    std::copy_n(left, count, input_left);
    std::copy_n(right, count, input_right);
    kind->process({left, right, chain_in_left, chain_in_right, trig, params.data(), on, count});

    // A value that blew up inside the kind would stay in its filters and
    // lines and silence the slot for good.
    if (all_finite(left, count) && all_finite(right, count))
        return;
    // The slot passes its input through for this sub-block, and restart gives the kind fresh state
    // for the next.
    std::copy_n(input_left, count, left);
    std::copy_n(input_right, count, right);
    kind->restart(sample_rate);
}

void Engine_FX::Clear_Buffers()
{
    if (kind != nullptr)
        kind->Clear_Buffers();
}

SG* Engine_FX::get_FX_SG(int index) const
{
    if (sgs.empty())
        return nullptr;
    const int last = static_cast<int>(sgs.size()) - 1;
    // Out-of-range indices clamp to the ends: −3 gives the first SG, 99 the last.
    return sgs[static_cast<size_t>(std::clamp(index, 0, last))].get();
}

void Engine_FX::SG_Init_param(SG* sg, int index)
{
    FX_Catalogue::init_param(sg, type, index, rack_id, level_id, slot_index);
}

bool Engine_FX::get_NV_String_from_Norm(int index, float value, char* text, size_t text_size) const
{
    // false without a config, without text for this index, or with no buffer to write into.
    if (library_config == nullptr || !library_config->has_plugin_text(index) || text == nullptr || text_size == 0)
        return false;
    const auto desc = library_config->make_desc();
    if (desc == nullptr || index >= desc->get_nbr_param(mfx::piapi::ParamCateg_GLOBAL))
        return false;

    const mfx::piapi::ParamDescInterface& param = desc->get_param_info(mfx::piapi::ParamCateg_GLOBAL, index);
    // The normalised value is converted to the native value, formatted, and followed by its unit.
    const std::string shown =
        param.conv_nat_to_str(param.conv_nrm_to_nat(value), kMaxDescText) + param.get_unit(kMaxDescText);
    fstb::txt::utf8::strncpy_0(text, shown.c_str(), text_size);
    return true;
}
