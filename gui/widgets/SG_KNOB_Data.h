#pragma once

// The value record a VORN_SG_KNOB draws and edits. Its owner creates, fills
// and deletes it; the knob only points to it.
struct SG_KNOB_Data
{
    float value = 0.0f;          // the setting the pointer shows, 0 to 1
    float shown_value = 0.0f;    // the live value drawn as the arc, 0 to 1
    int style = 0;               // 0: arc from the start of the travel; 1: from the top
    float default_value = 0.0f;  // restored on double-click
};
