/*
 * Points HOME and XDG_CONFIG_HOME at a new temporary folder, then starts JUCE; destruction shuts
 * JUCE down first, then deletes that folder.
 */
#include "BenchEnvironment.h"

#include <cstdlib>

BenchEnvironment::BenchEnvironment() : folder(juce::File::createTempFile("ondrix-bench-user"))
{
    folder.createDirectory();
    setenv("XDG_CONFIG_HOME", folder.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    juce_init = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

BenchEnvironment::~BenchEnvironment()
{
    juce_init.reset();
    folder.deleteRecursively();
}
