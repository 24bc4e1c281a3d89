#include "chain/PresetSnapshot.h"

#include "shapes/SG.h"

PresetSnapshot::PresetSnapshot(int height, bool named, const juce::String& preset_name)
    : gui_height(height), with_name(named), name(preset_name)
{
}

// Out of line, where the generator's type is complete.
PresetSnapshot::~PresetSnapshot() = default;
PresetSnapshot::PresetSnapshot(PresetSnapshot&&) noexcept = default;
PresetSnapshot& PresetSnapshot::operator=(PresetSnapshot&&) noexcept = default;

// Only the record and the shapes go into the document: the copy leaves the
// morph mix alone, which would cost more than the whole copy.
void PresetSnapshot::add(int slot, const SG& stored, bool has_shape)
{
    auto copy = std::make_unique<SG>();
    *copy->block = *stored.block;
    copy->shapes.clear();
    for (const auto& shape : stored.shapes)
        copy->shapes.push_back(shape != nullptr ? std::make_unique<VORN_SHAPE_Store>(*shape) : nullptr);
    entries.push_back({ slot, has_shape, std::move(copy) });
}

void PresetSnapshot::fill_XML(juce::XmlElement& parent) const
{
    auto* data = new juce::XmlElement("Preset_Data");
    data->setAttribute("SHO", 1);
    if (gui_height > 0)
        data->setAttribute("GUIH", gui_height);
    if (with_name)
        data->setAttribute("LP", name);
    for (const Entry& entry : entries)
    {
        auto* element = new juce::XmlElement("PR" + juce::String(static_cast<juce::int64>(entry.slot) + 1));
        entry.copy->fill_XML_this_PRESET(element, true, entry.has_shape);
        data->addChildElement(element);
    }
    parent.addChildElement(data);
}
