/*
 * Turns a pack archive into preset files under the presets folder. The pack name is taken from the
 * archive's file name, and its folder must lie inside the presets folder. Each zip entry then goes
 * through write_entry, which applies the per-entry and running-total byte caps. The Result tells
 * whether the name failed, the archive failed or some presets were written.
 */
#include "gui/packs/PresetPackImport.h"

#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"

namespace
{
constexpr const char* kOwner = "ZOLT Ondrix";
constexpr const char* kPackPrefix = "_PACK_";
constexpr const char* kPresetExtension = ".txt";

bool has_control_character(const juce::String& text)
{
    // Any code point below 0x20 or equal to 0x7f marks the text as unusable in a file name.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return true;
    return false;
}
}

juce::String PresetPackImport::prefix() { return juce::String(kOwner) + kPackPrefix; }

bool PresetPackImport::is_safe_folder_name(const juce::String& name)
{
    // A leading dot rules out "." and ".." as well as hidden folders, and slashes of either kind
    // would make the name a path.
    return name.isNotEmpty() && ! name.startsWithChar('.') && ! name.containsAnyOf("/\\")
           && ! has_control_character(name);
}

juce::String PresetPackImport::pack_name(const juce::String& base_name)
{
    if (! base_name.containsIgnoreCase(prefix()))
        return {};
    const juce::String pack = base_name.replace(prefix(), "");
    return is_safe_folder_name(pack) ? pack : juce::String();
}

PresetPackImport::Result PresetPackImport::import(const juce::File& archive, const juce::File& presets_folder)
{
    Result result;
    result.pack = pack_name(archive.getFileNameWithoutExtension());
    // Until this point the outcome stays NotAPack, so a bad name and a missing or non-regular file
    // give the same answer.
    if (result.pack.isEmpty() || ! is_regular_file(archive))
        return result;
    const juce::File pack_folder = presets_folder.getChildFile(result.pack);
    if (! pack_folder.isAChildOf(presets_folder))
        return result;

    // From here on every early return reports BadArchive, and only a written preset turns it into
    // Imported.
    result.outcome = Outcome::BadArchive;
    juce::ZipFile zip(archive);
    if (zip.getNumEntries() > kMaxEntries)
        return result;
    juce::int64 total = 0;
    // The loop stops as soon as the running total passes kMaxTotalBytes, so a later entry that
    // would add more is never opened.
    for (int i = 0; i < zip.getNumEntries() && total <= kMaxTotalBytes; ++i)
        if (write_entry(zip, i, pack_folder, total))
            ++result.presets;
    if (result.presets > 0)
        result.outcome = Outcome::Imported;
    return result;
}

// Writes entry `index` when it is a preset file that lands inside the pack
// folder; the whole entry is read into memory first, within the caps.
bool PresetPackImport::write_entry(juce::ZipFile& zip, int index, const juce::File& pack_folder, juce::int64& total)
{
    const juce::ZipFile::ZipEntry* entry = zip.getEntry(index);
    if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize > kMaxEntryBytes)
        return false;
    const juce::String& name = entry->filename;
    if (! name.endsWithIgnoreCase(kPresetExtension) || name.startsWithChar('/') || name.containsChar('\\')
        || has_control_character(name))
        return false;
    const juce::File target = pack_folder.getChildFile(name);
    if (! target.isAChildOf(pack_folder))
        return false;

    std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(index));
    if (in == nullptr)
        return false;
    juce::MemoryBlock bytes;
    // Asking for one byte more than the cap shows whether the stream holds more than
    // kMaxEntryBytes, whatever size the entry's header claimed.
    const auto read = in->readIntoMemoryBlock(bytes, kMaxEntryBytes + 1);
    if (read > (size_t) kMaxEntryBytes)
        return false;
    // Bytes count towards the total even when writing the file later fails.
    total += (juce::int64) read;
    if (total > kMaxTotalBytes)
        return false;
    return target.getParentDirectory().createDirectory().wasOk() && WholeFileWriter::write(target, bytes);
}
