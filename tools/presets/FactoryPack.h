#pragma once

// The factory pack: reads the readable preset source (resources/
// FactoryPresets.xml) and turns each design into a preset-file text written
// by the chain's preset writer from the built-in structure. Header-only so
// that the generator and the test that checks the committed table share it.
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/PresetFile.h"
#include "chain/VORN_HOST_PARAM.h"
#include "plugin/BuiltInChain.h"
#include "plugin/FactoryPresets.h"
#include "shapes/SG.h"
#include "shapes/SG_Processor.h"
#include "shapes/fast_Bezier.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FactoryPack
{
constexpr int kSteps = 16;
// The front panel's two sequencers in the built-in structure list.
constexpr int kGateSequencer = 34;
constexpr int kNoteSequencer = 37;
// A note step stores 0.5 + semitones / 96: four octaves either way.
constexpr int kMaxSemitones = 48;
constexpr double kSemitonesPerUnit = 96.0;
constexpr size_t kMaxStackShapes = 4;
// The front panel's host parameters, in the order a preset lists them.
constexpr std::array<int, 14> kKnobHosts = { 2, 3, 6, 10, 12, 14, 15, 16, 23, 24, 27, 28, 29, 31 };

struct Sequencer
{
    std::vector<std::array<double, kSteps>> steps;   // the morph stack, y per step
    double morph = 0.0;
};

struct Design
{
    juce::String name;
    std::array<double, kKnobHosts.size()> knobs {};   // values in kKnobHosts order
    Sequencer gate;
    Sequencer notes;
};

struct Source
{
    juce::String pack;
    std::vector<Design> designs;
    juce::String error;   // empty when the source was read whole
};

namespace detail
{

inline bool parse_decimal(const juce::String& token, double& value)
{
    const std::string text = token.toStdString();
    if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

inline bool parse_integer(const juce::String& token, int& value)
{
    const std::string text = token.toStdString();
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || parsed < -kMaxSemitones || parsed > kMaxSemitones)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

inline bool unit_attribute(const juce::XmlElement& element, const char* key, double& value)
{
    return element.hasAttribute(key) && parse_decimal(element.getStringAttribute(key), value)
           && value >= 0.0 && value <= 1.0;
}

// Exactly 16 numbers separated by single blanks; gate steps are y values in
// 0..1, note steps are semitones turned into y.
inline bool read_steps(const juce::XmlElement& element, bool notes, std::array<double, kSteps>& y)
{
    const char* key = notes ? "semitones" : "values";
    if (element.getNumAttributes() != 1 || !element.hasAttribute(key))
        return false;
    juce::StringArray tokens;
    tokens.addTokens(element.getStringAttribute(key), " ", "");
    if (tokens.size() != kSteps)
        return false;
    for (int i = 0; i < kSteps; ++i)
    {
        if (notes)
        {
            int semitones = 0;
            if (!parse_integer(tokens[i], semitones))
                return false;
            y[static_cast<size_t>(i)] = 0.5 + semitones / kSemitonesPerUnit;
        }
        else if (!parse_decimal(tokens[i], y[static_cast<size_t>(i)]) || y[static_cast<size_t>(i)] < 0.0
                 || y[static_cast<size_t>(i)] > 1.0)
            return false;
    }
    return true;
}

inline bool read_sequencer(const juce::XmlElement* element, int sg, Sequencer& sequencer)
{
    if (element == nullptr || !element->getTagName().equalsIgnoreCase("Sequencer")
        || element->getStringAttribute("sg") != juce::String(sg) || element->getNumAttributes() != 2
        || !unit_attribute(*element, "morph", sequencer.morph))
        return false;
    for (const auto* steps : element->getChildIterator())
    {
        std::array<double, kSteps> y {};
        if (!steps->getTagName().equalsIgnoreCase("Steps") || !read_steps(*steps, sg == kNoteSequencer, y))
            return false;
        sequencer.steps.push_back(y);
    }
    const bool one_shape_at_zero = sequencer.steps.size() != 1 || sequencer.morph == 0.0;
    return !sequencer.steps.empty() && sequencer.steps.size() <= kMaxStackShapes && one_shape_at_zero;
}

inline bool read_design(const juce::XmlElement& element, Design& design)
{
    design.name = element.getStringAttribute("name");
    if (!element.getTagName().equalsIgnoreCase("Preset") || element.getNumAttributes() != 2
        || !element.hasAttribute("purpose") || design.name.isEmpty()
        || PresetFile::clean_name(design.name) != design.name || element.getNumChildElements() != 16)
        return false;
    for (size_t k = 0; k < kKnobHosts.size(); ++k)
    {
        const juce::XmlElement* knob = element.getChildElement(static_cast<int>(k));
        if (!knob->getTagName().equalsIgnoreCase("Knob") || knob->getNumAttributes() != 2
            || knob->getStringAttribute("host") != juce::String(kKnobHosts[k])
            || !unit_attribute(*knob, "value", design.knobs[k]))
            return false;
    }
    return read_sequencer(element.getChildElement(14), kGateSequencer, design.gate)
           && read_sequencer(element.getChildElement(15), kNoteSequencer, design.notes);
}

// A flat segment per step from x = i/16 to (i + 1)/16 with straight controls,
// and a vertical segment where neighbouring steps differ. Equal gate steps
// merge into one segment; every note step stays its own segment because each
// step start fires a new capture.
inline std::unique_ptr<VORN_SHAPE_Store> step_shape(const std::array<double, kSteps>& y, bool merge_equal)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    int start = 0;
    for (int i = 0; i < kSteps; ++i)
    {
        const bool last = i + 1 == kSteps;
        const bool same_next = !last && y[static_cast<size_t>(i + 1)] == y[static_cast<size_t>(i)];
        if (merge_equal && same_next)
            continue;
        const float value = static_cast<float>(y[static_cast<size_t>(i)]);
        const float x1 = static_cast<float>(start) / kSteps;
        const float x2 = static_cast<float>(i + 1) / kSteps;
        shape->push_segment({ x1, value, 0.5f, 0.5f, x2, value });
        if (!last && !same_next)
            shape->push_segment({ x2, value, 0.5f, 0.5f, x2, static_cast<float>(y[static_cast<size_t>(i + 1)]) });
        start = i + 1;
    }
    return shape;
}


inline SG* knob_of(Engine_FX_Chain& chain, int host)
{
    for (SG* sg : chain.structure)
        if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_VST] == host)
            return sg;
    return nullptr;
}

inline SG* sequencer_of(Engine_FX_Chain& chain, int index)
{
    if (index >= static_cast<int>(chain.structure.size()))
        return nullptr;
    SG* sg = chain.structure[static_cast<size_t>(index)];
    const bool stored = sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] >= 0;
    return stored && sg->block->SG_MODE == 1 ? sg : nullptr;
}

inline bool replace_stack(SG* sg, const Sequencer& sequencer, bool merge_equal)
{
    if (sg == nullptr)
        return false;
    sg->shapes.clear();
    for (const auto& steps : sequencer.steps)
        sg->shapes.push_back(step_shape(steps, merge_equal));
    sg->Update_Morph();
    return true;
}
}   // namespace detail

// Reads the source document; on any departure from its format the error
// names the preset and the designs read so far are dropped.
inline Source read(const juce::String& xml)
{
    Source source;
    const std::unique_ptr<juce::XmlElement> root = juce::XmlDocument::parse(xml);
    if (root == nullptr || !root->getTagName().equalsIgnoreCase("FactoryPresets") || !root->hasAttribute("pack"))
    {
        source.error = "the root is not <FactoryPresets pack=...>";
        return source;
    }
    source.pack = root->getStringAttribute("pack");
    for (const auto* element : root->getChildIterator())
    {
        Design design;
        if (!detail::read_design(*element, design))
        {
            source.error = "preset " + juce::String((int) source.designs.size() + 1) + " \""
                           + element->getStringAttribute("name") + "\" does not follow the format";
            source.designs.clear();
            return source;
        }
        source.designs.push_back(std::move(design));
    }
    return source;
}

// The preset-file text of one design, named pack + "/" + design name; empty
// when the built-in structure lacks a knob or a sequencer. The sequencers'
// morph knobs have no preset slot, so a preset always starts on the first
// shape of each stack whatever its morph.
inline juce::String make_text(const juce::String& pack, const Design& design)
{
    BuiltInChain built_in;
    Engine_FX_Chain& chain = built_in.root();
    for (size_t k = 0; k < kKnobHosts.size(); ++k)
    {
        SG* knob = detail::knob_of(chain, kKnobHosts[k]);
        if (knob == nullptr)
            return {};
        const auto value = static_cast<float>(design.knobs[k]);
        knob->block->SG_GUI_POS_CURRENT_IN = value;
        knob->block->SG_GUI_POS_CURRENT_OUT = value;
        knob->block->SG_GUI_POS_FOLLOW_OUT = value;
    }
    if (!detail::replace_stack(detail::sequencer_of(chain, kGateSequencer), design.gate, true)
        || !detail::replace_stack(detail::sequencer_of(chain, kNoteSequencer), design.notes, false))
        return {};

    return FactoryPresets::text_of(chain, PresetFile::pack_prefix(pack) + design.name, design.name);
}

// INIT followed by every design of the source, in order; error filled and
// nothing returned when the source cannot be read or a design cannot be made.
inline juce::StringArray make_bundle(const juce::String& xml, juce::String& error)
{
    const Source source = read(xml);
    error = source.error;
    if (error.isNotEmpty())
        return {};
    juce::StringArray texts(FactoryPresets::make_init_text());
    for (const Design& design : source.designs)
    {
        const juce::String text = make_text(source.pack, design);
        if (text.isEmpty())
        {
            error = "the built-in structure lacks a knob or sequencer for \"" + design.name + "\"";
            return {};
        }
        texts.add(text);
    }
    return texts;
}
}   // namespace FactoryPack
