#pragma once

#include "plugin/POST_COMMAND.h"

// What the root component asks of the preset bar and its level meters.
class PresetBarReceiver
{
public:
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
};
