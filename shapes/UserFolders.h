#pragma once

#include <juce_core/juce_core.h>

// The user's data folders. Every _get_path_ helper replaces `path` with the
// folder's path ending in "/" and creates the folder when it is missing;
// failures to create show up later, when files are opened there.
//
// Linux layout: <config>/ZOLT/ holds "Shapes"; <config>/ZOLT/ZOLT Ondrix/
// holds "Presets" and "Preferences". <config> is $XDG_CONFIG_HOME when that
// is an absolute path, else ~/.config, as Linux desktop programs have it.
void _get_path_ZOLT(juce::String& path);
void _get_path_ZOLT_CURRENT_PLUGIN(juce::String& path);
void _get_path_ZOLT_SHAPES(juce::String& path);
void _get_path_ZOLT_SHAPES_LFO(juce::String& path);
void _get_path_ZOLT_SHAPES_SEQ(juce::String& path);
void _get_path_ZOLT_SHAPES_ENV(juce::String& path);
void _get_path_ZOLT_CURRENT_PLUGIN_Preferences(juce::String& path);

// The shape clipboard's file, "Clipboard.xml" in the "Shapes" folder.
void _get_path_ZOLT_SHAPES_Clipboard(juce::String& path);

// The shape folder of a generator's mode: "LFO" for modes 0, 1, 4 and 5,
// "SEQ" for 2, "ENV" for 3. False, and `path` untouched, for any other mode.
bool _get_path_ZOLT_SHAPES_of_Mode(int mode, juce::String& path);

// Returns true when the "Presets" folder already existed; otherwise creates
// it and returns false. For a save into the folder: a folder that exists
// tells every later load that the factory presets are installed.
bool _get_path_ZOLT_CURRENT_PLUGIN_Presets(juce::String& path, juce::String& other);

// The "Presets" folder's path as above, for looking only: the folder is
// never created here, so a first load cut short stays visible as a missing
// folder. True when it exists.
bool _find_path_ZOLT_CURRENT_PLUGIN_Presets(juce::String& path);

// True only for a regular file (or a link to one). Files of the user folders
// are read only then: opening a named pipe would wait for a writer for ever,
// and a device or a folder is no document, so those read as missing.
bool is_regular_file(const juce::File& file);
