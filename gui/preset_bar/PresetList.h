#pragma once

#include "chain/PresetFile.h"

#include <juce_core/juce_core.h>

class VORN_SG_SELECTOR;

// Fills the preset selector from the presets folder: every preset file of the
// folder and of its pack sub-folders, INIT first, then all of them by name,
// each item being the preset's relative name followed by its name tag.
class PresetList
{
public:
    // Files above the size the engine would read are skipped unread.
    static constexpr juce::int64 kMaxFileBytes = PresetFile::kMaxTextBytes;

    // The preset order: by the file name without ".txt", ignoring case,
    // where a name without a trailing number sorts as if followed by " 0".
    static bool comes_before(const juce::String& a, const juce::String& b);
    static juce::String sort_key(const juce::String& path_or_name);

    // The tail of a file's text from its last "(", when it has both brackets.
    static juce::String tag_text(const juce::String& file_text);

    // Rescans `folder` (a path ending in "/") into the selector's items and
    // packs. Only files that begin with `owner` + "_PRESET" are listed.
    // `current` (a relative name, or null) becomes the current item when
    // found: a name with its pack names that pack's file, a bare name the
    // file at the top level, never a pack file of the same name.
    static void refresh(VORN_SG_SELECTOR& selector, const juce::String& folder, const juce::String& owner,
                        const char* current);
    // The same in the user's presets folder.
    static void refresh(VORN_SG_SELECTOR& selector, const juce::String& owner, const char* current);
};
