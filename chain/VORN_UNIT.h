#pragma once

#include <juce_core/juce_core.h>

// Unit codes 0..59 say how a shape generator's normalised value reads as
// text: on knobs, in the editor and in the host.

// The highest MIDI note, which note knobs reach at their top.
constexpr int kHighestNote = 127;

// Appends the text of x for the unit code to `text` without clearing it.
// Codes outside 0..59, 26..40 and 49 append nothing.
void UNIT_get_LABEL(juce::String& text, int unit, float x);

// The unit code a rate value is shown with, by sync type: percent for no
// sync, then seconds, bars, hertz and notes; 0 for sync types outside 0..9.
int UNIT_rate_unit_for_sync(int sync_type);
