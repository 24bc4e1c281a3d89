#pragma once

#include <juce_core/juce_core.h>

// Unpacks a preset pack ("ZOLT Ondrix_PACK_" + name + ".zip") into the
// sub-folder of the presets folder named after the pack. Entries are read
// one by one in memory within size caps; only preset files (".txt") are
// written, each below the pack folder; links and entries whose names would
// leave the pack folder are skipped.
class PresetPackImport
{
public:
    static constexpr juce::int64 kMaxEntryBytes = 8 * 1024 * 1024;
    static constexpr juce::int64 kMaxTotalBytes = 256 * 1024 * 1024;
    static constexpr int kMaxEntries = 10000;

    enum class Outcome
    {
        Imported,
        NotAPack,        // the file name is no pack name
        BadArchive,      // no archive, or no preset in it
    };

    struct Result
    {
        Outcome outcome = Outcome::NotAPack;
        juce::String pack;
        int presets = 0;   // preset files written
    };

    static juce::String prefix();
    // The pack's name from a file name without extension, or empty when the
    // name holds no prefix or gives a name that cannot be a folder of ours.
    static juce::String pack_name(const juce::String& base_name);
    static bool is_safe_folder_name(const juce::String& name);

    static Result import(const juce::File& archive, const juce::File& presets_folder);

private:
    static bool write_entry(juce::ZipFile& zip, int index, const juce::File& pack_folder, juce::int64& total);
};
