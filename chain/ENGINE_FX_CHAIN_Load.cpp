/*
 * Loads an effect document from a binary-packed XML block, either the built-in one decoded from
 * the embedded hex table or one handed in, and replaces the chain's slots, structure, decor and
 * level table with its contents before rebuilding. The PGUI element's "SHO" flag picks long or
 * short attribute names for every section, and StructureKeyReader hides that choice from the
 * readers. Sections are read in a fixed order: panel settings, slots, structure, decor, then the
 * level table. The level table must come after the structure because it resets every entry above
 * the highest loaded level.
 */
#include "chain/ENGINE_FX_CHAIN.h"

#include "chain/BuiltInStructure.h"
#include "chain/StructureCarrier.h"
#include "engine/Engine_FX.h"
#include "shapes/SG.h"
#include "shapes/SG_XmlValues.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
// Show mode every loaded structure ends with.
constexpr int kLoadedShowMode = 2;
// Generous caps on what a document may ask for: the built-in one has 7
// slots and 42 structure shape generators.
constexpr int kMaxSlots = 64;
constexpr int kMaxStructure = 1024;

// Returns the first direct child whose tag matches case-insensitively, or null. A null parent also
// gives null, so lookups can be nested without checks in between, as load_structure does three
// deep.
const juce::XmlElement* child_named(const juce::XmlElement* parent, const juce::String& tag)
{
    if (parent == nullptr)
        return nullptr;
    for (const auto* child : parent->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(tag))
            return child;
    return nullptr;
}

juce::XmlElement* child_named(juce::XmlElement* parent, const juce::String& tag)
{
    return const_cast<juce::XmlElement*>(child_named(static_cast<const juce::XmlElement*>(parent), tag));
}

// Reads a document's keys in its long or short form.
class StructureKeyReader
{
public:
    // Keeps a reference to the element, so a reader must not outlive it.
    StructureKeyReader(const juce::XmlElement& e, bool short_keys) : element(e), short_form(short_keys) {}

    const juce::String& key(const juce::String& long_key, const juce::String& short_key) const
    {
        return short_form ? short_key : long_key;
    }

    // Short form: an integer scaled by 100000, -1 for the default.
    float real(const juce::String& long_key, const juce::String& short_key, float fallback) const
    {
        // In the short form a stored -1 always yields the fallback, and a missing attribute reads
        // as -1, so it gets the fallback too.
        if (!short_form)
            return static_cast<float>(SG_XmlValues::read_double(element, long_key, fallback));
        const int32_t stored = SG_XmlValues::read_int(element, short_key, -1);
        return stored == -1 ? fallback : static_cast<float>(stored / SG_XmlValues::kShortScale);
    }

    int integer(const juce::String& long_key, const juce::String& short_key, int fallback) const
    {
        return SG_XmlValues::read_int(element, key(long_key, short_key), fallback);
    }

    bool flag(const juce::String& long_key, const juce::String& short_key, bool fallback) const
    {
        return SG_XmlValues::read_bool(element, key(long_key, short_key), fallback);
    }

    void text(const juce::String& long_key, const juce::String& short_key, char (&field)[kSGTextSize]) const
    {
        // A missing attribute gives JUCE's empty string, which is what gets copied.
        SG_copy_text(field, element.getStringAttribute(key(long_key, short_key)).toRawUTF8());
    }

private:
    const juce::XmlElement& element;
    bool short_form;
};
}   // namespace

void Engine_FX_Chain::Load_Vorn_FX_and_send_to_GUI_BINARY(std::vector<SG_Processor*>* knobs)
{
    // The built-in document is decoded here and then takes the same path as any other block.
    const juce::MemoryBlock block = StructureCarrier::decode(_HEXFILETOLOAD_HASH, _HEXFILETOLOAD_HASH_COUNT);
    Load_Vorn_FX_and_send_to_GUI_from_Block(block, knobs);
}

void Engine_FX_Chain::Load_Vorn_FX_and_send_to_GUI_from_Block(const juce::MemoryBlock& block,
                                                              std::vector<SG_Processor*>* knobs)
{
    std::unique_ptr<juce::XmlElement> document;
    // An empty block, or one getXmlFromBinary cannot read, leaves document null; the current chain
    // is then kept and only rebuilt.
    if (block.getSize() > 0)
        document = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    if (document != nullptr && document->getTagName().equalsIgnoreCase("DFX"))
    {
        // Old slots and structure are deleted first so the document replaces them; if there is no
        // first child, the chain stays empty.
        delete_children();
        delete_structure();
        if (juce::XmlElement* all_fx = document->getFirstChildElement())
            load_XML_VORN_FX(all_fx, knobs);
    }
    document.reset();
    Rebuild_FX_and_send_to_GUI();
}

void Engine_FX_Chain::load_XML_VORN_FX(juce::XmlElement* element, std::vector<SG_Processor*>* knobs)
{
    if (element == nullptr)
        return;
    const juce::XmlElement* pgui = child_named(element, "PGUI");
    // Without a PGUI element nothing is read, and since the caller has already deleted slots and
    // structure, the chain is left empty.
    if (pgui == nullptr)
        return;
    const bool short_keys = SG_XmlValues::read_bool(*pgui, "SHO", false);
    read_panel_settings(*pgui, short_keys);
    load_slots(*element, short_keys, knobs);
    load_structure(*element, short_keys);
    load_decor(*element, short_keys);
    // The level table comes last because it depends on the highest level among the shape
    // generators loaded just before.
    read_level_table(*pgui, short_keys);
}

void Engine_FX_Chain::read_panel_settings(const juce::XmlElement& pgui, bool short_keys)
{
    const StructureKeyReader r(pgui, short_keys);
    window_proportion = r.real("ZOLT_Lock_WH_Proportion", "A", 6.5f);
    lock_wh = r.flag("ZOLT_Lock_WH", "B", false);
    was_opengl = r.flag("ZOLT_wasopengl", "C", false);
    opengl_edited = r.integer("ZOLT_openGL_currently_edited", "D", 0);
    // Whatever the document's "MASTER_show_ZOLT" says, a loaded structure is shown.
    show_mode = kLoadedShowMode;
    screen_divider = r.real("Global_SCREEN_DIV", "G", 0.75f);
    r.text("TEMP_DEV_NAME_FOR_PRESET", "H", preset_owner);
}

void Engine_FX_Chain::load_slots(const juce::XmlElement& element, bool short_keys,
                                 std::vector<SG_Processor*>* knobs)
{
    juce::XmlElement* chain = child_named(const_cast<juce::XmlElement*>(child_named(&element, "FXC")), "FXCHAIN");
    if (chain == nullptr)
        return;
    // The slot count is capped at kMaxSlots; a missing or negative count creates no slots, but the
    // old ones are still deleted on the next line.
    const int count = std::min(SG_XmlValues::read_int(*chain, short_keys ? "A" : "FXCHAIN_size", 0), kMaxSlots);
    delete_children();
    for (int i = 0; i < count; ++i)
    {
        juce::XmlElement* slot_element = child_named(chain, "FX" + juce::String(i));
        auto* slot = new Engine_FX(slot_element, sample_rate, short_keys, bezier);
        // Each slot gets its own child chain whose index is its position in children, and the new
        // effect is attached to it.
        auto* child = new Engine_FX_Chain(rack, -1, static_cast<int>(children.size()), bezier, knobs, host_params);
        child->fx = slot;
        children.push_back(child);
        prepareToPlay(sample_rate);
    }
}

// Structure shape generators must sit on a level of the level table; one
// outside it is not loaded.
void Engine_FX_Chain::load_structure(const juce::XmlElement& element, bool short_keys)
{
    const juce::XmlElement* list = child_named(child_named(child_named(&element, "SGC"), "SGCHAIN"), "Structure");
    if (list == nullptr)
        return;
    // Capped at kMaxStructure; a count of zero or less leaves the current structure untouched.
    const int count = std::min(SG_XmlValues::read_int(*list, short_keys ? "As" : "structure_size", 0), kMaxStructure);
    if (count <= 0)
        return;
    std::vector<SG*> loaded;
    for (int j = 0; j < count; ++j)
    {
        const juce::XmlElement* sg_element = child_named(list, "SG" + juce::String(j));
        // Missing SGj elements are skipped, so the loaded list can be shorter than the count.
        if (sg_element == nullptr)
            continue;
        auto* sg = new SG();
        sg->load_XML_this(sg_element, short_keys);
        if (sg->block->ID_LV < 0 || sg->block->ID_LV >= kLevels)
        {
            delete sg;
            continue;
        }
        loaded.push_back(sg);
    }
    // The old structure is freed only after the new list is built; if every entry was rejected the
    // structure ends up empty.
    delete_structure();
    structure = std::move(loaded);
}

void Engine_FX_Chain::load_decor(const juce::XmlElement& element, bool short_keys)
{
    // Each of the four decor shape generators is loaded in place from its tag; a tag that is
    // absent leaves that generator as it was.
    const std::pair<const char*, SG*> decor[] = {
        { "SG_BACK", sg_back }, { "SG_FRONT", sg_front }, { "SG_PLAQUE", sg_plaque }, { "SG_PLAQUE2", sg_plaque2 }
    };
    for (const auto& [tag, sg] : decor)
        if (const juce::XmlElement* child = child_named(&element, tag))
            sg->load_XML_this(child, short_keys);
}

// Entries above the highest structure level are reset whatever the document
// says, so that closing and opening levels never brings back stale names.
void Engine_FX_Chain::read_level_table(const juce::XmlElement& pgui, bool short_keys)
{
    // With an empty structure highest is -1, so every entry is reset and none is read.
    const int highest = highest_structure_level();
    const StructureKeyReader r(pgui, short_keys);
    for (int k = 0; k < kLevels; ++k)
    {
        reset_level_entry(k);
        if (k > highest)
            continue;
        // Keys carry the level number, e.g. level 3 reads "WH_P3" in the long form and "EP3" in
        // the short one.
        const juce::String n(k);
        level_width[k] = r.real("WH_P" + n, "EP" + n, kDefaultLevelWidth);
        level_colour[k] = r.integer("WH_C" + n, "EC" + n, kDefaultLevelColour);
        level_shown[k] = r.flag("WH_S" + n, "ES" + n, true);
        r.text("WH_N" + n, "EN" + n, level_name[k]);
    }
}

int Engine_FX_Chain::highest_structure_level() const
{
    int highest = -1;
    for (const SG* sg : structure)
        highest = std::max(highest, sg->block->ID_LV);
    return highest;
}
