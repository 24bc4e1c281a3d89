#pragma once

#include "shapes/SG_PARAM_BLOCK.h"

// What the evaluation reports back about the shape generator open in the
// shape editor. The chain owns it and sets the identity, property_edit and
// playing; the graph writes the rest on the audio thread.
struct SG_EDITOR_SGC_FOR_GUI_UPDATE
{
    bool property_edit = false;
    bool updated = false;
    float values[SG_INPUT_COUNT] = {};
    float values_copy[SG_INPUT_COUNT] = {};
    bool changed[SG_INPUT_COUNT] = {};
    int rk = -1;
    int lv = -1;
    int sg = -1;
    float x = 0.0f;
    float y = 0.0f;
    float out = 0.0f;
    bool playing = false;
};
