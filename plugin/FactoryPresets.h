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

    // Writes every carried preset into `presets_folder` (a path ending in
    // "/"), creating pack folders as needed. The file name is the entry's
    // name part, cut before a trailing category tag in parentheses. Entries
    // whose name would leave the folder, and files that cannot be written,
    // are skipped. Returns the number of files written.
    static int install(const juce::String& presets_folder);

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
