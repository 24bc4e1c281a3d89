#pragma once

#include <juce_core/juce_core.h>

// The favourite star's edit of a preset's name tag: the third character of
// the three-character tag at the end of the name ("Pad(C11)" -> "Pad(C10)"),
// or a new "(A01)" / "(A00)" tag for an untagged name.
struct PresetFavourite
{
    // The item's new name with the star `on`; empty when the item carries a
    // tag that is not three characters long (only the star changes then).
    static juce::String toggled_name(const juce::String& item, bool on);
    // The item cut before its last "(".
    static juce::String base_name(const juce::String& item);

    // Replaces `old_name` by `new_name` (ignoring case) in the stored name of
    // a preset file's text, the part after ":END"; the payload before it never
    // changes. Empty when the text has no stored name.
    static juce::String renamed_text(const juce::String& text, const juce::String& old_name,
                                     const juce::String& new_name);

    // Rewrites the stored name in `file` through a temporary file in the same
    // folder renamed over it. A missing, unreadable or unrecognised file is
    // left as it is; returns whether the file now carries the new name.
    static bool rewrite_file(const juce::File& file, const juce::String& old_name, const juce::String& new_name);
};
