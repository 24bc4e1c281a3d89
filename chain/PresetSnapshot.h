#pragma once

#include "shapes/SG_PARAM_BLOCK.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <juce_core/juce_core.h>

#include <vector>

class SG;

// What the preset document holds, copied out of the chain: the editor
// height, the preset name and, per front-panel shape generator with a preset
// slot, its record and shapes. A host's save takes it while the audio thread
// may be waiting, so a take only copies into room made beforehand: it
// neither allocates nor frees. A take that finds too little room says so,
// and after make_room the next one fits. Writing the document from it takes
// far longer and runs while the engine plays on.
class PresetSnapshot
{
public:
    PresetSnapshot() = default;

    // Outside any hold: room for everything the last take met, and the name
    // it kept let go.
    void make_room();

    // One take: begin, add each generator, then complete() says whether all
    // of it fitted. "GUIH" is written when gui_height > 0, "LP" when with_name.
    void begin(int gui_height, bool with_name, const juce::String& name);
    // Copies the record and shapes of the generator stored for preset slot `slot`.
    void add(int slot, const SG& stored, bool has_shape);
    // A knob value of `stored` that the host set and no block has passed to the chain yet.
    void set_value(const SG& stored, float value);
    bool complete() const { return fitted; }

    // Appends "Preset_Data" to parent.
    void fill_XML(juce::XmlElement& parent) const;

private:
    struct Entry
    {
        int slot = 0;
        bool has_shape = false;
        const SG* source = nullptr;   // compared only, never read after the take
        SG_PARAM_BLOCK block {};
        size_t first_shape = 0;
        size_t shape_count = 0;
    };
    struct Shape
    {
        bool present = false;
        VORN_SHAPE_Store store;
    };

    void add_shapes(Entry& entry, const SG& stored);

    int gui_height = 0;
    bool with_name = false;
    juce::String name;
    // The room: every element exists; a take fills the first ones.
    std::vector<Entry> entries;
    std::vector<Shape> shapes;
    size_t entry_count = 0;
    size_t shape_count = 0;
    // What the last take met, room or not.
    size_t entries_met = 0;
    size_t shapes_met = 0;
    std::vector<size_t> segments_met;   // per shape, as long as shapes
    bool fitted = true;
};
