/*
 * Edits the favourite flag kept in a preset name's bracketed tag, and rewrites the stored name
 * inside a preset file to match. toggled_name derives the new name. renamed_text replaces the name
 * only after the file's last name mark. rewrite_file reads the file within the size limit, applies
 * that change and writes the whole file back.
 */
#include "gui/preset_bar/PresetFavourite.h"

#include "chain/PresetFile.h"
#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"

#include <cstring>

namespace
{
constexpr const char* kFavouriteTag = "(A01)";
constexpr const char* kPlainTag = "(A00)";
}

juce::String PresetFavourite::base_name(const juce::String& item)
{
    // E.g. "Pad(C11)" gives "Pad"; a name without "(" comes back as it is.
    return item.containsChar('(') ? item.upToLastOccurrenceOf("(", false, false) : item;
}

juce::String PresetFavourite::toggled_name(const juce::String& item, bool on)
{
    const juce::String base = base_name(item);
    if (! item.containsChar('(') || ! item.containsChar(')'))
        return base + (on ? kFavouriteTag : kPlainTag);
    const juce::String tag = item.fromLastOccurrenceOf("(", false, true).upToLastOccurrenceOf(")", false, true);
    // The tag is taken between the last "(" and the last ")"; e.g. "Pad(C11)" with the star off
    // gives tag "C11" and then "Pad(C10)".
    if (tag.length() != 3)
        return {};
    return base + "(" + tag.substring(0, 2) + (on ? "1" : "0") + ")";
}

juce::String PresetFavourite::renamed_text(const juce::String& text, const juce::String& old_name,
                                           const juce::String& new_name)
{
    const int end = text.lastIndexOf(PresetFile::kNameMark);
    if (end < 0)
        return {};
    const int name_start = end + (int) std::strlen(PresetFile::kNameMark);
    return text.substring(0, name_start) + text.substring(name_start).replace(old_name, new_name, true);
}

bool PresetFavourite::rewrite_file(const juce::File& file, const juce::String& old_name, const juce::String& new_name)
{
    if (! is_regular_file(file) || file.getSize() > PresetFile::kMaxTextBytes)
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
        return false;
    const juce::String text = juce::String::fromUTF8((const char*) bytes.getData(), (int) bytes.getSize());
    const juce::String renamed = renamed_text(text, old_name, new_name);
    if (renamed.isEmpty())
        return false;

    juce::MemoryOutputStream rewritten;
    // The text is written as UTF-8 with no byte-order mark, its line endings turned to CRLF.
    rewritten.writeText(renamed, false, false, "\r\n");
    return WholeFileWriter::write(file, rewritten.getData(), rewritten.getDataSize());
}
