#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One preset pack: a sub-folder of the presets folder and the names of the
// presets found in it, kept in preset order without duplicates.
struct PRESET_PACK
{
    // Adds `preset_name` when `pack_name` names this pack (or the pack is not
    // used yet); answers whether the preset belongs to this pack.
    bool blind_add_preset(const juce::String& pack_name, const juce::String& pack_path,
                          const juce::String& preset_name);

    bool used = false;
    juce::String name;
    juce::String path;   // presets folder + name + "/"
    std::vector<juce::String> presets;
};
