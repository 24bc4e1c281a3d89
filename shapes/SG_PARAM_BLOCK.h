#pragma once

#include <cstdint>
#include <type_traits>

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

// Indexes of SG_VPG: the numbers that tie a generator to the host and presets.
enum VORN_VPG : int32_t
{
    VORN_VPG_VST = 0,      // host-parameter number
    VORN_VPG_PRESET = 1,   // preset slot number
    VORN_VPG_GROUP = 2,    // group number
    VORN_VPG_LOCK = 3,     // lock number
    VORN_VPG_COUNT = 4
};

constexpr int kSGTextSize = 128;
constexpr int kSGColourCount = 13;
constexpr int kSGDisplayValueCount = 64;
constexpr int kSGDisplayGroupCount = 4;

// Two front-panel trail points with their glow.
struct SG_REC_STATE
{
    float trail_x[2];
    float trail_y[2];
    float trail_glow[2];
    int32_t trail_slot;
    bool trail_recording;
};

// The persisted record of a shape generator (its parameter block) with the
// run-time state of its evaluation. The handle SG owns it; a new one is
// zero-filled and then set to its construction values by SG::init_SG. The
// record is trivially copyable: copies of a generator take it whole. Texts
// are UTF-8 and always NUL-terminated inside their field.
struct SG_PARAM_BLOCK
{
    // identity
    int32_t ID_RK;
    int32_t ID_LV;   // negative for the parameter generators of an effect slot
    int32_t ID_FX;
    int32_t ID_SG;
    char SG_NAME[kSGTextSize];
    char SG_FINAL_LABEL[kSGTextSize];

    int32_t SG_MODE;   // 0 static curve at the knob, 1 running modulator, else the third path
    float SG_GUI_POS_CURRENT_IN;    // knob position, the x read on the shape
    float SG_GUI_POS_CURRENT_OUT;   // the shape's value there
    float SG_GUI_POS_FOLLOW_OUT;    // the final output after the inputs
    float SG_GUI_POS_DEFAULT;
    bool value_changed;   // run-time: new values were published in this sub-block
    bool morph_rebuilt;   // run-time: the morph mix was rebuilt in this sub-block
    bool SG_IS_MASTER;
    bool SG_IS_CONNECTED_TO_MASTER;
    int32_t SG_VPG[VORN_VPG_COUNT];   // -1 for none
    int32_t host_param_index;         // run-time

    // links to other generators; -1 for none
    int32_t CONNECTED_TO_PARENT_SG;
    int32_t CONNECTED_TO_PARENT_LV;
    int32_t CONNECTED_TO_CHILD_GUI_FOLLOW_SG;
    int32_t CONNECTED_TO_CHILD_GUI_FOLLOW_LV;
    int32_t CONNECTED_TO_CHILD_FX_LABEL_LV;
    int32_t CONNECTED_TO_CHILD_FX_LABEL_FX;
    int32_t CONNECTED_TO_CHILD_FX_LABEL_SG;

    // front-panel display
    uint32_t SG_COLOR_[kSGColourCount];   // ARGB words
    int32_t SG_COLOR_DEFAULT;
    float FFX_PARAM[kSGDisplayValueCount];
    bool FFX_GROUP[kSGDisplayGroupCount];
    bool is_special;   // run-time: one of the chain's decoration generators

    // run-time display trail
    SG_REC_STATE rec_state;
    int32_t rec_counter;
    int32_t rec_step;
    bool rec_changed;
    bool host_forced;
    bool trig_fired;

    bool SG_GENERATES_VORN_TRIGS;
    // rectangles, fractions of the level's area and of the front panel
    float SG_GUI_X;
    float SG_GUI_Y;
    float SG_GUI_W;
    float SG_GUI_H;
    float SG_MASTER_GUI_X;   // below 0: the chain places the element
    float SG_MASTER_GUI_Y;
    float SG_MASTER_GUI_W;
    float SG_MASTER_GUI_H;
    float SG_MASTER_FINAL_LABEL_X;
    float SG_MASTER_FINAL_LABEL_Y;
    float SG_MASTER_FINAL_LABEL_HSIZE;
    float SG_MASTER_FINAL_LABEL_FONT;
    float SG_MASTER_FINAL_UNIT_X;
    float SG_MASTER_FINAL_UNIT_Y;
    float SG_MASTER_FINAL_UNIT_HSIZE;
    float SG_MASTER_FINAL_UNIT_FONT;
    bool is_on_switch;   // set by the effect slot
    bool is_dry_wet;     // set by the effect slot
    bool gui_dirty;      // run-time: the open shape editor needs this generator's state

    // timing
    double sample_rate;
    int32_t block_size;
    int32_t SG_SYNC;          // sync type of the period
    int32_t SG_SYNC_PARENT;   // sync type of the rate source
    double SG_SYNC_BAR_IN_SECOND;
    double phase;            // run-time, wrapped below 1000
    double phase_unscaled;   // run-time, wrapped below 1000
    double phase_rate;       // run-time: cycles per sample
    bool SG_STICK_SECOND_LFO_TO_HOST;
    bool resync_pending;   // run-time
    bool retrig_armed;     // run-time

    // shape-editor settings
    int32_t SG_GRID_XY_LINK;
    int32_t SG_GRID_X;
    int32_t SG_GRID_Y;
    int32_t SG_GRID_SNAP;
    int32_t SG_PENCIL_MODE;
    int32_t SG_GUI_SHOWS_AS;
    int32_t SG_GUI_SHOWS_IS;
    int32_t SG_GUI_SHOWS_AS_FORCED;   // -1 for none

    // the eighteen inputs
    float SGC_GUI_CURRENT_IN[SG_INPUT_COUNT];    // knob value of each input
    float SGC_GUI_CURRENT_OUT[SG_INPUT_COUNT];   // shape value read for each input
    float SGC_GUI_FOLLOW_OUT[SG_INPUT_COUNT];    // final value of each input, what the evaluation uses
    int32_t SGC_P[SG_INPUT_COUNT];               // ID_SG of the generator feeding each input; -1 for none
    int32_t SG_SHAPE_MORPH_MODE;                 // 0 snap to the nearest shape, 1 eased blend, else linear blend
    int32_t SG_UNIT;                             // unit code of the value text
};

static_assert(std::is_trivially_copyable<SG_PARAM_BLOCK>::value, "the record is copied whole");

// Copies text into a fixed-size field: cut at a UTF-8 character boundary so
// that it fits with its terminating NUL.
void SG_copy_text(char (&field)[kSGTextSize], const char* text);

// Grid counts divide the shape into columns and rows: a count read from a
// generator or a document is brought into 2..64 before use, so that no
// division by zero or below two lines reaches the snap lists and pencils.
constexpr int32_t kSGGridMin = 2;
constexpr int32_t kSGGridMax = 64;
inline int32_t SG_clamp_grid(int32_t count) { return count < kSGGridMin ? kSGGridMin : (count > kSGGridMax ? kSGGridMax : count); }
