#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// JUCE (the editor's timers and components, the hosted bundle need it) and a
// throw-away user folder, so that the processor's folders and preferences
// never land in the real home. A benchmark program holds one in main, so
// that JUCE shuts down before the program's static objects go: JUCE's last
// singletons still refer to some of them.
class BenchEnvironment
{
public:
    BenchEnvironment();
    ~BenchEnvironment();
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;

private:
    juce::File folder;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce_init;
};
