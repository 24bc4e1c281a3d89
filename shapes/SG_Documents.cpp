// The full form and the preset form of a shape generator's element.
#include "shapes/SG.h"

#include "shapes/SG_XmlValues.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// A short-form float of -1 is the default.
constexpr int64_t kShortDefault = -1;
// The largest finite float. kAnyFloat clamps to ±this value, so an infinity, or a double beyond
// float range, is stored as the largest float of its sign and not as an infinity.
constexpr float kFloatLimit = std::numeric_limits<float>::max();
// Knob elements draw an arc by default: shown, and this long.
constexpr float kKnobArcDefault = 0.341f;
// FFX_PARAM slots whose defaults depend on SG_GUI_SHOWS_AS: whether the arc is shown, and its
// length.
constexpr int kArcShownIndex = 52;
constexpr int kArcSizeIndex = 53;

// Inclusive bounds that value() clamps a read value into.
struct Range
{
    float lo;
    float hi;
};
constexpr Range kUnit{0.0f, 1.0f};
constexpr Range kAnyFloat{-kFloatLimit, kFloatLimit};
// The front-panel x may be negative: the chain then places the element.
constexpr Range kMasterX{-1.0f, 1.0f};

// Returns the first direct child whose tag matches in any letter case, so both "ALL_SHAPES" and
// "all_shapes" are found, or nullptr when there is none.
const juce::XmlElement* first_child_ignoring_case(const juce::XmlElement& element, const char* tag)
{
    for (const auto* child : element.getChildIterator())
        if (child->getTagName().equalsIgnoreCase(tag))
            return child;
    return nullptr;
}

// Reads the keys of one element in either key set. Without an element every
// value is its default. Values come out in their range, never NaN.
class KeyReader
{
public:
    // The element is only borrowed and may be null; every reader then returns its fallback, and
    // text() writes an empty string.
    KeyReader(const juce::XmlElement* source, bool use_short_keys) : element(source), short_keys(use_short_keys) {}

    int32_t integer(const juce::String& long_key, const juce::String& short_key, int32_t fallback) const
    {
        return element != nullptr ? SG_XmlValues::read_int(*element, key(long_key, short_key), fallback) : fallback;
    }

    bool flag(const juce::String& long_key, const juce::String& short_key, bool fallback) const
    {
        return element != nullptr ? SG_XmlValues::read_bool(*element, key(long_key, short_key), fallback) : fallback;
    }

    // Absent attribute: the fallback is returned as given, not clamped. Short form: "-1" keeps the
    // fallback, and any other integer is divided by kShortScale. Long form: the decimal is read as
    // it stands. For example, a long "-1" for SG_GUI_W becomes 0 under kUnit, a long "1.5" becomes
    // 1, and a short "-1" keeps 0.1.
    float value(const juce::String& long_key, const juce::String& short_key, float fallback, Range range) const
    {
        const juce::String name = key(long_key, short_key);
        if (element == nullptr || !element->hasAttribute(name))
            return fallback;
        double v = fallback;
        if (short_keys)
        {
            const int64_t n = SG_XmlValues::parse_int64(element->getStringAttribute(name));
            if (n != kShortDefault)
                v = static_cast<double>(n) / SG_XmlValues::kShortScale;
        }
        else
        {
            v = SG_XmlValues::read_double(*element, name, fallback);
        }
        // Both forms hold the same normalised values. A long-form -1 is no
        // "default" mark; left as it is, it would hold a knob below its
        // range, so it reads as 0 like any value outside is brought in.
        return static_cast<float>(std::clamp(v, static_cast<double>(range.lo), static_cast<double>(range.hi)));
    }

    // A missing colour is 0, whatever the key.
    uint32_t colour(const juce::String& long_key, const juce::String& short_key) const
    {
        return element != nullptr ? SG_XmlValues::read_colour(*element, key(long_key, short_key), 0) : 0;
    }

    double real(const juce::String& long_key, const juce::String& short_key, double fallback) const
    {
        return element != nullptr ? SG_XmlValues::read_double(*element, key(long_key, short_key), fallback) : fallback;
    }

    // A missing attribute copies an empty string; SG_copy_text cuts longer text so that it fits
    // the field.
    void text(const juce::String& long_key, const juce::String& short_key, char (&field)[kSGTextSize]) const
    {
        const juce::String name = key(long_key, short_key);
        const juce::String value = element != nullptr ? element->getStringAttribute(name) : juce::String();
        SG_copy_text(field, value.toRawUTF8());
    }

private:
    // The result refers to one of the arguments, so callers either copy it or use it within the
    // same expression while the temporaries still live.
    const juce::String& key(const juce::String& long_key, const juce::String& short_key) const
    {
        return short_keys ? short_key : long_key;
    }

    const juce::XmlElement* element;
    bool short_keys;
};

// indexed("H", 3) gives "H3"; indexed("FFX_PARAM", 52) gives "FFX_PARAM52".
juce::String indexed(const char* key, int i)
{
    return juce::String(key) + juce::String(i);
}

// Zero and non-finite values are not written, so a loader finds no attribute and uses its
// fallback. For the preset positions that fallback is 0, so 0 survives the round trip. Short form
// rounds value × kShortScale to the nearest integer, halves going up.
void write_float(juce::XmlElement& element, bool short_keys, const char* long_key, const char* short_key, float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return;
    if (short_keys)
        element.setAttribute(short_key, juce::String(static_cast<juce::int64>(
                                            std::floor(static_cast<double>(value) * SG_XmlValues::kShortScale + 0.5))));
    else
        element.setAttribute(long_key, static_cast<double>(value));
}

// Integers are written even when 0, unlike floats.
void write_int(juce::XmlElement& element, bool short_keys, const char* long_key, const char* short_key, int value)
{
    element.setAttribute(short_keys ? short_key : long_key, value);
}

// Knob display kinds (0, 1 and 6) show an arc by default.
bool shows_arc_by_default(int32_t shows_as)
{
    return shows_as == 0 || shows_as == 1 || shows_as == 6;
}

}   // namespace

// Every field is assigned, from its attribute or its default, so a null element resets the block
// to defaults. SG_GUI_SHOWS_AS must be read before the FFX_PARAM loop, and the label size and font
// before the unit ones, because those later fallbacks use the earlier values.
void SG::load_XML_this(const juce::XmlElement* element, bool short_keys)
{
    const KeyReader r(element, short_keys);
    // block must point to a live record.
    SG_PARAM_BLOCK& b = *block;

    b.ID_RK = r.integer("ID_RK", "A", 0);
    b.ID_LV = r.integer("ID_LV", "B", 0);
    b.ID_FX = r.integer("ID_FX", "C", 0);
    b.ID_SG = r.integer("ID_SG", "D", 0);
    r.text("SG_NAME", "E", b.SG_NAME);
    r.text("SG_FINAL_LABEL", "F", b.SG_FINAL_LABEL);
    b.SG_VPG[VORN_VPG_VST] = r.integer("SG_VPG[VORN_VPG_VST]", "GI", -1);
    b.SG_VPG[VORN_VPG_PRESET] = r.integer("SG_VPG[VORN_VPG_PRESET]", "GJ", -1);
    b.SG_VPG[VORN_VPG_GROUP] = r.integer("SG_VPG[VORN_VPG_GROUP]", "GJM", -1);
    b.SG_VPG[VORN_VPG_LOCK] = r.integer("SG_VPG[VORN_VPG_LOCK]", "GJN", -1);
    b.CONNECTED_TO_PARENT_SG = r.integer("CONNECTED_TO_PARENT_SG", "GA", -1);
    b.CONNECTED_TO_PARENT_LV = r.integer("CONNECTED_TO_PARENT_LV", "GB", -1);
    b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG = r.integer("CONNECTED_TO_CHILD_GUI_FOLLOW_SG", "GC", -1);
    b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV = r.integer("CONNECTED_TO_CHILD_GUI_FOLLOW_LV", "GD", -1);
    b.CONNECTED_TO_CHILD_FX_LABEL_LV = r.integer("CONNECTED_TO_CHILD_FX_LABEL_LV", "GE", -1);
    b.CONNECTED_TO_CHILD_FX_LABEL_FX = r.integer("CONNECTED_TO_CHILD_FX_LABEL_FX", "GF", -1);
    b.CONNECTED_TO_CHILD_FX_LABEL_SG = r.integer("CONNECTED_TO_CHILD_FX_LABEL_SG", "GG", -1);
    b.SG_COLOR_DEFAULT = r.integer("SG_COLOR_DEFAULT", "GH", 0);
    b.SG_IS_MASTER = r.flag("SG_IS_MASTER", "K", false);
    b.SG_IS_CONNECTED_TO_MASTER = r.flag("SG_IS_CONNECTED_TO_MASTER", "L", false);
    b.SG_GENERATES_VORN_TRIGS = r.flag("SG_GENERATES_VORN_TRIGS", "LS", false);

    b.SG_GUI_X = r.value("SG_GUI_X", "MA", 0.0f, kUnit);
    b.SG_GUI_Y = r.value("SG_GUI_Y", "MB", 0.0f, kUnit);
    b.SG_GUI_W = r.value("SG_GUI_W", "MC", 0.1f, kUnit);
    b.SG_GUI_H = r.value("SG_GUI_H", "MD", 1.0f, kUnit);
    // The fallback -1 lies inside kMasterX, so an element without this key leaves the front-panel
    // placement to the chain.
    b.SG_MASTER_GUI_X = r.value("SG_MASTER_GUI_X", "NA", -1.0f, kMasterX);
    b.SG_MASTER_GUI_Y = r.value("SG_MASTER_GUI_Y", "NB", 0.0f, kUnit);
    b.SG_MASTER_GUI_W = r.value("SG_MASTER_GUI_W", "NC", 0.1f, kUnit);
    b.SG_MASTER_GUI_H = r.value("SG_MASTER_GUI_H", "ND", 1.0f, kUnit);
    b.SG_MASTER_FINAL_LABEL_X = r.value("SG_MASTER_FINAL_LABEL_X", "NE", 0.5f, kUnit);
    b.SG_MASTER_FINAL_LABEL_Y = r.value("SG_MASTER_FINAL_LABEL_Y", "NF", 0.5f, kUnit);
    b.SG_MASTER_FINAL_LABEL_HSIZE = r.value("SG_MASTER_FINAL_LABEL_HSIZE", "NG", 0.25f, kAnyFloat);
    b.SG_MASTER_FINAL_LABEL_FONT = r.value("SG_MASTER_FINAL_LABEL_FONT", "NH", 0.0f, kAnyFloat);
    b.SG_MASTER_FINAL_UNIT_X = r.value("SG_MASTER_FINAL_UNIT_X", "NI", 0.5f, kUnit);
    b.SG_MASTER_FINAL_UNIT_Y = r.value("SG_MASTER_FINAL_UNIT_Y", "NJ", 0.5f, kUnit);
    // The unit size and font default to the label values read just above, so these lines must stay
    // after them.
    b.SG_MASTER_FINAL_UNIT_HSIZE = r.value("SG_MASTER_FINAL_UNIT_HSIZE", "NK", b.SG_MASTER_FINAL_LABEL_HSIZE, kAnyFloat);
    b.SG_MASTER_FINAL_UNIT_FONT = r.value("SG_MASTER_FINAL_UNIT_FONT", "NL", b.SG_MASTER_FINAL_LABEL_FONT, kAnyFloat);

    b.SG_MODE = r.integer("SG_MODE", "O", 0);
    b.SG_GUI_POS_CURRENT_IN = r.value("SG_GUI_POS_CURRENT_IN", "PA", 0.0f, kUnit);
    b.SG_GUI_POS_CURRENT_OUT = r.value("SG_GUI_POS_CURRENT_OUT", "PB", 0.0f, kUnit);
    b.SG_GUI_POS_FOLLOW_OUT = r.value("SG_GUI_POS_FOLLOW_OUT", "PC", 0.0f, kUnit);
    b.SG_GUI_POS_DEFAULT = r.value("SG_GUI_POS_DEFAULT", "PD", 0.0f, kUnit);
    b.SG_SYNC = r.integer("SG_SYNC", "PE", 0);
    b.SG_SYNC_PARENT = r.integer("SG_SYNC_PARENT", "PF", 0);
    // real() does not clamp; the check below also catches NaN, because !(NaN > 0) is true.
    b.SG_SYNC_BAR_IN_SECOND = r.real("SG_SYNC_BAR_IN_SECOND", "PG", 4.0);
    // Periods are divided by the bar length, so it stays positive.
    if (!(b.SG_SYNC_BAR_IN_SECOND > 0.0))
        b.SG_SYNC_BAR_IN_SECOND = 4.0;
    b.SG_STICK_SECOND_LFO_TO_HOST = r.flag("SG_STICK_SECOND_LFO_TO_HOST", "PH", true);
    b.SG_GRID_XY_LINK = r.integer("SG_GRID_XY_LINK", "PI", 1);
    // Out-of-range grid counts are brought into 2..64: 0 becomes 2, 100 becomes 64.
    b.SG_GRID_X = SG_clamp_grid(r.integer("SG_GRID_X", "PJ", 16));
    b.SG_GRID_Y = SG_clamp_grid(r.integer("SG_GRID_Y", "PK", 16));
    b.SG_GRID_SNAP = r.integer("SG_GRID_SNAP", "PL", 0);
    b.SG_PENCIL_MODE = r.integer("SG_PENCIL_MODE", "PM", 0);
    b.SG_GUI_SHOWS_AS = r.integer("SG_GUI_SHOWS_AS", "PN", 0);
    b.SG_GUI_SHOWS_IS = r.integer("SG_GUI_SHOWS_IS", "PO", 0);
    b.SG_GUI_SHOWS_AS_FORCED = r.integer("SG_GUI_SHOWS_AS_FORCED", "PP", -1);

    for (int i = 0; i < kSGColourCount; ++i)
        b.SG_COLOR_[i] = r.colour(indexed("SG_COLOR_", i), indexed("H", i));
    // Worked once from the display kind just read.
    const bool arc = shows_arc_by_default(b.SG_GUI_SHOWS_AS);
    for (int i = 0; i < kSGDisplayValueCount; ++i)
    {
        float fallback = 0.0f;
        // With SG_GUI_SHOWS_AS 1 and no I52/I53 attributes, FFX_PARAM[52] is 1 and FFX_PARAM[53]
        // is 0.341. With kind 2 both are 0. A stored value always wins over these defaults.
        if (i == kArcShownIndex)
            fallback = arc ? 1.0f : 0.0f;
        else if (i == kArcSizeIndex)
            fallback = arc ? kKnobArcDefault : 0.0f;
        b.FFX_PARAM[i] = r.value(indexed("FFX_PARAM", i), indexed("I", i), fallback, kAnyFloat);
    }
    for (int i = 0; i < kSGDisplayGroupCount; ++i)
        b.FFX_GROUP[i] = r.flag(indexed("FFX_GROUP", i), indexed("J", i), false);
    // Per input slot the keys are indexed too, for example "PQ0" to "PQ17" in short form.
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        b.SGC_GUI_CURRENT_IN[i] = r.value(indexed("SGC_GUI_CURRENT_IN", i), indexed("PQ", i), 0.0f, kUnit);
        b.SGC_GUI_CURRENT_OUT[i] = r.value(indexed("SGC_GUI_CURRENT_OUT", i), indexed("PR", i), 0.0f, kUnit);
        b.SGC_GUI_FOLLOW_OUT[i] = r.value(indexed("SGC_GUI_FOLLOW_OUT", i), indexed("PS", i), 0.0f, kUnit);
        b.SGC_P[i] = r.integer(indexed("SGC_P", i), indexed("PT", i), -1);
    }
    b.SG_SHAPE_MORPH_MODE = r.integer("SG_SHAPE_MORPH_MODE", "PU", 1);
    b.SG_UNIT = r.integer("SG_UNIT", "PV", 0);

    // A null element has reset the block to defaults, but the shapes stay as they were and the
    // morph mix is not rebuilt.
    if (element == nullptr)
        return;
    // Without an all_shapes child the current shapes are kept; Update_Morph runs in either case.
    if (const juce::XmlElement* all = first_child_ignoring_case(*element, "all_shapes"))
        load_XML_ALL_LFO_SHAPE(all);
    Update_Morph();
}

// Writes only the knob position and, when has_shape is set, the grid, pencil and morph settings
// with the shapes. A null element writes nothing.
void SG::fill_XML_this_PRESET(juce::XmlElement* element, bool short_keys, bool has_shape) const
{
    if (element == nullptr)
        return;
    const SG_PARAM_BLOCK& b = *block;
    juce::XmlElement& e = *element;
    write_float(e, short_keys, "SG_GUI_POS_CURRENT_IN", "PA", b.SG_GUI_POS_CURRENT_IN);
    write_float(e, short_keys, "SG_GUI_POS_CURRENT_OUT", "PB", b.SG_GUI_POS_CURRENT_OUT);
    write_float(e, short_keys, "SG_GUI_POS_FOLLOW_OUT", "PC", b.SG_GUI_POS_FOLLOW_OUT);
    // HS is always written, so the loader can tell whether grid settings and shapes follow.
    write_int(e, short_keys, "has_shape", "HS", has_shape ? 1 : 0);
    if (!has_shape)
        return;
    write_int(e, short_keys, "SG_GRID_XY_LINK", "PI", b.SG_GRID_XY_LINK);
    write_int(e, short_keys, "SG_GRID_X", "PJ", b.SG_GRID_X);
    write_int(e, short_keys, "SG_GRID_Y", "PK", b.SG_GRID_Y);
    write_int(e, short_keys, "SG_GRID_SNAP", "PL", b.SG_GRID_SNAP);
    write_int(e, short_keys, "SG_PENCIL_MODE", "PM", b.SG_PENCIL_MODE);
    write_int(e, short_keys, "SG_SHAPE_MORPH_MODE", "PU", b.SG_SHAPE_MORPH_MODE);
    fill_XML_ALL_LFO_SHAPE(element);
}

// Only the preset subset is read; every other field of the block keeps its value. A null element
// changes nothing.
void SG::load_XML_this_PRESET(const juce::XmlElement* element, bool short_keys)
{
    if (element == nullptr)
        return;
    const KeyReader r(element, short_keys);
    SG_PARAM_BLOCK& b = *block;
    b.SG_GUI_POS_CURRENT_IN = r.value("SG_GUI_POS_CURRENT_IN", "PA", 0.0f, kUnit);
    b.SG_GUI_POS_CURRENT_OUT = r.value("SG_GUI_POS_CURRENT_OUT", "PB", 0.0f, kUnit);
    b.SG_GUI_POS_FOLLOW_OUT = r.value("SG_GUI_POS_FOLLOW_OUT", "PC", 0.0f, kUnit);
    // An element without HS counts as having a shape, because the default is true.
    if (!r.flag("has_shape", "HS", true))
    {
        // The positions may have changed, so the morph mix is refreshed even though the shapes
        // were left as they were.
        Update_Morph();
        return;
    }
    b.SG_GRID_XY_LINK = r.integer("SG_GRID_XY_LINK", "PI", 1);
    b.SG_GRID_X = SG_clamp_grid(r.integer("SG_GRID_X", "PJ", 16));
    b.SG_GRID_Y = SG_clamp_grid(r.integer("SG_GRID_Y", "PK", 16));
    b.SG_GRID_SNAP = r.integer("SG_GRID_SNAP", "PL", 0);
    b.SG_PENCIL_MODE = r.integer("SG_PENCIL_MODE", "PM", 0);
    b.SG_SHAPE_MORPH_MODE = r.integer("SG_SHAPE_MORPH_MODE", "PU", 1);
    // Without an all_shapes child the grid settings just read stay and the shapes are kept.
    const juce::XmlElement* all = first_child_ignoring_case(*element, "all_shapes");
    if (all == nullptr)
        return;
    load_XML_ALL_LFO_SHAPE(all);
    Update_Morph();
}
