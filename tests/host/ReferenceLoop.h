#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The host tests' reference loop: drums and a sustained A-minor chord, 4 bars
// of 4/4 at 120 BPM in stereo at 44.1 kHz, the same on every run and every
// platform.
constexpr double kReferenceRate = 44100.0;
constexpr double kReferenceBpm = 120.0;
constexpr double kReferenceSeconds = 4 * 4 * 60.0 / kReferenceBpm;

const juce::AudioBuffer<float>& reference_loop();
