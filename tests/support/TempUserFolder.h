#pragma once

#include <juce_core/juce_core.h>

// Points the user folders (XDG_CONFIG_HOME and HOME) at a fresh temporary
// folder for the lifetime of the object, so no test touches the real home.
class TempUserFolder
{
public:
    TempUserFolder();
    ~TempUserFolder();

    TempUserFolder(const TempUserFolder&) = delete;
    TempUserFolder& operator=(const TempUserFolder&) = delete;

    const juce::File& root() const { return folder; }
    // Deletes everything inside the folder: a fresh user folder again.
    void empty() const;
    // The plug-in folder ".../ZOLT/ZOLT Ondrix" inside it.
    juce::File plugin_folder() const;

private:
    juce::File folder;
    juce::String previous_config;
    juce::String previous_home;
};
