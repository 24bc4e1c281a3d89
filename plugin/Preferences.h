#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The user's seven on/off options, one tiny text file each in the plug-in's
// "Preferences" folder holding exactly "ON" or "OFF". A missing file, or
// anything but a regular file in its place, means the option's default; any
// other content means off.
class Preferences
{
public:
    enum Index : int
    {
        EscapeClosesShapeEditor = 0,
        DoubleClickLoadsShape = 1,
        MidiNoteIn = 2,
        ShowClicks = 3,
        MidiThru = 4,
        Animation = 5,
        VaskDisplay = 6,
        Count = 7
    };

    using Values = std::array<bool, Count>;

    static bool is_valid(int index) { return index >= 0 && index < Count; }
    // The file of a valid index, in the preferences folder (created when missing).
    static juce::File file(int index);
    static bool default_value(int index);

    // The stored value of a valid index; false for any other index.
    static bool read(int index);
    // Every stored value, in index order.
    static Values read_all();
    // Replaces the file with "ON" or "OFF", whole or not at all; true when
    // it now holds the value. Other indexes do nothing.
    static bool write(int index, bool on);
};
