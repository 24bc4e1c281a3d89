#include "chain/PresetSnapshot.h"

#include "shapes/SG.h"

#include <algorithm>
#include <memory>

namespace
{
// Headroom, so that a preset that grows a little between two saves still fits.
constexpr size_t kSpareEntries = 8;
constexpr size_t kSpareShapes = 16;
constexpr size_t kSegmentsOfANewShape = 64;
}

void PresetSnapshot::make_room()
{
    name = juce::String();
    if (entries.size() < entries_met)
        entries.resize(entries_met + kSpareEntries);
    if (shapes.size() < shapes_met)
    {
        shapes.resize(shapes_met + kSpareShapes);
        segments_met.resize(shapes.size(), kSegmentsOfANewShape);
    }
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        // Written once here, the room's pages are in memory before a take
        // writes them: no page fault under the hand-over.
        std::vector<VORN_SHAPE_SEGMENT_Store>& room = shapes[i].store.segments;
        const size_t wanted = std::max(segments_met[i] + segments_met[i] / 4, kSegmentsOfANewShape);
        if (room.capacity() >= wanted)
            continue;
        room.resize(wanted);
        room.clear();
    }
}

void PresetSnapshot::begin(int height, bool named, const juce::String& preset_name)
{
    gui_height = height;
    with_name = named;
    name = preset_name;   // shares the text: nothing is copied or freed
    entry_count = shape_count = 0;
    entries_met = shapes_met = 0;
    fitted = true;
}

// Only the record and the shapes go into the document: the copy leaves the
// morph mix alone, which would cost more than the whole copy.
void PresetSnapshot::add(int slot, const SG& stored, bool has_shape)
{
    ++entries_met;
    if (entry_count == entries.size())
    {
        fitted = false;
        shapes_met += stored.shapes.size();
        return;
    }
    Entry& entry = entries[entry_count++];
    entry.slot = slot;
    entry.has_shape = has_shape;
    entry.source = &stored;
    entry.block = *stored.block;
    add_shapes(entry, stored);
}

void PresetSnapshot::add_shapes(Entry& entry, const SG& stored)
{
    entry.first_shape = shape_count;
    entry.shape_count = 0;
    for (const auto& shape : stored.shapes)
    {
        const size_t index = shapes_met++;
        if (shape_count == shapes.size())
        {
            fitted = false;
            continue;
        }
        Shape& copy = shapes[shape_count++];
        ++entry.shape_count;
        copy.present = shape != nullptr;
        if (shape == nullptr)
            continue;
        segments_met[index] = std::max(segments_met[index], shape->segments.size());
        if (shape->segments.size() > copy.store.segments.capacity())
        {
            fitted = false;
            continue;
        }
        copy.store = *shape;   // within the capacity: no allocation
    }
}

void PresetSnapshot::set_value(const SG& stored, float value)
{
    for (size_t i = 0; i < entry_count; ++i)
    {
        if (entries[i].source != &stored)
            continue;
        entries[i].block.SG_GUI_POS_CURRENT_IN = value;
        entries[i].block.SGC_GUI_CURRENT_IN[SG_INPUT_IN] = value;
    }
}

void PresetSnapshot::fill_XML(juce::XmlElement& parent) const
{
    auto* data = new juce::XmlElement("Preset_Data");
    data->setAttribute("SHO", 1);
    if (gui_height > 0)
        data->setAttribute("GUIH", gui_height);
    if (with_name)
        data->setAttribute("LP", name);
    for (size_t i = 0; i < entry_count; ++i)
    {
        const Entry& entry = entries[i];
        SG copy;
        *copy.block = entry.block;
        copy.shapes.clear();
        for (size_t k = entry.first_shape; k < entry.first_shape + entry.shape_count; ++k)
            copy.shapes.push_back(shapes[k].present ? std::make_unique<VORN_SHAPE_Store>(shapes[k].store) : nullptr);
        auto* element = new juce::XmlElement("PR" + juce::String(static_cast<juce::int64>(entry.slot) + 1));
        copy.fill_XML_this_PRESET(element, true, entry.has_shape);
        data->addChildElement(element);
    }
    parent.addChildElement(data);
}
