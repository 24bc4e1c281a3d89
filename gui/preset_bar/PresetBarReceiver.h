#pragma once

#include "engine/POST_COMMAND.h"

#include <juce_core/juce_core.h>

// What the root component asks of the preset bar and its level meters.
class PresetBarReceiver
{
public:
    // What the engine kept of the bar for the next editor window.
    struct SavedState
    {
        bool modified = false;
        bool help = false;
        bool settings = false;
        int meter = 0;   // 0 none, 1 input, 2 output pinned
    };

    virtual ~PresetBarReceiver() = default;

    // Rebuilds the preset menu and selects `name` (none: the selection stays).
    virtual void refresh_preset_list(const char* name) = 0;
    // Levels are 0..1.
    virtual void set_input_levels(float left, float right) = 0;
    virtual void set_output_levels(float left, float right) = 0;
    virtual void set_owner_name(const char* name) = 0;
    virtual void set_engine_running(bool running) = 0;
    virtual POST_COMMAND& posts() = 0;
    // The preferences panel's outbox, or none while it does not exist.
    virtual POST_COMMAND* settings_posts() = 0;

    // The veil over the bar, 0..1.
    virtual void set_fade_level(float level) = 0;
    // The help strip's text for the hovered element `id` (-1: none).
    virtual void set_Current_Help(const juce::String& text, int id) = 0;
    // Marks the current preset as changed since it was loaded or saved.
    virtual void mark_modified() = 0;
    // The engine did not write the preset the bar asked it to save.
    virtual void save_failed() = 0;
    virtual void show_preference(int index, bool on) = 0;
    virtual void restore(const SavedState& state) = 0;
    virtual void import_PRESET_Pack(const juce::String& path) = 0;
};
