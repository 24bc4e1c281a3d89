#pragma once

#include <cstdint>

// The eighteen inputs through which other shape generators drive one, in slot order.
enum SG_INPUT : int32_t
{
    SG_INPUT_IN = 0,
    SG_INPUT_UP = 1,
    SG_INPUT_DOWN = 2,
    SG_INPUT_INERTIA = 3,
    SG_INPUT_MORPH = 4,     // position in the morph stack
    SG_INPUT_RATE = 5,
    SG_INPUT_SYNC = 6,
    SG_INPUT_REC = 7,
    SG_INPUT_RETRIG = 8,
    SG_INPUT_RESYNC = 9,
    SG_INPUT_A = 10,
    SG_INPUT_D = 11,
    SG_INPUT_S = 12,
    SG_INPUT_R = 13,
    SG_INPUT_TRIG = 14,
    SG_INPUT_OTHER = 15,
    SG_INPUT_PROC = 16,
    SG_INPUT_MIXER = 17,
    SG_INPUT_COUNT = 18
};

// Values of the inputs of a new shape generator, in slot order.
constexpr float kSGInputDefaults[SG_INPUT_COUNT] = {
    0.0f,    // In
    0.0f,    // Up
    0.0f,    // Down
    0.0f,    // Inertia
    0.0f,    // Morph
    0.81f,   // Rate
    0.0f,    // Sync
    0.5f,    // REC
    0.0f,    // Retrig
    0.0f,    // Resync
    0.0f,    // A
    0.1f,    // D
    0.5f,    // S
    0.2f,    // R
    0.0f,    // Trig
    0.0f,    // Other
    0.0f,    // Proc
    0.5f,    // Mixer
};

// The persisted record of a shape generator (its parameter block) with the
// run-time state of its evaluation. The handle SG owns it; a new one is
// zero-filled and then set to its construction values by SG::init_SG.
struct SG_PARAM_BLOCK
{
    bool morph_rebuilt;                         // run-time: the morph mix was rebuilt in this sub-block
    float SGC_GUI_FOLLOW_OUT[SG_INPUT_COUNT];   // final value of each input, what the evaluation uses
    int32_t SG_SHAPE_MORPH_MODE;                // 0 snap to the nearest shape, 1 eased blend, else linear blend
};
