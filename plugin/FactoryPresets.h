#pragma once

#include <juce_core/juce_core.h>

class Engine_FX_Chain;

// The factory presets that the program carries as whole preset-file texts
// (_PRESET_BUNDLE_STRINGS), and their installation into a new presets folder.
class FactoryPresets
{
public:
    // The name of the preset that every start loads.
    static constexpr const char* kInitName = "INIT";

    // The first load's step, run by every load: when the user's presets
    // folder is missing, the carried presets are written into a folder of
    // their own beside it, moved into place only when every one is written
    // (WholeFolderWriter). So a load cut short by a full disk or a killed
    // process leaves no presets folder, and a later load installs them all.
    // A folder that exists is left as the user keeps it, whatever was
    // deleted, changed or added there. Returns the folder's path, ending in
    // "/".
    static juce::String install_on_first_load();

    // Writes every carried preset into `presets_folder` (a path ending in
    // "/"), creating pack folders as needed. The file name is the entry's
    // name part, cut before a trailing category tag in parentheses; entries
    // whose name would leave the folder are skipped. Stops at the first file
    // that cannot be written; true when none failed.
    static bool install(const juce::String& presets_folder);

    // The INIT preset's text as the preset writer makes it from the built-in
    // structure: what tools/presets writes into the carried table.
    static juce::String make_init_text();

    // The preset-file text of a chain's current state, named `name_part`,
    // its archive entry named after `stem`.
    static juce::String text_of(Engine_FX_Chain& chain, const juce::String& name_part, const juce::String& stem);

    // The archive entry's date of every carried preset, fixed so that
    // regenerating the table gives the same bytes.
    static juce::Time entry_time();

    // The file name stem of an entry: its name part without a category tag.
    static juce::String stem_of(const juce::String& entry);
};
