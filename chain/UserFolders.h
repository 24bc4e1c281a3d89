#pragma once

#include <juce_core/juce_core.h>

// The user's data folders. Every helper replaces `path` with the folder's
// path ending in "/" and creates the folder when it is missing; failures to
// create show up later, when files are opened there.
//
// Linux layout: <user application data>/ZOLT/ holds "Shapes";
// <user application data>/ZOLT/ZOLT Ondrix/ holds "Presets" and "Preferences".
void _get_path_ZOLT(juce::String& path);
void _get_path_ZOLT_CURRENT_PLUGIN(juce::String& path);
void _get_path_ZOLT_SHAPES(juce::String& path);
void _get_path_ZOLT_SHAPES_LFO(juce::String& path);
void _get_path_ZOLT_SHAPES_SEQ(juce::String& path);
void _get_path_ZOLT_SHAPES_ENV(juce::String& path);
void _get_path_ZOLT_CURRENT_PLUGIN_Preferences(juce::String& path);

// Returns true when the "Presets" folder already existed; otherwise creates
// it and returns false, so the caller knows to install the factory presets.
bool _get_path_ZOLT_CURRENT_PLUGIN_Presets(juce::String& path, juce::String& other);
