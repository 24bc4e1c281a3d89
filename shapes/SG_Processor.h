#pragma once

#include "shapes/SG_PARAM_BLOCK.h"
#include "shapes/SG_ProcOperation.h"
#include "shapes/fast_Bezier.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class SG;
class VORN_SHAPE_Store;
struct VORN_SHAPE_SEGMENT_Store;
struct SG_EDITOR_SGC_FOR_GUI_UPDATE;

// One node of the modulation graph: evaluates one shape generator per
// sub-block, after its parent and its inputs, and leaves one value or one
// value per sample in output. A node never owns the nodes it links to; the
// chain's lists own them. A node with no shape generator is a knob node: a
// constant source holding the value of one input's knob.
class SG_Processor
{
public:
    static constexpr int kOutputSize = 65;
    static constexpr int kMaxSubBlock = 64;
    static constexpr int kRecordPoints = 512;

    // A node of shape_generator in its initial state, its positions taken from the record.
    SG_Processor(SG* shape_generator, fast_Bezier* table);
    // A knob node holding value.
    static SG_Processor* make_knob(fast_Bezier* table, float value);
    ~SG_Processor();
    SG_Processor(const SG_Processor&) = delete;
    SG_Processor& operator=(const SG_Processor&) = delete;

    // Builds the tree below this node. (rk, lv, sg) names the shape generator
    // open in the shape editor; every node created here is appended to node_list.
    void SG_Process_node_construct(std::vector<SG*>* sgs, int rk, int lv, int sg,
                                   std::vector<SG_Processor*>* editor_knobs, std::vector<SG_Processor*>* node_list,
                                   int* level_colours);
    // Prepares the tree below this node for one sub-block; true when it must be evaluated.
    // sub_block counts the caller's sub-blocks from 1: a node reached again
    // in the same sub-block (shared by several roots) is prepared once. The
    // other arguments must stay the same within a sub-block.
    bool SG_Process_node_Pre_Process_Init(std::vector<SG*>* sgs, double rate, bool rebuilt, bool collect_inputs,
                                          double seconds_per_bar, bool tempo_changed, uint64_t sub_block);
    // Evaluates this node, its parent and its inputs for n samples (1..64).
    void SG_Process_node_Process(juce::AudioPlayHead::CurrentPositionInfo* info, std::vector<SG*>* sgs,
                                 const float* left, const float* right, int* trigs, int n,
                                 SG_EDITOR_SGC_FOR_GUI_UPDATE* gui, bool rebuilt, bool follow_inputs,
                                 double seconds_per_bar, bool tempo_changed);
    void OPTIMIZATION_Clear();
    // Park the open shape generator's input values in its knob nodes while a
    // property is edited, and take them back when the editing ends. Parking
    // also points the editor's knob slots at those knob nodes.
    void SG_Process_Store_Value_To_Fake(int rk, int lv, int sg_id, std::vector<SG_Processor*>* editor_knobs);
    void SG_Process_Restore_Value_From_Fake(int rk, int lv, int sg_id);

    // Sync types of a rate: 0 and 1 seconds, 2 tempo, 3 Hz, 4 note; any other
    // type reads as seconds. The tempo type uses the generator's seconds per bar.
    double SYNC_Translate_01_to_Real_Second(float value, int type) const;
    float SYNC_Translate_Real_Second_to_01(double seconds, int type) const;

    // Sync type index of a Sync value, and tempo step of a Rate value.
    static int sync_index(float value);
    static int rate_step(float value);
    // Proc operation index of a Proc value.
    static int proc_index(float value);

    SG* sg;
    SG_Processor* parent = nullptr;
    SG_Processor* inputs[SG_INPUT_COUNT] = {};
    std::vector<SG_Processor*> active_inputs;   // the connected inputs, in slot order
    std::vector<int> active_input_slots;
    int active_input_count = 0;
    SG_Processor* knobs[SG_INPUT_COUNT] = {};
    SG_Processor* referrer = nullptr;
    fast_Bezier* bezier;
    float output[kOutputSize] = {};
    int output_per_sample = 0;
    float pos_in = 0.0f;
    float pos_out = 0.0f;
    float pos_follow = 0.0f;
    float prev_in = 0.0f;
    float prev_out = 0.0f;
    float prev_follow = 0.0f;
    float trig_last_x = 1.0f;
    int pending_trigs = 0;
    float derive_last = 0.5f;
    float last_shape_scale = 1.0f;
    float slide_up = 1.0f;
    float slide_down = 1.0f;
    float slide_inertia = 1.0f;
    float slide_velocity = 0.0f;
    float rec_last_value = 0.0f;
    int rec_hold = -1;
    bool rec_active = false;
    bool rec_from_referrer = false;
    std::unique_ptr<float[]> rec_buffer;
    int rec_index = 0;
    int rec_start_index = 0;
    bool visited = false;
    float prev_inputs[SG_INPUT_COUNT];
    float readahead = 0.0f;
    bool last_play_state = false;
    int last_segment = -1;
    int last_grid_cell = -1;
    int last_tick = -1;
    double sample_rate = 44100.0;
    bool needs_processing = true;
    bool live_knobs[SG_INPUT_COUNT] = {};
    float retrig_last = 2.0f;

private:
    // Every curve through its lookup and glide, a shared node prepared on
    // every path that reaches it: made so only under StraightforwardPaths.
    const bool straightforward;

    // Per-call arguments of one evaluation, passed down the tree unchanged.
    struct Frame
    {
        juce::AudioPlayHead::CurrentPositionInfo* info;
        std::vector<SG*>* sgs;
        const float* left;
        const float* right;
        int* trigs;
        int n;
        SG_EDITOR_SGC_FOR_GUI_UPDATE* gui;
        bool rebuilt;
        bool follow_inputs;
        double seconds_per_bar;
        bool tempo_changed;
    };

    SG_Processor* link_node(SG* target, std::vector<SG_Processor*>* node_list);
    void build_link(SG_Processor* node, std::vector<SG*>* sgs, int rk, int lv, int sg_id,
                    std::vector<SG_Processor*>* editor_knobs, std::vector<SG_Processor*>* node_list,
                    int* level_colours);
    void build_parent(std::vector<SG*>* sgs, int rk, int lv, int sg_id, std::vector<SG_Processor*>* editor_knobs,
                      std::vector<SG_Processor*>* node_list, int* level_colours);
    void build_inputs(std::vector<SG*>* sgs, int rk, int lv, int sg_id, std::vector<SG_Processor*>* editor_knobs,
                      std::vector<SG_Processor*>* node_list, int* level_colours);
    void point_editor_knobs(std::vector<SG_Processor*>* editor_knobs);
    bool static_curve_changed();
    void collect_active_inputs();

    void process(const Frame& f);
    bool is_open_in_editor(const SG_EDITOR_SGC_FOR_GUI_UPDATE* gui) const;
    void publish(const Frame& f);
    void publish_to_editor(SG_EDITOR_SGC_FOR_GUI_UPDATE* gui);
    void evaluate_inputs(const Frame& f);
    float control_value(int input, const Frame& f) const;
    void update_timing(const Frame& f);
    bool update_rate_and_sync(float& rate, float sync);
    void retrigger(float retrig, float resync, int step, const Frame& f);
    bool realign_to_host(const juce::AudioPlayHead::CurrentPositionInfo* info, int step);
    int own_proc_index() const;

    VORN_SHAPE_Store* morphed_shape();
    void run_shape(const Frame& f, int proc);
    void play_shape(const Frame& f, int proc, VORN_SHAPE_Store& shape);
    void remove_jump(float reference, int n);
    void update_trail(const Frame& f);
    void run_static_curve(const Frame& f);
    void follow_source(const SG_Processor& source, VORN_SHAPE_Store& shape, int n);
    void pass_source_through(const SG_Processor& source, const VORN_SHAPE_SEGMENT_Store& segment, int n);
    bool glides_at_once() const;
    bool converts_sync() const;
    float source_value(float v, bool converts) const;
    void settle_or_smooth(const Frame& f, SG_Processor* source, float y);
    void update_slide_coefficients(const Frame& f, SG_Processor* source);
    void update_readahead(SG_Processor* source, float up);
    float glide_entry(int k, int n, float target, bool has_source);
    float smooth_step(float target, bool has_source);

    // Proc operations
    void apply_proc_operation(int proc, const Frame& f);
    SG_ProcOperation::Signal other_operand(int proc) const;
    SG_ProcOperation::Signal mixer_operand() const;
    float retime_position(float x);
    float read_other_shape(float x);

    // Triggers
    float read_shape(int k, float x, double bars, VORN_SHAPE_Store& shape, const Frame& f);
    void raise_trigs(int k, float x, double bars, const VORN_SHAPE_Store& shape, int segment, const Frame& f);
    int tick_in_bar(int ticks);
    double bars_per_cycle() const;
    void flush_pending_trigs(int* trigs);

    // Recording into the shape
    bool record(const Frame& f, int proc, const VORN_SHAPE_Store& shape);
    SG_Processor* recording_source() const;
    float record_position(int proc, const VORN_SHAPE_Store& shape);
    void write_point(int point, float value, bool per_sample);
    void play_recording_source(const Frame& f, int proc, const VORN_SHAPE_Store& shape, const SG_Processor& source);
    void finish_recording(const Frame& f);
    void drop_held_tail();
    int recording_slot() const;
    void move_morph_position(const Frame& f, int slot);

    // Seconds per bar of the node's generator; a knob node has none and reads 4.
    double sg_bar_in_seconds() const;

    bool built = false;      // built in this rebuild
    bool on_path = false;    // on the path being built: a link here would close a cycle
    bool inputs_collected = false;
    uint64_t prepared_sub_block = 0;   // the caller's count of the last preparation
    bool prepared_collecting = false;
    int tick_count_cached = 0;   // the last count of ticks tick_in_bar divided
    int tick_in_bar_cached = 0;
    fast_Bezier::LookupState lookup;
    fast_Bezier::LookupState retime_lookup;   // for the Other generator's shape, read beside this one's
    juce::Random noise_generator;             // this node's own, seeded randomly
};
