/*
 * Adds preset names to a pack: the first call claims an unused pack, later calls add only to the
 * pack of the same name.
 */
#include "gui/packs/PRESET_PACK.h"

#include "gui/preset_bar/PresetList.h"

#include <algorithm>

bool PRESET_PACK::blind_add_preset(const juce::String& pack_name, const juce::String& pack_path,
                                   const juce::String& preset_name)
{
    if (! used)
    {
        used = true;
        name = pack_name;
        path = pack_path;
        presets = { preset_name };
        return true;
    }
    // Pack names and preset names are both compared ignoring case, so "Bass" and "bass" fall into
    // one pack and one preset.
    if (! name.equalsIgnoreCase(pack_name))
        return false;
    const bool known = std::any_of(presets.begin(), presets.end(),
                                   [&](const juce::String& p) { return p.equalsIgnoreCase(preset_name); });
    if (! known)
    {
        presets.push_back(preset_name);
        // Sorting after each new name keeps the list in PresetList's order without a separate
        // pass.
        std::sort(presets.begin(), presets.end(), PresetList::comes_before);
    }
    return true;
}
