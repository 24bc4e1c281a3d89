#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/shape_editor/PreviewRowReceiver.h"
#include "shapes/SG_PARAM_BLOCK.h"

class SG;

// What the root component asks of the shape editor's side panel.
class SidePanelReceiver
{
public:
    virtual ~SidePanelReceiver() = default;

    virtual void update_SG_Current(SG* sg) = 0;
    virtual void reset_SG_SHAPE_SELECT() = 0;
    // Queues a message to the panel itself (JUCE's command messages).
    virtual void post_command_message(int id) = 0;
    virtual void set_escape_closes(bool on) = 0;
    virtual void set_double_click_loads(bool on) = 0;
    // Shows a knob's caption and value for a while (empty text for none);
    // nothing when the panel has no value label.
    virtual void show_value_label(const char* text) = 0;
    // Knobs not being dragged take the values that changed; each knob's
    // secondary value likewise.
    virtual void update_property_knobs(const float (&values)[SG_INPUT_COUNT],
                                       const float (&secondary)[SG_INPUT_COUNT]) = 0;
    virtual PreviewRowReceiver& preview_row() = 0;
    virtual POST_COMMAND& posts() = 0;
};
