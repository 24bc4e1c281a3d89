#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class SG;

// What the preset document holds, copied out of the chain: the editor
// height, the preset name and, per front-panel shape generator with a preset
// slot, its values and shapes. Taking it is a quick copy that the audio
// thread can be kept waiting for; writing the document from it takes far
// longer and runs while the engine plays on.
class PresetSnapshot
{
public:
    // "GUIH" is written when gui_height > 0, "LP" when with_name.
    PresetSnapshot(int gui_height, bool with_name, const juce::String& name);
    ~PresetSnapshot();
    PresetSnapshot(PresetSnapshot&&) noexcept;
    PresetSnapshot& operator=(PresetSnapshot&&) noexcept;

    // Copies the record and shapes of the generator stored for preset slot `slot`.
    void add(int slot, const SG& stored, bool has_shape);

    // Appends "Preset_Data" to parent.
    void fill_XML(juce::XmlElement& parent) const;

private:
    struct Entry
    {
        int slot;
        bool has_shape;
        std::unique_ptr<SG> copy;
    };

    int gui_height;
    bool with_name;
    juce::String name;
    std::vector<Entry> entries;
};
