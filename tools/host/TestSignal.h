#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A short musical phrase for demos and tests: an A-minor arpeggio of soft
// saw-like tones, one note per eighth at the given tempo, with a gentle
// decay, so that rhythmic and filtering effects have something to work on.
juce::AudioBuffer<float> make_test_signal(double sample_rate, double seconds, double bpm);
