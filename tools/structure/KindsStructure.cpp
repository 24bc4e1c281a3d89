#include "KindsStructure.h"

#include "engine/FX_Catalogue.h"

#include <set>

namespace
{
// Short-form keys take real values as integers in units of 1/100000.
juce::String short_value(float value)
{
    return juce::String(juce::roundToInt(value * 100000.0f));
}

juce::String kind_name(int kind)
{
    return FX_Catalogue::get_kind(kind)->display_name;
}

int param_named(int kind, const juce::String& name)
{
    for (int i = 0; i < FX_Catalogue::get_param_count(kind); ++i)
        if (name == FX_Catalogue::get_param_name(kind, i))
            return i;
    return -1;
}

bool parse_knobs(int kind, const juce::String& text, std::vector<KindsStructure::Knob>& knobs, juce::String& error)
{
    for (const auto& setting : juce::StringArray::fromTokens(text, ";", ""))
    {
        if (setting.trim().isEmpty())
            continue;
        KindsStructure::Knob knob;
        knob.name = setting.upToFirstOccurrenceOf("=", false, false).trim();
        const juce::String value = setting.fromFirstOccurrenceOf("=", false, false).trim();
        knob.value = value.getFloatValue();
        const int index = param_named(kind, knob.name);
        if (index < 0 || index == FX_Catalogue::get_on_index(kind))
        {
            error = "\"" + knob.name + "\" is not a knob of " + kind_name(kind);
            return false;
        }
        if (!value.containsOnly("0123456789.") || knob.value < 0.0f || knob.value > 1.0f)
        {
            error = "\"" + setting.trim() + "\" needs a value from 0 to 1";
            return false;
        }
        knobs.push_back(knob);
    }
    return true;
}

// The master shape generator that drives one slot parameter and that the
// host sees: a still curve read at its knob, with no glide or inertia.
struct Master
{
    int number;        // on the slot's level: 0 On, 1 Dry/Wet
    int host_number;
    const char* param;
    float value;
    int shows_as;
    int unit;
};

void add_master(juce::XmlElement& structure, int slot, const juce::String& kind, const Master& master)
{
    const int number = master.number;
    const juce::String param = master.param;
    auto* sg = structure.createNewChildElement("SG" + juce::String(2 * slot + number));
    sg->setAttribute("A", 0);
    sg->setAttribute("B", slot);
    sg->setAttribute("C", 0);
    sg->setAttribute("D", number);
    sg->setAttribute("E", param + ":" + kind);
    sg->setAttribute("F", kind + " " + param);
    sg->setAttribute("GI", master.host_number);
    sg->setAttribute("L", 1);
    sg->setAttribute("O", 0);
    sg->setAttribute("PE", 0);
    sg->setAttribute("PN", master.shows_as);
    sg->setAttribute("PO", master.shows_as);
    sg->setAttribute("PP", -1);
    sg->setAttribute("PU", 1);
    sg->setAttribute("PV", master.unit);
    for (const char* key : { "PA", "PB", "PC", "PD" })
        sg->setAttribute(key, short_value(master.value));
    // A grid of 20 columns on the front panel: On above Dry/Wet.
    const float x = (float) (slot % 20) * 0.05f;
    const float y = (float) (slot / 20) * 0.5f + (float) number * 0.25f;
    sg->setAttribute("NA", short_value(x));
    sg->setAttribute("NB", short_value(y));
    sg->setAttribute("NC", short_value(0.04f));
    sg->setAttribute("ND", short_value(0.2f));
}

// A slot parameter written whole, since the loader takes a written key's
// absence as its default: the catalogue's settings, the knob value, and the
// master it follows when it has one.
void add_param(juce::XmlElement& fx, int slot, int kind, int index, float value, int parent_number)
{
    const FX_Catalogue::Param& param = FX_Catalogue::get_kind(kind)->params[index];
    auto* sg = fx.createNewChildElement("SG" + juce::String(index));
    sg->setAttribute("A", 0);
    sg->setAttribute("B", -1);
    sg->setAttribute("C", slot);
    sg->setAttribute("D", index);
    sg->setAttribute("E", juce::String(param.name) + ":" + kind_name(kind));
    if (parent_number >= 0)
    {
        sg->setAttribute("GA", parent_number);
        sg->setAttribute("GB", slot);
    }
    sg->setAttribute("O", 0);
    const int shows_as = param.shows_as != FX_Catalogue::kKept ? param.shows_as : 0;
    sg->setAttribute("PN", shows_as);
    sg->setAttribute("PO", shows_as);
    sg->setAttribute("PP", -1);
    sg->setAttribute("PV", FX_Catalogue::get_param_unit(kind, index));
    for (const char* key : { "PA", "PB", "PC", "PD" })
        sg->setAttribute(key, short_value(value));
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    FX_Catalogue::get_knob_rect(kind, index, x, y, w, h);
    sg->setAttribute("MA", short_value(x));
    sg->setAttribute("MB", short_value(y));
    sg->setAttribute("MC", short_value(w));
    sg->setAttribute("MD", short_value(h));
}

float knob_value(const KindsStructure::Slot& slot, int index)
{
    const juce::String name = FX_Catalogue::get_param_name(slot.kind, index);
    for (const auto& knob : slot.knobs)
        if (knob.name == name)
            return knob.value;
    return FX_Catalogue::get_param_default(slot.kind, index);
}

bool is_overridden(const KindsStructure::Slot& slot, int index)
{
    const juce::String name = FX_Catalogue::get_param_name(slot.kind, index);
    for (const auto& knob : slot.knobs)
        if (knob.name == name)
            return true;
    return false;
}

juce::XmlElement::TextFormat text_format()
{
    auto format = juce::XmlElement::TextFormat().withoutHeader();
    format.newLineChars = "\n";
    return format;
}

}   // namespace

bool KindsStructure::parse(const juce::String& list, std::vector<Slot>& slots, juce::String& error)
{
    std::set<int> seen;
    const auto lines = juce::StringArray::fromLines(list);
    for (int n = 0; n < lines.size(); ++n)
    {
        const juce::String line = lines[n].upToFirstOccurrenceOf("#", false, false).trim();
        if (line.isEmpty())
            continue;
        const juce::String where = "line " + juce::String(n + 1) + ": ";
        const juce::String id = line.upToFirstOccurrenceOf(":", false, false).trim();
        Slot slot;
        slot.kind = id.getIntValue();
        if (!id.containsOnly("0123456789") || FX_Catalogue::get_kind(slot.kind) == nullptr
            || FX_Catalogue::is_empty_type(slot.kind))
        {
            error = where + "\"" + id + "\" is not an effect kind";
            return false;
        }
        if (!seen.insert(slot.kind).second)
        {
            error = where + "kind " + id + " is listed twice";
            return false;
        }
        if (!parse_knobs(slot.kind, line.fromFirstOccurrenceOf(":", false, false), slot.knobs, error))
        {
            error = where + error;
            return false;
        }
        slots.push_back(slot);
    }
    return true;
}

juce::String KindsStructure::document(const std::vector<Slot>& slots, const juce::String& origin)
{
    juce::XmlElement root("DFX");
    auto* all_fx = root.createNewChildElement("ALL_FX");
    auto* panel = all_fx->createNewChildElement("PGUI");
    panel->setAttribute("SHO", 1);
    panel->setAttribute("F", 2);
    auto* chain = all_fx->createNewChildElement("FXC")->createNewChildElement("FXCHAIN");
    chain->setAttribute("A", (int) slots.size());
    auto* structure = all_fx->createNewChildElement("SGC")->createNewChildElement("SGCHAIN")->createNewChildElement("Structure");
    structure->setAttribute("As", 2 * (int) slots.size());

    for (size_t i = 0; i < slots.size(); ++i)
    {
        const Slot& slot = slots[i];
        const int s = (int) i;
        panel->setAttribute("EN" + juce::String(s), kind_name(slot.kind));

        auto* fx = chain->createNewChildElement("FX" + juce::String(s));
        fx->setAttribute("A", 0);
        fx->setAttribute("B", -1);
        fx->setAttribute("C", s);
        fx->setAttribute("D", slot.kind);
        const int on = FX_Catalogue::get_on_index(slot.kind);
        const int dry_wet = FX_Catalogue::get_dry_wet_index(slot.kind);
        for (int p = 0; p < FX_Catalogue::get_param_count(slot.kind); ++p)
        {
            if (p == on)
                add_param(*fx, s, slot.kind, p, 1.0f, 0);
            else if (p == dry_wet)
                add_param(*fx, s, slot.kind, p, 1.0f, 1);
            else if (is_overridden(slot, p))
                add_param(*fx, s, slot.kind, p, knob_value(slot, p), -1);
        }

        // On starts off, so that a test switches on only the slot it hears.
        add_master(*structure, s, kind_name(slot.kind), { 0, kOnHostBase + s, "On", 0.0f, FX_Catalogue::kSwitch, 11 });
        add_master(*structure, s, kind_name(slot.kind),
                   { 1, kDryWetHostBase + s, "Dry/Wet", knob_value(slot, dry_wet), FX_Catalogue::kKnob, 12 });
    }

    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<!-- Generated by tools/structure from " << origin << " and the effect catalogue; do not edit. -->\n"
         << root.toString(text_format()) << "\n";
    return text;
}
