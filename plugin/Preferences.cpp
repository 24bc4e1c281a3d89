/*
 * Each preference lives in its own small text file: a missing file, or one that does not open,
 * means the table's default, and otherwise only content equal to "ON" means on. read_all reads
 * every index in order, and write replaces the whole file through WholeFileWriter.
 */
#include "plugin/Preferences.h"

#include "shapes/UserFolders.h"
#include "shapes/WholeFileWriter.h"

namespace
{
struct Entry
{
    const char* file_name;
    bool default_on;
};

// Indexed by Preferences::Index, so the rows must keep the enum's order; default_on is what a
// missing file reads as.
constexpr Entry kEntries[Preferences::Count] = {
    { "Allow_ESC_Key.txt", true },
    { "DC_to_Load.txt", true },
    { "use_MIDIINNOTE.txt", true },
    { "show_clicksforOBS.txt", false },
    { "use_MIDITHRU.txt", false },
    { "show_Animation.txt", true },
    { "show_Vask.txt", true },
};

constexpr const char* kOn = "ON";
constexpr const char* kOff = "OFF";
// The files hold two or three bytes; anything much longer is not ours.
constexpr juce::int64 kLongestContent = 16;
}

juce::File Preferences::file(int index)
{
    juce::String folder;
    _get_path_ZOLT_CURRENT_PLUGIN_Preferences(folder);
    return juce::File(folder + juce::translate(kEntries[index].file_name));
}

bool Preferences::default_value(int index) { return is_valid(index) && kEntries[index].default_on; }

bool Preferences::read(int index)
{
    if (! is_valid(index))
        return false;
    const juce::File f = file(index);
    if (! is_regular_file(f))
        return default_value(index);
    juce::FileInputStream in(f);
    if (! in.openedOk())
        return default_value(index);
    // An oversized file reads as off, not as the default.
    if (in.getTotalLength() > kLongestContent)
        return false;
    // The match is exact, so "ON" followed by a newline reads as off.
    return in.readEntireStreamAsString() == juce::translate(kOn);
}

Preferences::Values Preferences::read_all()
{
    Values values {};
    for (int index = 0; index < Count; ++index)
        values[(size_t) index] = read(index);
    return values;
}

bool Preferences::write(int index, bool on)
{
    // A failed write keeps the old value.
    return is_valid(index) && WholeFileWriter::write_text(file(index), juce::translate(on ? kOn : kOff));
}
