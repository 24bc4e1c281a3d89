#pragma once

#include <cstdint>

class SG;

namespace juce
{
class String;
}

// Trigger selector (0..13) to trigger bit of the sub-block's trigger record.
extern const int32_t VORN_TRIG_RESULT[14];

// Appends the display name of an effect kind; nothing for an id outside 0..87.
void _GET_FX_NAME(juce::String& text, int type);

// The fixed list of effect kinds a slot can hold: names, parameter counts,
// and what a parameter's shape generator starts with.
class FX_Catalogue
{
public:
    static constexpr int kTypeCount = 88;

    // Parameters of a kind; 1 for the empty kinds, 0 outside 0..87.
    static int get_param_count(int type);
    // Index of the kind's "On" and "Dry/Wet" parameters; -1 for empty kinds and bad ids.
    static int get_on_index(int type);
    static int get_dry_wet_index(int type);
    // The parameter's name ("NA" for empty kinds); nullptr when out of range.
    static const char* get_param_name(int type, int index);
    // Default normalised value; 0 when out of range.
    static float get_param_default(int type, int index);
    // Knob rectangle normalised to the slot's panel; false when out of range.
    static bool get_knob_rect(int type, int index, float& x, float& y, float& w, float& h);

    // Writes the settings of parameter index of kind type into sg's block
    // (label, identity, mode, display mode, unit, flags, defaults, rectangle).
    // Leaves the block untouched when type or index is out of range.
    static void init_param(SG* sg, int type, int index, int rack_id, int level_id, int slot_index);
};
