#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The structure definition of the test bundle: one effect slot per kind of a
// kinds list, each slot's "On" and "Dry/Wet" driven by a master shape
// generator of its own that the host sees, so that a host test can switch and
// mix any kind alone.
//
// The kinds list has one line per slot, in slot order: the kind's id, then
// optionally ":" and knob settings "Name=value" separated by ";" (catalogue
// parameter names, normalised values). "#" starts a comment.
class KindsStructure
{
public:
    // Host parameter numbers of slot i's On and Dry/Wet.
    static constexpr int kOnHostBase = 100;
    static constexpr int kDryWetHostBase = 200;

    struct Knob
    {
        juce::String name;
        float value = 0.0f;
    };

    struct Slot
    {
        int kind = 0;
        std::vector<Knob> knobs;
    };

    // Reads a kinds list; false with the line's fault in `error`.
    static bool parse(const juce::String& list, std::vector<Slot>& slots, juce::String& error);

    // The definition's text: the readable short-form document that
    // tools/structure turns into a carrier table.
    static juce::String document(const std::vector<Slot>& slots, const juce::String& origin);
};
