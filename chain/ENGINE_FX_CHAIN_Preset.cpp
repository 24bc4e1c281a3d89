// The preset document (host state and preset files) and the preset files.
#include "chain/ENGINE_FX_CHAIN.h"

#include "chain/PresetFile.h"
#include "shapes/SG.h"
#include "shapes/SG_XmlValues.h"
#include "shapes/UserFolders.h"

#include <cstring>

namespace
{
// The editor is never shorter than its minimum size; the upper bound only
// keeps a forged state from asking for an absurd window.
constexpr int kMinEditorHeight = 200;
constexpr int kMaxEditorHeight = 16384;
// A pending name must say something: shorter ones are taken as no name.
constexpr int kMinPendingNameLength = 3;

// Per lock value 0..6, the preset-load modes (bits 0..2) in which a partial
// load leaves the shape generator alone.
constexpr int kProtectedModes[] = { 0b001, 0b010, 0b100, 0b011, 0b101, 0b110, 0b111 };
// Seven lock values; e.g. lock 3 is 0b011 and so protects load modes 0 and 1 but not 2.
constexpr int kLockValues = static_cast<int>(std::size(kProtectedModes));
constexpr int kLoadModes = 3;

bool same_identity(const SG_PARAM_BLOCK& a, const SG_PARAM_BLOCK& b)
{
    return a.ID_RK == b.ID_RK && a.ID_LV == b.ID_LV && a.ID_FX == b.ID_FX && a.ID_SG == b.ID_SG;
}

// "PR" + n names slot n - 1; every "P" and "R" goes before the number is read.
int32_t preset_number_of(const juce::XmlElement& child)
{
    // Every P and R anywhere in the tag is removed, so "PR12" becomes "12" and names slot 11.
    return SG_XmlValues::parse_int(child.getTagName().removeCharacters("PR"));
}

juce::File presets_folder()
{
    juce::String path;
    _get_path_ZOLT_CURRENT_PLUGIN(path);
    return juce::File(path + juce::translate("Presets"));
}
}   // namespace

bool Engine_FX_Chain::lock_protects(int lock, int mode)
{
    // Out-of-range lock values or modes protect nothing.
    if (lock < 0 || lock >= kLockValues || mode < 0 || mode >= kLoadModes)
        return false;
    return (kProtectedModes[lock] >> mode & 1) != 0;
}

SG* Engine_FX_Chain::stored_sg_of(const SG* master_copy) const
{
    // Maps a master copy back to the live shape generator it was made from: the structure for a
    // level of 0 or more, an effect parameter otherwise.
    const SG_PARAM_BLOCK& b = *master_copy->block;
    if (b.ID_LV >= 0)
        return find_structure_sg(b.ID_RK, b.ID_LV, b.ID_FX, b.ID_SG);
    return find_param_sg(b.ID_FX, b.ID_SG);
}

SG* Engine_FX_Chain::master_copy_of(const SG* host_param_source) const
{
    if (host_param_source == nullptr)
        return nullptr;
    const SG_PARAM_BLOCK& b = *host_param_source->block;
    // Matched on all four identity numbers, with special entries skipped; a null source or no
    // match gives null.
    for (SG* entry : master)
        if (entry != nullptr && ! entry->block->is_special && same_identity(*entry->block, b))
            return entry;
    return nullptr;
}

SG* Engine_FX_Chain::master_entry_of(const VORN_HOST_PARAM* param) const
{
    // A record with no parameter, or whose index is -1 or past the end of the master list, has no
    // entry.
    if (param == nullptr || param->parameter() == nullptr || param->sg_index < 0
        || param->sg_index >= static_cast<int>(master.size()))
        return nullptr;
    return master[static_cast<size_t>(param->sg_index)];
}

void Engine_FX_Chain::fill_XML_VORN_PRESET(juce::XmlElement* parent, int guiHeight, bool withName)
{
    if (parent == nullptr)
        return;
    take_preset_snapshot(guiHeight, withName).fill_XML(*parent);
}

PresetSnapshot Engine_FX_Chain::take_preset_snapshot(int guiHeight, bool withName) const
{
    PresetSnapshot snapshot;
    // Each pass makes room and copies again from the start, until the snapshot reports that it
    // holds everything.
    do
    {
        snapshot.make_room();
        copy_preset_into(snapshot, guiHeight, withName);
    } while (! snapshot.complete());
    return snapshot;
}

void Engine_FX_Chain::copy_preset_into(PresetSnapshot& snapshot, int guiHeight, bool withName) const
{
    snapshot.begin(guiHeight, withName, current_preset_name);
    for (const SG* entry : master)
    {
        if (entry == nullptr || entry->block->is_special)
            continue;
        const SG_PARAM_BLOCK& b = *entry->block;
        // Entries with no preset slot are not saved; the data comes from the live shape generator,
        // with a flag for morph mode.
        const int slot = b.SG_VPG[VORN_VPG_PRESET];
        if (slot == -1)
            continue;
        if (const SG* stored = stored_sg_of(entry))
            snapshot.add(slot, *stored, b.SG_MODE == 1);
    }
}

void Engine_FX_Chain::Load_XML_VORN_PRESET(juce::XmlElement* presetData, bool partial)
{
    if (presetData == nullptr)
        return;
    const bool short_keys = SG_XmlValues::read_bool(*presetData, "SHO", false);

    const int height = SG_XmlValues::read_int(*presetData, "GUIH", 0);
    const juce::String name = presetData->getStringAttribute("LP");
    // The editor height and the pending name are taken only together; e.g. a height of 100 with a
    // valid name is raised to 200.
    if (height > 0 && name.length() >= kMinPendingNameLength)
    {
        pending_editor_height = true;
        pending_editor_height_px = juce::jlimit(kMinEditorHeight, kMaxEditorHeight, height);
        pending_preset_name = name;
    }

    for (const auto* child : presetData->getChildIterator())
    {
        const int32_t n = preset_number_of(*child);
        // Tags that give no positive number are ignored; "PR1" loads into slot 0.
        if (n <= 0)
            continue;
        SG* target = nullptr;
        // The target is the first structure shape generator connected to the master that has this
        // preset slot.
        for (SG* sg : structure)
            if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] == n - 1)
            {
                target = sg;
                break;
            }
        const SG* copy = master_copy_of(target);
        // The target must also have a master copy, whose lock value decides protection in a
        // partial load; no target means no copy.
        if (copy == nullptr)
            continue;
        if (partial && lock_protects(copy->block->SG_VPG[VORN_VPG_LOCK], editor_load_mode))
            continue;
        target->load_XML_this_PRESET(child, short_keys);
    }
}

void Engine_FX_Chain::copy_host_param_positions_to_master()
{
    if (host_params == nullptr)
        return;
    for (const VORN_HOST_PARAM* param : *host_params)
    {
        // Copies the live input position into each master copy that a host parameter points at.
        SG* entry = master_entry_of(param);
        const SG* source = entry != nullptr ? stored_sg_of(entry) : nullptr;
        if (source != nullptr)
            entry->block->SG_GUI_POS_CURRENT_IN = source->block->SG_GUI_POS_CURRENT_IN;
    }
}

void Engine_FX_Chain::reset_host_params_to_defaults()
{
    if (host_params == nullptr)
        return;
    for (const VORN_HOST_PARAM* param : *host_params)
    {
        SG* entry = master_entry_of(param);
        // Protected entries keep their positions; the others get their default on both the live
        // generator and the master copy, so slots absent from the preset end at the default.
        if (entry == nullptr || lock_protects(entry->block->SG_VPG[VORN_VPG_LOCK], editor_load_mode))
            continue;
        const float position = entry->block->SG_GUI_POS_DEFAULT;
        if (SG* source = stored_sg_of(entry))
            source->block->SG_GUI_POS_CURRENT_IN = position;
        entry->block->SG_GUI_POS_CURRENT_IN = position;
    }
}

bool Engine_FX_Chain::Save_ZOLT_Preset(char* path, bool, char* pack)
{
    if (path == nullptr)
        return false;
    // The path is read up to kPathBytes bytes, so an unterminated buffer is not read past that.
    const juce::String preset_path = juce::String::fromUTF8(path, static_cast<int>(strnlen(path, PresetFile::kPathBytes)));
    // The caller reads the saved name from the document path left in its buffer.
    PresetFile::document_path(preset_path).copyToUTF8(path, PresetFile::kPathBytes);

    juce::XmlElement root("PRESET");
    fill_XML_VORN_PRESET(&root, 0, false);
    copy_host_param_positions_to_master();
    return PresetFile::save(preset_path, presets_folder(), PresetFile::document_block(root),
                            PresetFile::owner_tag(juce::String::fromUTF8(preset_owner)),
                            pack != nullptr ? juce::String::fromUTF8(pack) : juce::String());
}

bool Engine_FX_Chain::Load_ZOLT_Preset(char* path, char* owner)
{
    if (path == nullptr)
        return false;
    const juce::String preset_path = juce::String::fromUTF8(path, static_cast<int>(strnlen(path, PresetFile::kPathBytes)));
    // With no owner given, the chain's own preset owner builds the tag.
    const juce::String tag = PresetFile::owner_tag(juce::String::fromUTF8(owner != nullptr ? owner : preset_owner));

    const PresetFile::Decoded decoded = PresetFile::load(preset_path, presets_folder(), tag);
    if (decoded.error != PresetFile::kLoaded)
    {
        // Load errors are posted with their code and the load returns false.
        ___POST_g(decoded.error);
        return false;
    }
    // An entry that is no preset document is reported like one that cannot
    // be unpacked: loading nothing without a word would look like success.
    const auto root = PresetFile::read_document(decoded.document);
    if (root == nullptr)
    {
        ___POST_g(PresetFile::kCannotExtract);
        return false;
    }

    // Defaults come first, then the partial load, then the host values, so the host sees the
    // positions the preset left.
    reset_host_params_to_defaults();
    Load_XML_VORN_PRESET(root->getFirstChildElement(), true);
    HOST_PARAM_update_all_values_after_preset_Load();
    return true;
}
