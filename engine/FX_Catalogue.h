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
    // Ids 12..59 are free: one placeholder parameter, nothing to process.
    static constexpr int kFirstEmptyType = 12;
    static constexpr int kLastEmptyType = 59;

    // A setting the catalogue leaves as the shape generator has it.
    static constexpr int32_t kKept = -1;

    // Display modes written into SG_GUI_SHOWS_AS.
    static constexpr int32_t kKnob = 0;
    static constexpr int32_t kCentredKnob = 1;   // pan, pitch, bipolar amounts
    static constexpr int32_t kSwitch = 3;

    // Where a knob sits: the one row of a one-row kind, or a row of a
    // two-row kind (On and Dry/Wet centred between the two).
    enum class Row : int8_t
    {
        single,
        upper,
        lower,
        centred
    };

    struct Param
    {
        const char* name;
        float default_value;   // normalised
        int32_t unit;          // unit code of the value text, or kKept
        int32_t shows_as;      // display mode, or kKept
        int32_t column;
        Row row;
    };

    struct Kind
    {
        const char* display_name;
        int32_t columns;   // N of the panel's layout
        const Param* params;
        int32_t param_count;
    };

    // The kind's entry; nullptr outside 0..87.
    static const Kind* get_kind(int type);
    static bool is_empty_type(int type) { return type >= kFirstEmptyType && type <= kLastEmptyType; }

    // Parameters of a kind; 1 for the empty kinds, 0 outside 0..87.
    static int get_param_count(int type);
    // Index of the kind's "On" and "Dry/Wet" parameters; -1 for empty kinds and bad ids.
    static int get_on_index(int type);
    static int get_dry_wet_index(int type);
    // The parameter's name ("NA" for empty kinds); nullptr when out of range.
    static const char* get_param_name(int type, int index);
    // Default normalised value; 0 when out of range.
    static float get_param_default(int type, int index);
    // Unit code of the parameter's value text; 0 (the shape generator's own) for
    // empty kinds and when out of range.
    static int get_param_unit(int type, int index);
    // Knob rectangle normalised to the slot's panel; false when out of range.
    static bool get_knob_rect(int type, int index, float& x, float& y, float& w, float& h);

    // Writes the settings of parameter index of kind type into sg's block
    // (label, identity, mode, display mode, unit, flags, defaults, rectangle).
    // Leaves the block untouched when type or index is out of range.
    static void init_param(SG* sg, int type, int index, int rack_id, int level_id, int slot_index);

private:
    static const Kind kinds[kTypeCount];

    static const Param* find_param(int type, int index);
    static int find_param_named(int type, const char* name);
};
