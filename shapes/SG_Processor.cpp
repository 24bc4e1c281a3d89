#include "shapes/SG_Processor.h"

#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/SG_RecordedShape.h"
#include "shapes/SG_SyncTables.h"
#include "shapes/SG_TRIG_BLOCK.h"
#include "shapes/ShapeMath.h"
#include "shapes/StraightforwardPaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>

static_assert(SG_Processor::kRecordPoints == SG_RecordedShape::kPoints, "the recording fills the shape's points");

namespace
{

enum SyncType
{
    kSyncTempo = 2,
    kSyncHz = 3,
    kSyncNote = 4
};

constexpr double kMinSeconds = 0.001;
constexpr double kSecondsSpan = 7.999;
constexpr double kMinHz = 0.125;
constexpr double kHzSpan = 999.875;
constexpr int kLastTempoStep = kTempoSteps - 1;
constexpr int kLastNote = kNoteCount - 1;
// Nearest-entry searches start from a distance every entry beats.
constexpr double kFarAway = 10000000.0;

// Index among last + 1 steps, each step centred on k / last.
int step_index(float v, int last)
{
    if (v >= 1.0f)
        return last;
    if (!(v > 0.0f))
        return 0;
    const float n = static_cast<float>(last);
    const float half_step = 1.0f / (2.0f * n);
    return std::clamp(static_cast<int>(std::floor((v + half_step) * n)), 0, last);
}

double fourth_power(double v)
{
    return v * v * v * v;
}

float fourth_root_01(double r)
{
    // NaN and negative ratios read as 0.
    if (!(r > 0.0))
        r = 0.0;
    r = std::min(r, 1.0);
    return static_cast<float>(std::sqrt(std::sqrt(r)));
}


constexpr int kLastSync = 9;
constexpr int kLastProc = 47;
constexpr int kLevelColourCount = 512;
constexpr float kRetrigHigh = 0.95f;
constexpr float kRetrigLow = 0.001f;
constexpr double kPhaseLimit = 1000.0;
constexpr double kLowestTempo = 5.0;
constexpr double kHighestTempo = 10000.0;

// Trigger bits: a change of segment, the subdivisions of the bar (192 ticks),
// a change of grid cell.
constexpr int kTicksPerBar = 192;
constexpr int kTrigSegment = 0x0001;
constexpr int kTrigGrid = 0x2000;

// The operand of a cross-fade that has no generator.
constexpr float kMiddle = 0.5f;

struct Subdivision
{
    int ticks;
    int bit;
};

constexpr Subdivision kSubdivisions[] = {
    { 96, 0x0004 },   // half bar
    { 64, 0x0008 },   // third
    { 48, 0x0010 },   // quarter
    { 32, 0x0020 },   // sixth
    { 24, 0x0040 },   // eighth
    { 16, 0x0080 },   // twelfth
    { 12, 0x0100 },   // sixteenth
    { 8, 0x0200 },    // twenty-fourth
    { 6, 0x0400 },    // thirty-second
    { 4, 0x0800 },    // forty-eighth
    { 3, 0x1000 },    // sixty-fourth
};

// Sub-blocks a recording stays open after its source stops: the sample rate
// over 588 (75 at 44.1 kHz, about 0.11 s) after per-sample values, over 8820
// (5) once the host has forced the source.
constexpr int kHoldDivisor = 588;
constexpr int kForcedHoldDivisor = 8820;
// A run of held points this long after the last live point is dropped when
// the recording ends; a shorter or longer run stays.
constexpr int kShortestHeldTail = 3;
constexpr int kLongestHeldTail = SG_Processor::kRecordPoints / 2 - 1;

// Fraction in [0, 1).
double wrap_01(double v)
{
    return v - std::floor(v);
}

SG* find_sg(const std::vector<SG*>* sgs, int rk, int lv, int fx, int id)
{
    for (SG* s : *sgs)
    {
        const SG_PARAM_BLOCK& b = *s->block;
        if (b.ID_RK == rk && b.ID_LV == lv && b.ID_FX == fx && b.ID_SG == id)
            return s;
    }
    return nullptr;
}

int level_colour(const int* colours, int level)
{
    if (colours == nullptr || level < 0 || level >= kLevelColourCount)
        return 0;
    return colours[level];
}

bool has_parent_link(const SG_PARAM_BLOCK& r)
{
    return r.CONNECTED_TO_PARENT_SG != -1;
}

// Brings a phase that drifted below 0 or far above 1 back into range.
void fold_phase(double& phase)
{
    if (phase < 0.0)
        phase += 1.0;
    else if (phase > kPhaseLimit)
        phase -= kPhaseLimit;
}

float glide_seconds(float v)
{
    return 8.0f * v * v * v * v;
}

// The plain straight ramp a fresh generator starts with, unsmoothed and not followed.
bool is_identity_curve(const SG& s)
{
    const SG_PARAM_BLOCK& r = *s.block;
    if (s.shapes.size() != 1 || s.shapes[0]->segments.size() != 1)
        return false;
    const auto& g = s.shapes[0]->segments[0];
    const bool straight = g.x1 == 0.0f && g.y1 == 0.0f && g.x2 == 1.0f && g.y2 == 1.0f && g.c == 0.5f && g.d == 0.5f;
    const bool unsmoothed = r.SGC_GUI_CURRENT_IN[SG_INPUT_UP] <= 0.0f && r.SGC_GUI_CURRENT_IN[SG_INPUT_DOWN] <= 0.0f
                            && r.SGC_GUI_CURRENT_IN[SG_INPUT_INERTIA] <= 0.0f;
    return straight && unsmoothed && r.CONNECTED_TO_CHILD_GUI_FOLLOW_SG == -1;
}

// A single straight segment from (0, 0) to (1, 1), read without transform:
// its lookup gives the position itself. A start stored as -0 would come out
// of the lookup as -0 and glide differently, so it does not count.
bool is_identity_shape(const VORN_SHAPE_Store& shape)
{
    if (shape.segments.size() != 1 || shape.ST != 0.0f || shape.SP != 1.0f)
        return false;
    const auto& g = shape.segments[0];
    return g.x1 == 0.0f && g.x2 == 1.0f && g.y1 == 0.0f && !std::signbit(g.y1) && g.y2 == 1.0f
           && std::abs(g.c - g.d) < 0.0001f;
}

// Position transform of the shape's phase offset and scale.
float shape_position(const VORN_SHAPE_Store& shape, float x)
{
    if (shape.ST == 0.0f && shape.SP == 1.0f)
        return x;
    return _clamp_01(static_cast<float>(wrap_01(shape.ST + shape.SP * x)));
}

}   // namespace

double SG_Processor::SYNC_Translate_01_to_Real_Second(float value, int type) const
{
    const double v = value;
    switch (type)
    {
    case kSyncTempo:
        return mult_values[step_index(value, kLastTempoStep)] * sg_bar_in_seconds();
    case kSyncHz:
        return 1.0 / (kHzSpan * fourth_power(v) + kMinHz);
    case kSyncNote:
        return note_period_in_seconds(step_index(value, kLastNote));
    default:
        return kSecondsSpan * fourth_power(v) + kMinSeconds;
    }
}

float SG_Processor::SYNC_Translate_Real_Second_to_01(double seconds, int type) const
{
    switch (type)
    {
    case kSyncTempo:
    {
        const double bars = seconds / sg_bar_in_seconds();
        int best = 0;
        double best_distance = kFarAway;
        // The last step, 1/16 bar, is never chosen: the search stops at 1/15.
        for (int k = 0; k < kLastTempoStep; ++k)
        {
            const double distance = std::fabs(mult_values[k] - bars);
            if (distance < best_distance)
            {
                best_distance = distance;
                best = k;
            }
        }
        return best == 0 ? 0.0f : 0.041666668f * static_cast<float>(best);
    }
    case kSyncHz:
        return fourth_root_01((1.0 / seconds - kMinHz) / kHzSpan);
    case kSyncNote:
    {
        const auto& table = all_Note_Second();
        int best = 0;
        double best_distance = kFarAway;
        for (int n = 0; n < kNoteCount; ++n)
        {
            const double distance = std::fabs(static_cast<double>(table[static_cast<size_t>(n)]) - seconds);
            if (distance < best_distance)
            {
                best_distance = distance;
                best = n;
            }
        }
        if (best == 0)
            return 0.0f;
        if (best == kLastNote)
            return 1.0f;
        return static_cast<float>(best) * 0.007874016f;
    }
    default:
        return fourth_root_01((seconds - kMinSeconds) / kSecondsSpan);
    }
}

double SG_Processor::sg_bar_in_seconds() const
{
    return sg != nullptr ? sg->block->SG_SYNC_BAR_IN_SECOND : 4.0;
}

int SG_Processor::sync_index(float value)
{
    return step_index(value, kLastSync);
}

int SG_Processor::rate_step(float value)
{
    return step_index(value, kLastTempoStep);
}

int SG_Processor::proc_index(float value)
{
    return step_index(value, kLastProc);
}

// ---------------------------------------------------------------------------
// Construction

SG_Processor::SG_Processor(SG* shape_generator, fast_Bezier* table)
    : sg(shape_generator), bezier(table), straightforward(StraightforwardPaths::active())
{
    std::fill(std::begin(prev_inputs), std::end(prev_inputs), -1.0f);
    if (sg == nullptr)
        return;
    const SG_PARAM_BLOCK& r = *sg->block;
    pos_in = prev_in = r.SG_GUI_POS_CURRENT_IN;
    pos_out = prev_out = r.SG_GUI_POS_CURRENT_OUT;
    pos_follow = prev_follow = r.SG_GUI_POS_FOLLOW_OUT;
}

SG_Processor* SG_Processor::make_knob(fast_Bezier* table, float value)
{
    auto* knob = new SG_Processor(nullptr, table);
    knob->output[0] = value;
    knob->pos_in = knob->pos_out = knob->pos_follow = value;
    knob->prev_in = knob->prev_out = knob->prev_follow = value;
    return knob;
}

SG_Processor::~SG_Processor() = default;

SG_Processor* SG_Processor::link_node(SG* target, std::vector<SG_Processor*>* node_list)
{
    for (SG_Processor* node : *node_list)
        if (node->sg == target)
            return node;
    auto* node = new SG_Processor(target, bezier);
    node_list->push_back(node);
    return node;
}

void SG_Processor::build_link(SG_Processor* node, std::vector<SG*>* sgs, int rk, int lv, int sg_id,
                              std::vector<SG_Processor*>* editor_knobs, std::vector<SG_Processor*>* node_list,
                              int* level_colours)
{
    node->referrer = this;
    // A node shared by several links is built once per rebuild.
    if (!node->built)
        node->SG_Process_node_construct(sgs, rk, lv, sg_id, editor_knobs, node_list, level_colours);
}

void SG_Processor::SG_Process_node_construct(std::vector<SG*>* sgs, int rk, int lv, int sg_id,
                                             std::vector<SG_Processor*>* editor_knobs,
                                             std::vector<SG_Processor*>* node_list, int* level_colours)
{
    if (sg == nullptr)
        return;
    built = true;
    on_path = true;
    build_parent(sgs, rk, lv, sg_id, editor_knobs, node_list, level_colours);
    if (sg->block->ID_LV >= 0)
        build_inputs(sgs, rk, lv, sg_id, editor_knobs, node_list, level_colours);
    on_path = false;
}

void SG_Processor::build_parent(std::vector<SG*>* sgs, int rk, int lv, int sg_id,
                                std::vector<SG_Processor*>* editor_knobs, std::vector<SG_Processor*>* node_list,
                                int* level_colours)
{
    SG_PARAM_BLOCK& r = *sg->block;
    if (!has_parent_link(r))
        return;
    SG* target = find_sg(sgs, r.ID_RK, r.CONNECTED_TO_PARENT_LV, 0, r.CONNECTED_TO_PARENT_SG);
    if (target == nullptr)
        return;
    SG_Processor* node = link_node(target, node_list);
    if (node->on_path)
        return;   // the link would close a cycle: it stays unconnected
    parent = node;
    build_link(node, sgs, rk, lv, sg_id, editor_knobs, node_list, level_colours);
    r.SG_COLOR_DEFAULT = level_colour(level_colours, r.CONNECTED_TO_PARENT_LV);
    r.resync_pending = true;
}

void SG_Processor::build_inputs(std::vector<SG*>* sgs, int rk, int lv, int sg_id,
                                std::vector<SG_Processor*>* editor_knobs, std::vector<SG_Processor*>* node_list,
                                int* level_colours)
{
    SG_PARAM_BLOCK& r = *sg->block;
    const bool open = r.ID_RK == rk && r.ID_LV == lv && r.ID_SG == sg_id;
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        SG* target = r.SGC_P[i] == -1 ? nullptr : find_sg(sgs, r.ID_RK, r.ID_LV, r.ID_FX, r.SGC_P[i]);
        if (target != nullptr)
        {
            SG_Processor* node = link_node(target, node_list);
            if (!node->on_path)
            {
                inputs[i] = node;
                build_link(node, sgs, rk, lv, sg_id, editor_knobs, node_list, level_colours);
                const int level = has_parent_link(r) ? r.CONNECTED_TO_PARENT_LV : r.ID_LV;
                r.SG_COLOR_DEFAULT = level_colour(level_colours, level);
            }
        }
        SG_Processor* knob = make_knob(bezier, r.SGC_GUI_CURRENT_IN[i]);
        knobs[i] = knob;
        knob->referrer = this;
        node_list->push_back(knob);
    }
    if (open)
        point_editor_knobs(editor_knobs);
}

// The shape editor's property knobs write through the slots into this node's
// knob nodes; an input fed by a shape generator keeps taking its value from there.
void SG_Processor::point_editor_knobs(std::vector<SG_Processor*>* editor_knobs)
{
    const SG_PARAM_BLOCK& r = *sg->block;
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        if (knobs[i] == nullptr)
            continue;
        if (editor_knobs != nullptr && static_cast<int>(editor_knobs->size()) > i)
            (*editor_knobs)[static_cast<size_t>(i)] = knobs[i];
        live_knobs[i] = r.SGC_P[i] == -1;
    }
    // A static curve that follows its parent takes its position from there, not from the In knob.
    if (r.SG_MODE == 0 && has_parent_link(r))
        live_knobs[SG_INPUT_IN] = false;
}

// ---------------------------------------------------------------------------
// Preparation

void SG_Processor::OPTIMIZATION_Clear()
{
    active_inputs.clear();
    active_input_slots.clear();
    active_input_count = 0;
    inputs_collected = false;
}

void SG_Processor::collect_active_inputs()
{
    active_inputs.reserve(SG_INPUT_COUNT);
    active_input_slots.reserve(SG_INPUT_COUNT);
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        if (inputs[i] == nullptr)
            continue;
        active_inputs.push_back(inputs[i]);
        active_input_slots.push_back(i);
    }
    active_input_count = static_cast<int>(active_inputs.size());
    inputs_collected = true;
}

bool SG_Processor::SG_Process_node_Pre_Process_Init(std::vector<SG*>* sgs, double rate, bool rebuilt,
                                                    bool collect_inputs, double seconds_per_bar, bool tempo_changed,
                                                    uint64_t sub_block)
{
    visited = false;
    // Preparing again with the same arguments finds what the last preparation
    // found: nothing another node prepares changes it.
    if (sub_block == prepared_sub_block && collect_inputs == prepared_collecting && !straightforward)
        return needs_processing;
    prepared_sub_block = sub_block;
    prepared_collecting = collect_inputs;
    if (rate > 2000.0 && rate != sample_rate)
        sample_rate = rate;
    if (sg == nullptr)
        return false;
    SG_PARAM_BLOCK& r = *sg->block;
    if (std::isfinite(seconds_per_bar) && seconds_per_bar > 0.0)
        r.SG_SYNC_BAR_IN_SECOND = seconds_per_bar;
    if (tempo_changed)
        r.resync_pending = true;

    bool below = false;
    if (parent != nullptr)
        below = parent->SG_Process_node_Pre_Process_Init(sgs, rate, rebuilt, collect_inputs, seconds_per_bar,
                                                         tempo_changed, sub_block);
    if (rebuilt)
        OPTIMIZATION_Clear();
    if (collect_inputs)
    {
        if (!inputs_collected)
            collect_active_inputs();
        for (SG_Processor* node : active_inputs)
            if (node->SG_Process_node_Pre_Process_Init(sgs, rate, rebuilt, true, seconds_per_bar, tempo_changed,
                                                       sub_block))
                below = true;
    }

    bool own = false;
    if (r.SG_MODE == 1 || r.SG_MODE == 2)
        own = true;
    else if (r.SG_MODE == 0 && r.ID_LV >= 0)
        own = static_curve_changed();

    needs_processing = rebuilt || below || own || output_per_sample == 1;
    return needs_processing;
}

bool SG_Processor::static_curve_changed()
{
    const SG_PARAM_BLOCK& r = *sg->block;
    pos_in = _clamp_01(r.SG_GUI_POS_CURRENT_IN);
    VORN_SHAPE_Store& shape = *morphed_shape();
    pos_out = shape.get_value_at_X_Position(shape_position(shape, pos_in), *bezier, lookup);
    if (pos_out != pos_follow)
        return true;
    // Play/stop follows the transport, so it must run even when the curve rests.
    const float proc = r.SGC_GUI_CURRENT_IN[SG_INPUT_PROC];
    return proc > 0.0f && proc < 1.0f && proc_index(proc) == SG_ProcOperation::kPlayStop;
}

VORN_SHAPE_Store* SG_Processor::morphed_shape()
{
    SG_PARAM_BLOCK& r = *sg->block;
    // A NaN position would never match the cached mix and rebuild it every sub-block.
    float& morph = r.SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH];
    morph = _clamp_01(morph);
    return sg->Update_SG_LFO_SHAPE_MORPHED(r.morph_rebuilt);
}

// ---------------------------------------------------------------------------
// Parking knob values while a property is edited

void SG_Processor::SG_Process_Store_Value_To_Fake(int rk, int lv, int sg_id,
                                                  std::vector<SG_Processor*>* editor_knobs)
{
    if (sg == nullptr)
        return;
    const SG_PARAM_BLOCK& r = *sg->block;
    if (has_parent_link(r) && parent != nullptr)
        parent->SG_Process_Store_Value_To_Fake(rk, lv, sg_id, editor_knobs);
    if (r.ID_RK != rk || r.ID_LV != lv || r.ID_SG != sg_id)
        return;
    point_editor_knobs(editor_knobs);
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        if (knobs[i] == nullptr)
            continue;
        knobs[i]->pos_in = r.SGC_GUI_CURRENT_IN[i];
        knobs[i]->pos_out = r.SGC_GUI_CURRENT_OUT[i];
        knobs[i]->pos_follow = r.SGC_GUI_FOLLOW_OUT[i];
    }
    output[0] = r.SGC_GUI_FOLLOW_OUT[SG_INPUT_IN];
    output_per_sample = 0;
}

void SG_Processor::SG_Process_Restore_Value_From_Fake(int rk, int lv, int sg_id)
{
    if (sg == nullptr)
        return;
    SG_PARAM_BLOCK& r = *sg->block;
    if (has_parent_link(r) && parent != nullptr)
        parent->SG_Process_Restore_Value_From_Fake(rk, lv, sg_id);
    if (r.ID_RK != rk || r.ID_LV != lv || r.ID_SG != sg_id)
        return;
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        if (!live_knobs[i] || knobs[i] == nullptr)
            continue;
        r.SGC_GUI_CURRENT_IN[i] = knobs[i]->pos_in;
        r.SGC_GUI_CURRENT_OUT[i] = knobs[i]->pos_out;
        r.SGC_GUI_FOLLOW_OUT[i] = knobs[i]->pos_follow;
    }
}

// ---------------------------------------------------------------------------
// Evaluation frame

void SG_Processor::SG_Process_node_Process(juce::AudioPlayHead::CurrentPositionInfo* info, std::vector<SG*>* sgs,
                                           const float* left, const float* right, int* trigs, int n,
                                           SG_EDITOR_SGC_FOR_GUI_UPDATE* gui, bool rebuilt, bool follow_inputs,
                                           double seconds_per_bar, bool tempo_changed)
{
    const Frame f{ info, sgs, left, right, trigs, std::clamp(n, 1, kMaxSubBlock), gui, rebuilt, follow_inputs,
                   seconds_per_bar, tempo_changed };
    process(f);
}

void SG_Processor::process(const Frame& f)
{
    if (sg == nullptr)
        return;   // knob nodes hold a value; they are never evaluated
    SG_PARAM_BLOCK& r = *sg->block;
    for (float* v : { &pos_in, &pos_out, &pos_follow, &prev_in, &prev_out, &prev_follow })
        *v = _clamp_01(*v);

    // An effect parameter that nothing drives outputs its own knob.
    if (r.ID_LV == -1 && !has_parent_link(r))
    {
        pos_in = pos_out = pos_follow = output[0] = r.SG_GUI_POS_CURRENT_IN;
        output_per_sample = 0;
    }
    if (!needs_processing)
        return;
    if (visited)
    {
        publish(f);
        return;
    }
    visited = true;
    if (parent != nullptr)
        parent->process(f);
    if (f.rebuilt)
    {
        r.value_changed = true;
        r.morph_rebuilt = true;
    }
    if (f.follow_inputs)
        evaluate_inputs(f);
    if (std::isfinite(f.seconds_per_bar) && f.seconds_per_bar > 0.0)
        r.SG_SYNC_BAR_IN_SECOND = f.seconds_per_bar;
    if (f.tempo_changed)
        r.resync_pending = true;
    update_timing(f);

    const int proc = own_proc_index();
    if (r.SG_MODE == 1)
        run_shape(f, proc);
    else if (r.SG_MODE == 0)
        run_static_curve(f);
    if (proc != 0 && r.ID_LV >= 0)
    {
        apply_proc_operation(proc, f);
        r.SG_GUI_POS_FOLLOW_OUT = output[output_per_sample == 1 ? f.n - 1 : 0];
        r.value_changed = true;
    }
}

bool SG_Processor::is_open_in_editor(const SG_EDITOR_SGC_FOR_GUI_UPDATE* gui) const
{
    const SG_PARAM_BLOCK& r = *sg->block;
    return gui != nullptr && r.ID_RK == gui->rk && r.ID_LV == gui->lv && r.ID_SG == gui->sg;
}

void SG_Processor::publish(const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    r.SG_GUI_POS_CURRENT_IN = pos_in;
    r.SG_GUI_POS_CURRENT_OUT = pos_out;
    r.SG_GUI_POS_FOLLOW_OUT = pos_follow;
    r.value_changed = true;
    publish_to_editor(f.gui);
}

void SG_Processor::publish_to_editor(SG_EDITOR_SGC_FOR_GUI_UPDATE* gui)
{
    if (!is_open_in_editor(gui))
        return;
    SG_PARAM_BLOCK& r = *sg->block;
    gui->x = pos_in;
    gui->y = pos_out;
    gui->out = pos_follow;
    gui->updated = true;
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
        r.SGC_GUI_CURRENT_IN[i] = r.SGC_GUI_CURRENT_OUT[i] = r.SGC_GUI_FOLLOW_OUT[i] = gui->values[i];
}

void SG_Processor::evaluate_inputs(const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    if (is_open_in_editor(f.gui) && f.gui->property_edit)
    {
        for (size_t k = 0; k < active_inputs.size(); ++k)
        {
            active_inputs[k]->process(f);
            const int i = active_input_slots[k];
            const float v = active_inputs[k]->pos_follow;
            f.gui->values[i] = f.gui->values_copy[i] = v;
            f.gui->changed[i] = true;
            r.SGC_GUI_CURRENT_IN[i] = r.SGC_GUI_CURRENT_OUT[i] = r.SGC_GUI_FOLLOW_OUT[i] = v;
        }
        return;
    }
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        SG_Processor* node = inputs[i];
        if (node == nullptr)
            continue;
        node->process(f);
        if (i == SG_INPUT_MORPH)
        {
            if (r.SG_MODE == 0)
                r.value_changed = true;
            if (node->sg->block->value_changed)
                r.morph_rebuilt = true;
        }
        r.SGC_GUI_CURRENT_IN[i] = node->pos_in;
        r.SGC_GUI_CURRENT_OUT[i] = node->pos_out;
        r.SGC_GUI_FOLLOW_OUT[i] = node->pos_follow;
    }
}

float SG_Processor::control_value(int input, const Frame& f) const
{
    const SG_PARAM_BLOCK& r = *sg->block;
    if (inputs[input] != nullptr)
        return inputs[input]->pos_follow;
    if (knobs[input] != nullptr && is_open_in_editor(f.gui) && f.gui->property_edit)
        return knobs[input]->pos_follow;
    // A curve that passes a synced rate through takes it from its parent.
    if (input == SG_INPUT_RATE && r.SG_MODE == 0 && r.SG_SYNC >= 1 && parent != nullptr)
    {
        const SG_PARAM_BLOCK& p = *parent->sg->block;
        if (p.SG_SYNC >= 1 && p.SG_MODE == 0)
            return parent->pos_follow;
    }
    return r.SGC_GUI_CURRENT_IN[input];
}

int SG_Processor::own_proc_index() const
{
    const SG_PARAM_BLOCK& r = *sg->block;
    if (r.ID_LV < 0)
        return 0;
    float v = r.SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC];
    if (live_knobs[SG_INPUT_PROC] && knobs[SG_INPUT_PROC] != nullptr)
        v = knobs[SG_INPUT_PROC]->pos_follow;
    else if (inputs[SG_INPUT_PROC] != nullptr)
        v = inputs[SG_INPUT_PROC]->pos_follow;
    return proc_index(v);
}

// ---------------------------------------------------------------------------
// Timing: rate, sync, retrigger and resync

void SG_Processor::update_timing(const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    float rate = control_value(SG_INPUT_RATE, f);
    const float sync = control_value(SG_INPUT_SYNC, f);
    const float retrig = control_value(SG_INPUT_RETRIG, f);
    const float resync = control_value(SG_INPUT_RESYNC, f);

    const bool changed = update_rate_and_sync(rate, sync);
    const int step = rate_step(rate);
    if (inputs[SG_INPUT_RETRIG] != nullptr)
        retrigger(retrig, resync, step, f);

    const bool quiet = !changed && resync == prev_inputs[SG_INPUT_RESYNC] && !r.resync_pending;
    if (!quiet && r.SG_SYNC == 2)
    {
        if (changed || resync >= 0.5f || r.resync_pending)
        {
            // A block without a usable host position keeps its timing and tries again.
            if (realign_to_host(f.info, step))
                r.resync_pending = false;
        }
        if (std::fabs(r.phase - r.phase_unscaled) < 1e-7)
            r.phase = r.phase_unscaled;
    }
    prev_inputs[SG_INPUT_RATE] = rate;
    prev_inputs[SG_INPUT_SYNC] = sync;
    prev_inputs[SG_INPUT_RETRIG] = retrig;
    prev_inputs[SG_INPUT_RESYNC] = resync;
}

bool SG_Processor::update_rate_and_sync(float& rate, float sync)
{
    if (rate == prev_inputs[SG_INPUT_RATE] && sync == prev_inputs[SG_INPUT_SYNC])
        return false;
    SG_PARAM_BLOCK& r = *sg->block;
    const int k = sync_index(sync);
    r.SG_SYNC = k;
    int source = 0;
    if (inputs[SG_INPUT_RATE] != nullptr)
        source = sync_index(inputs[SG_INPUT_RATE]->sg->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_SYNC]);
    else if (parent != nullptr && parent->sg->block->SG_MODE == 0)
        source = sync_index(parent->sg->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_SYNC]);
    r.SG_SYNC_PARENT = source;
    if (k != 0 && source != 0 && k != source)
    {
        // A rate handed over from another sync type keeps its period.
        rate = SYNC_Translate_Real_Second_to_01(SYNC_Translate_01_to_Real_Second(rate, source), k);
        if (k <= 4)
            r.SG_UNIT = k - 1;
    }
    return true;
}

void SG_Processor::retrigger(float retrig, float resync, int step, const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    const float before = prev_inputs[SG_INPUT_RETRIG];
    const bool rising = retrig >= 0.5f && before < 0.5f;
    const bool falling = retrig < 0.5f && before >= 0.5f;
    if (!r.retrig_armed && !rising && !falling)
        return;

    const SG_Processor& source = *inputs[SG_INPUT_RETRIG];
    float level = source.output[0];
    if (source.output_per_sample == 1)
        level = std::max(0.0f, *std::max_element(source.output, source.output + f.n));

    if ((level > kRetrigHigh && !r.retrig_armed) || (r.retrig_armed && level > retrig_last))
    {
        // Restart at the Resync position of a grid of twelfths or sixteenths of
        // the cycle, keeping the current phase's offset from its nearest grid point.
        const double q = mult_values[step] * (r.SG_GRID_X % 3 == 0 ? 12.0 : 16.0);
        const double frac = std::clamp(wrap_01(r.phase_unscaled), 0.0, 1.0);
        const double a = wrap_01(std::floor((frac + 1.0) * q + 0.5) / q);
        const double b = wrap_01(std::floor(resync * q + 0.5) / q);
        r.phase = wrap_01((frac - a) + b);
        r.retrig_armed = true;
    }
    else if (level < kRetrigLow && r.retrig_armed)
    {
        r.retrig_armed = false;
        if (r.SG_SYNC == 2)
            realign_to_host(f.info, step);
        else if (r.SG_SYNC != 0)
            r.phase = r.phase_unscaled = 0.0;
    }
    retrig_last = level;
}

bool SG_Processor::realign_to_host(const juce::AudioPlayHead::CurrentPositionInfo* info, int step)
{
    if (info == nullptr)
        return false;
    const double tempo = info->bpm;
    const double numerator = info->timeSigNumerator;
    const double quarters = info->ppqPosition;
    if (!std::isfinite(tempo) || !std::isfinite(quarters) || !(numerator > 0.0))
        return false;
    // One bar is the numerator's count of quarter notes at the tempo, as the chain counts it.
    const double beats_per_second = tempo < kLowestTempo ? 1.0 / 12.0 : std::min(tempo, kHighestTempo) / 60.0;
    const double bar_seconds = numerator / beats_per_second;
    SG_PARAM_BLOCK& r = *sg->block;
    r.SG_SYNC_BAR_IN_SECOND = bar_seconds;
    r.phase_rate = mult_values_INV[step] / (bar_seconds * sample_rate);
    r.phase = r.phase_unscaled = mult_values_INV[step] * quarters / numerator;
    return true;
}

// ---------------------------------------------------------------------------
// Running shape

void SG_Processor::run_shape(const Frame& f, int proc)
{
    SG_PARAM_BLOCK& r = *sg->block;
    if (inputs[SG_INPUT_MORPH] != nullptr)
        r.SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = inputs[SG_INPUT_MORPH]->pos_follow;
    VORN_SHAPE_Store& shape = *morphed_shape();
    if (shape.SP != last_shape_scale)
    {
        if (shape.SP == 1.0f)
            r.resync_pending = true;
        last_shape_scale = shape.SP;
    }
    const float carried = prev_follow;
    if (!record(f, proc, shape))
        play_shape(f, proc, shape);
    if (r.SG_IS_CONNECTED_TO_MASTER)
        update_trail(f);
    if (output[0] != carried)
        remove_jump(carried, f.n);
}

void SG_Processor::play_shape(const Frame& f, int proc, VORN_SHAPE_Store& shape)
{
    SG_PARAM_BLOCK& r = *sg->block;
    prev_in = pos_in;
    prev_out = pos_out;
    prev_follow = pos_follow;
    flush_pending_trigs(f.trigs);

    // Reading ahead lets a curve that glides behind this shape stay in step with it.
    const double ahead = readahead > 0.0f ? r.phase_rate * sample_rate * readahead : 0.0;
    const double scaled_step = r.phase_rate * shape.SP;
    const double bars = bars_per_cycle();
    // n + 1 evaluations: the last one is the first sample of the next sub-block.
    for (int k = 0; k <= f.n; ++k)
    {
        float x = static_cast<float>(wrap_01(shape.ST + r.phase + ahead + 1.0));
        if (proc == SG_ProcOperation::kRetime)
            x = retime_position(x);
        const float y = read_shape(k, x, bars, shape, f);
        prev_in = x;
        prev_out = prev_follow = y;
        output[k] = y;
        if (k == f.n - 1)
        {
            pos_in = x;
            pos_out = pos_follow = y;
        }
        r.phase += scaled_step;
        r.phase_unscaled += r.phase_rate;
    }
    r.phase -= scaled_step;
    r.phase_unscaled -= r.phase_rate;
    fold_phase(r.phase);
    fold_phase(r.phase_unscaled);
    if (f.info == nullptr || !f.info->isPlaying)
        r.phase = r.phase_unscaled = 0.0;

    output_per_sample = 1;
    pos_follow = pos_out;
    r.SG_GUI_POS_CURRENT_IN = pos_in;
    r.SG_GUI_POS_CURRENT_OUT = r.SG_GUI_POS_FOLLOW_OUT = pos_out;
    r.value_changed = true;
    publish_to_editor(f.gui);
}

// A jump of the first value (retrigger, resync, morph, new shape) fades out
// over 64 samples instead of stepping.
void SG_Processor::remove_jump(float reference, int n)
{
    const float d = reference - output[0];
    for (int k = 0; k < n; ++k)
        output[k] = _clamp_01(output[k] + d * (1.0f - static_cast<float>(k) / 64.0f));
}

void SG_Processor::update_trail(const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    SG_REC_STATE& trail = r.rec_state;
    const bool recording = rec_hold >= 0;
    trail.trail_recording = recording;
    r.rec_counter += f.n;
    if (r.rec_counter >= r.rec_step)
    {
        r.rec_counter = 0;
        float y = recording && rec_from_referrer ? rec_last_value : pos_follow;
        if (!recording && r.CONNECTED_TO_CHILD_GUI_FOLLOW_SG != -1)
        {
            const SG* child = find_sg(f.sgs, 0, r.CONNECTED_TO_CHILD_GUI_FOLLOW_LV, 0, r.CONNECTED_TO_CHILD_GUI_FOLLOW_SG);
            if (child != nullptr)
                y = child->block->SG_GUI_POS_FOLLOW_OUT;
        }
        const int s = ((trail.trail_slot % 2) + 2) % 2;
        const bool playing = f.info != nullptr && f.info->isPlaying;
        trail.trail_x[s] = pos_in;
        trail.trail_y[s] = y;
        trail.trail_glow[s] = playing ? std::min(2.0f, 1.0f + 1.8f * std::fabs(y - trail.trail_y[1 - s])) : 0.0f;
        trail.trail_slot = (s + 1) % 2;
    }
    for (float& glow : trail.trail_glow)
    {
        // Squaring would make a glow above about 1 grow; it stays within 0..2.
        glow = std::min(2.0f, (0.97f * glow) * (0.97f * glow));
        if (glow < 0.01f)
            glow = 0.0f;
    }
    r.rec_changed = true;
}

// ---------------------------------------------------------------------------
// Static curve

void SG_Processor::run_static_curve(const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    VORN_SHAPE_Store& shape = *morphed_shape();
    SG_Processor* source = parent;
    const bool from_knob = source == nullptr && live_knobs[SG_INPUT_IN] && knobs[SG_INPUT_IN] != nullptr;
    if (source == nullptr)
        source = from_knob ? knobs[SG_INPUT_IN] : inputs[SG_INPUT_IN];
    const float carried = prev_follow;
    const int n = f.n;

    if (source == nullptr)
    {
        const float y = shape.get_value_at_X_Position(shape_position(shape, pos_in), *bezier, lookup);
        pos_out = y;
        settle_or_smooth(f, source, y);
    }
    else if (source->output_per_sample == 1)
    {
        update_slide_coefficients(f, source);
        if (is_identity_shape(shape) && glides_at_once() && !straightforward)
            pass_source_through(*source, shape.segments[0], n);
        else
            follow_source(*source, shape, n);
        output_per_sample = 1;
    }
    else
    {
        const float v = source_value(source->output[0], converts_sync());
        const float y = shape.get_value_at_X_Position(shape_position(shape, v), *bezier, lookup);
        pos_in = v;
        pos_out = y;
        settle_or_smooth(f, source, y);
    }

    r.SG_GUI_POS_CURRENT_IN = pos_in;
    r.SG_GUI_POS_CURRENT_OUT = pos_out;
    r.SG_GUI_POS_FOLLOW_OUT = pos_follow;
    r.value_changed = true;
    publish_to_editor(f.gui);
    if (source != nullptr && (source == parent || from_knob))
    {
        r.SGC_GUI_CURRENT_IN[SG_INPUT_IN] = pos_in;
        r.SGC_GUI_CURRENT_OUT[SG_INPUT_IN] = pos_out;
        r.SGC_GUI_FOLLOW_OUT[SG_INPUT_IN] = pos_follow;
    }
    if (output_per_sample == 1 && (r.SG_GUI_SHOWS_AS == 2 || r.SG_GUI_SHOWS_AS == 3))
    {
        const bool plain = r.ID_LV < 0 || is_identity_curve(*sg);
        const float reference = plain ? output[0] : carried;
        if (output[0] != reference)
            remove_jump(reference, n);
    }
}

// The curve read at every sample of a per-sample source, gliding to each value.
void SG_Processor::follow_source(const SG_Processor& source, VORN_SHAPE_Store& shape, int n)
{
    const bool converts = converts_sync();
    for (int k = 0; k <= n; ++k)
    {
        const float v = source_value(source.output[k], converts);
        const float y = shape.get_value_at_X_Position(shape_position(shape, v), *bezier, lookup);
        output[k] = glide_entry(k, n, y, true);
        if (k == n - 1)
        {
            pos_in = v;
            pos_out = y;
            pos_follow = output[k];
        }
    }
}

// The same for the straight curve from (0, 0) to (1, 1) with glides that land
// at once: the lookup's own arithmetic on that segment (at 0 its start), in a
// loop without dependencies from sample to sample. The glide lands on each
// target but keeps its own value where it equals the target: a glide that
// holds -0 keeps it while the targets are 0 (the targets are never -0).
void SG_Processor::pass_source_through(const SG_Processor& source, const VORN_SHAPE_SEGMENT_Store& segment, int n)
{
    const float y1 = segment.y1;
    const float y2 = segment.y2;
    if (converts_sync())
    {
        for (int k = 0; k <= n; ++k)
        {
            const float v = source_value(source.output[k], true);
            output[k] = v == 0.0f ? y1 : (1.0f - v) * y1 + v * y2;
        }
    }
    else
    {
        for (int k = 0; k <= n; ++k)
        {
            const float v = _clamp_01(source.output[k]);
            output[k] = v == 0.0f ? y1 : (1.0f - v) * y1 + v * y2;
        }
    }
    pos_in = source_value(source.output[n - 1], converts_sync());
    pos_out = output[n - 1];
    if (prev_follow == 0.0f && std::signbit(prev_follow))
    {
        for (int k = 0; k <= n && output[k] == 0.0f; ++k)
            output[k] = prev_follow;
    }
    pos_follow = output[n - 1];
    prev_follow = output[n - 1];
}

// Glide coefficients of 1 reach any target within [0, 1] in one step.
bool SG_Processor::glides_at_once() const
{
    return slide_up == 1.0f && slide_down == 1.0f && slide_inertia == 1.0f;
}

// True when this curve reads a rate from another sync type, keeping its period.
bool SG_Processor::converts_sync() const
{
    const SG_PARAM_BLOCK& r = *sg->block;
    return r.ID_LV >= 0 && r.SG_SYNC_PARENT >= 1 && r.SG_SYNC >= 1 && r.SG_SYNC_PARENT != r.SG_SYNC;
}

// A source value as this curve reads it.
float SG_Processor::source_value(float v, bool converts) const
{
    const SG_PARAM_BLOCK& r = *sg->block;
    v = _clamp_01(v);
    if (converts)
        v = _clamp_01(SYNC_Translate_Real_Second_to_01(SYNC_Translate_01_to_Real_Second(v, r.SG_SYNC_PARENT), r.SG_SYNC));
    return v;
}

// A curve at rest gives one value; one on its way to y glides there sample by sample.
void SG_Processor::settle_or_smooth(const Frame& f, SG_Processor* source, float y)
{
    if (y == pos_follow)
    {
        output[0] = y;
        output_per_sample = 0;
        return;
    }
    update_slide_coefficients(f, source);
    const bool has_source = source != nullptr;
    for (int k = 0; k <= f.n; ++k)
    {
        output[k] = glide_entry(k, f.n, y, has_source);
        if (k == f.n - 1)
            pos_follow = output[k];
    }
    output_per_sample = 1;
}

void SG_Processor::update_slide_coefficients(const Frame& f, SG_Processor* source)
{
    const SG_PARAM_BLOCK& r = *sg->block;
    const bool editing = is_open_in_editor(f.gui) && f.gui->property_edit;
    float* coefficients[] = { &slide_up, &slide_down, &slide_inertia };
    for (int i = SG_INPUT_UP; i <= SG_INPUT_INERTIA; ++i)
    {
        float v = r.SGC_GUI_CURRENT_IN[i];
        if (editing && knobs[i] != nullptr)
            v = knobs[i]->pos_follow;
        else if (inputs[i] != nullptr)
            v = inputs[i]->pos_follow;
        if (v == prev_inputs[i])
            continue;
        // v sets a full-range glide time of 8 v^4 seconds; 0 means no smoothing.
        const double c = static_cast<double>(glide_seconds(v)) * sample_rate;
        *coefficients[i - SG_INPUT_UP] = c > 0.0 ? _clamp_01(static_cast<float>(1.0 / c)) : 1.0f;
        prev_inputs[i] = v;
        if (i == SG_INPUT_UP)
            update_readahead(source, v);
    }
}

void SG_Processor::update_readahead(SG_Processor* source, float up)
{
    if (source == nullptr || source->sg == nullptr)
        return;
    const SG_PARAM_BLOCK& s = *source->sg->block;
    if (s.SG_MODE != 1 || s.SG_GUI_SHOWS_AS != 5 || std::strstr(s.SG_FINAL_LABEL, ":READAHEAD:") == nullptr)
        return;
    const float t = glide_seconds(up);
    source->readahead = t <= 0.005f ? t : std::clamp(0.01f - t, 0.0f, 0.005f);
}

// Entry n only looks ahead: the glide steps back to entry n - 1 so that it
// moves n steps per sub-block, at its set speed.
float SG_Processor::glide_entry(int k, int n, float target, bool has_source)
{
    if (k < n)
        return smooth_step(target, has_source);
    const float follow = prev_follow;
    const float velocity = slide_velocity;
    const float ahead = smooth_step(target, has_source);
    prev_follow = follow;
    slide_velocity = velocity;
    return ahead;
}

float SG_Processor::smooth_step(float target, bool has_source)
{
    float z = prev_follow;
    if (slide_inertia == 1.0f)
    {
        if (z < target)
            z = std::min(z + slide_up, target);
        else if (z > target)
            z = std::max(z - slide_down, target);
    }
    else
    {
        float w = slide_velocity;
        const float distance = std::sqrt(std::fabs(z - target));
        const float g = std::min(1.0f, 0.9999f + 0.0001f * distance);
        if (!has_source && distance <= 0.0001f)
        {
            z = target;
            pos_out = pos_follow = target;
        }
        else
        {
            z = _clamp_01(z + w);
            if (target > z)
                w = std::min(g * (w + slide_inertia * std::fabs(w - slide_up)), slide_up);
            else
                w = std::max(g * (w - slide_inertia * std::fabs(w - slide_down)), -slide_down);
            slide_velocity = w;
        }
    }
    prev_follow = z;
    return z;
}


// ---------------------------------------------------------------------------
// Proc operations

void SG_Processor::apply_proc_operation(int proc, const Frame& f)
{
    using Op = SG_ProcOperation;
    Op op(output, output_per_sample, f.n);
    switch (proc)
    {
    case Op::kInput:
    case Op::kSubIn:
        op.input_position(f.left, f.right);
        break;
    case Op::kInLvl:
        op.input_level(f.left, f.right);
        break;
    case Op::kSubLvl:
        // The level passes only while the Mixer generator stands above half way.
        if (inputs[SG_INPUT_MIXER] != nullptr && inputs[SG_INPUT_MIXER]->sg->block->SG_GUI_POS_FOLLOW_OUT > 0.5f)
            op.input_level(f.left, f.right);
        break;
    case Op::kCrossFade:
    case Op::kCrFdSqr:
    case Op::kDryWet:
        op.cross_fade(proc, other_operand(proc), mixer_operand());
        break;
    case Op::kNoise:
        op.noise(other_operand(proc).at(0), noise_generator);
        break;
    case Op::kPlayStop:
        op.play_stop(f.info != nullptr && f.info->isPlaying, last_play_state);
        break;
    default:
        if (Op::combines(proc))
            op.combine(proc, other_operand(proc), derive_last);
        break;
    }
}

SG_ProcOperation::Signal SG_Processor::other_operand(int proc) const
{
    const bool from_knob = live_knobs[SG_INPUT_OTHER] && knobs[SG_INPUT_OTHER] != nullptr;
    const SG_Processor* other = from_knob ? knobs[SG_INPUT_OTHER] : inputs[SG_INPUT_OTHER];
    if (other != nullptr)
        return { other->output, other->output_per_sample == 1 };
    // Without an Other generator the cross-fades fade towards the middle.
    if (proc >= SG_ProcOperation::kCrossFade && proc <= SG_ProcOperation::kDryWet)
        return { &kMiddle, false };
    return { &sg->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_OTHER], false };
}

SG_ProcOperation::Signal SG_Processor::mixer_operand() const
{
    const bool from_knob = live_knobs[SG_INPUT_MIXER] && knobs[SG_INPUT_MIXER] != nullptr;
    const SG_Processor* mixer = from_knob ? knobs[SG_INPUT_MIXER] : inputs[SG_INPUT_MIXER];
    if (mixer != nullptr)
        return { mixer->output, mixer->output_per_sample == 1 };
    return { &kMiddle, false };
}

// "RETIME": the Other generator's shape maps this shape's time axis. While the
// Other generator is being morphed, the Mixer generator shifts the result,
// on its grid when it snaps.
float SG_Processor::retime_position(float x)
{
    const SG_Processor* other = inputs[SG_INPUT_OTHER];
    if (other == nullptr)
        return x;
    const SG_Processor* mixer = inputs[SG_INPUT_MIXER];
    const SG_Processor* morph = other->inputs[SG_INPUT_MORPH];
    float offset = 0.0f;
    if (morph != nullptr && morph->pos_out > 0.0f && mixer != nullptr)
    {
        offset = _clamp_01(mixer->pos_out);
        const SG_PARAM_BLOCK& m = *mixer->sg->block;
        if (m.SG_GRID_SNAP == 1)
        {
            const float columns = static_cast<float>(std::max(1, m.SG_GRID_X));
            offset = static_cast<float>(wrap_01(_clamp_01(std::floor(columns * offset) / columns)));
        }
    }
    x = read_other_shape(x);
    if (offset != 0.0f)
    {
        x += offset;
        for (int i = 0; i < 2 && x >= 1.0f; ++i)
            x -= 1.0f;
        x = _clamp_01(x);
    }
    return x;
}

float SG_Processor::read_other_shape(float x)
{
    SG& other = *inputs[SG_INPUT_OTHER]->sg;
    VORN_SHAPE_Store& shape = *other.Update_SG_LFO_SHAPE_MORPHED(sg->block->morph_rebuilt);
    return shape.get_value_at_X_Position(x, *bezier, retime_lookup);
}

// ---------------------------------------------------------------------------
// Triggers

float SG_Processor::read_shape(int k, float x, double bars, VORN_SHAPE_Store& shape, const Frame& f)
{
    if (!sg->block->SG_GENERATES_VORN_TRIGS)
        return shape.get_value_at_X_Position(x, *bezier, lookup);
    x = _clamp_01(x);
    int segment = 0;
    const float y = shape.get_value_and_segment(x, *bezier, lookup, segment);
    raise_trigs(k, x, bars, shape, segment, f);
    return y;
}

// x lies in [0, 1]; bars is the shape's bars per cycle.
void SG_Processor::raise_trigs(int k, float x, double bars, const VORN_SHAPE_Store& shape, int segment,
                               const Frame& f)
{
    int bits = 0;
    const double ticks = static_cast<double>(x) * kTicksPerBar * bars;
    const int tick = tick_in_bar(static_cast<int>(std::floor(ticks)));
    if (tick != last_tick)
    {
        for (const Subdivision& s : kSubdivisions)
            if (tick % s.ticks == 0)
                bits |= s.bit;
        last_tick = tick;
    }
    if (trig_last_x > x)
    {
        // Back at the start: a one-segment shape fires once per cycle here, and
        // a shape whose ends are linked does not fire at the wrap.
        const size_t count = shape.segments.size();
        if (count == 1)
            last_segment = -1;
        else if (shape.LI && count >= 2)
            last_segment = segment;
    }
    trig_last_x = x;
    if (segment != last_segment)
    {
        bits |= kTrigSegment;
        last_segment = segment;
    }
    const int columns = std::max(1, sg->block->SG_GRID_X);
    // x of 1 falls on the first cell, as the next cycle's start.
    const int whole_cells = static_cast<int>(std::floor(static_cast<double>(x) * columns));
    const int cell = whole_cells >= columns ? whole_cells - columns : whole_cells;
    if (cell != last_grid_cell)
    {
        bits |= kTrigGrid;
        last_grid_cell = cell;
    }
    if (bits == 0 || f.trigs == nullptr)
        return;
    // The look-ahead evaluation is the next sub-block's first sample, which reports it.
    if (k < f.n)
    {
        f.trigs[k] |= bits;
        f.trigs[SG_TRIG_BLOCK::kSummaryWord] |= bits;
    }
    else
    {
        pending_trigs |= bits;
    }
}

// The tick within the bar of a count of ticks; neighbouring samples mostly
// share their count, so the division runs once per tick.
int SG_Processor::tick_in_bar(int ticks)
{
    if (ticks != tick_count_cached)
    {
        tick_count_cached = ticks;
        tick_in_bar_cached = ticks % kTicksPerBar;
    }
    return tick_in_bar_cached;
}

// Bars per cycle of a shape synced to the bar, so that the ticks fall on the
// bar's subdivisions; any other shape counts one bar per cycle.
double SG_Processor::bars_per_cycle() const
{
    const float sync = prev_inputs[SG_INPUT_SYNC];
    if (sync > 0.0f && sync < 1.0f && sync_index(sync) == kSyncTempo)
        return mult_values[rate_step(prev_inputs[SG_INPUT_RATE])];
    return 1.0;
}

void SG_Processor::flush_pending_trigs(int* trigs)
{
    if (pending_trigs == 0 || trigs == nullptr)
        return;
    trigs[0] |= pending_trigs;
    trigs[SG_TRIG_BLOCK::kSummaryWord] |= pending_trigs;
    pending_trigs = 0;
}

// ---------------------------------------------------------------------------
// Recording into the shape

// The REC source is written into the shape at the running phase. While the
// recording runs the node plays the source, unless it records the referring
// node's value; when the hold count runs out the recorded points become the
// shape at the current morph slot. True when the node's sub-block was played
// from the source.
bool SG_Processor::record(const Frame& f, int proc, const VORN_SHAPE_Store& shape)
{
    SG_Processor* source = recording_source();
    if (source == nullptr)
        return false;
    if (source == inputs[SG_INPUT_REC])
        sg->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_REC] = source->pos_follow;
    const bool forced = source->sg != nullptr && source->sg->block->host_forced;
    const bool per_sample = source->output_per_sample == 1;
    float value = rec_last_value;
    if (per_sample)
    {
        rec_from_referrer = false;
        value = source->output[f.n - 1];
    }
    else
    {
        // A block source starts a recording only while the host forces it,
        // and then records the value of the node that refers to this one.
        if (rec_hold < 0)
        {
            if (!forced)
                return false;
            rec_from_referrer = true;
        }
        if (rec_from_referrer && referrer != nullptr)
            value = referrer->pos_follow;
    }
    if (!rec_buffer)
        rec_buffer = std::make_unique<float[]>(kRecordPoints);
    const float x = record_position(proc, shape);
    write_point(std::clamp(static_cast<int>(std::floor(kRecordPoints * x)), 0, kRecordPoints - 1), value, per_sample);

    const int rate = static_cast<int>(sample_rate);
    if (forced)
    {
        rec_active = true;
        rec_hold = rate / kForcedHoldDivisor;
    }
    if (per_sample)
        rec_hold = rate / (rec_active ? kForcedHoldDivisor : kHoldDivisor);
    const bool ends = rec_hold == 0;
    --rec_hold;
    if (ends)
    {
        finish_recording(f);
        return false;
    }
    if (rec_from_referrer)
        return false;
    play_recording_source(f, proc, shape, *source);
    return true;
}

SG_Processor* SG_Processor::recording_source() const
{
    if (live_knobs[SG_INPUT_REC] && knobs[SG_INPUT_REC] != nullptr)
        return knobs[SG_INPUT_REC];
    return inputs[SG_INPUT_REC];
}

float SG_Processor::record_position(int proc, const VORN_SHAPE_Store& shape)
{
    const float x = _clamp_01(static_cast<float>(wrap_01(shape.ST + sg->block->phase + 1.0)));
    if (proc == SG_ProcOperation::kRetime && inputs[SG_INPUT_OTHER] != nullptr)
        return read_other_shape(x);
    return x;
}

// Writes value at point and at every point skipped since the last write, going
// forward and wrapping at the end of the buffer.
void SG_Processor::write_point(int point, float value, bool per_sample)
{
    float* points = rec_buffer.get();
    if (rec_hold < 0)
    {
        std::fill(points, points + kRecordPoints, -1.0f);
        rec_index = rec_start_index = point;
    }
    // Both ends lie in the buffer, so the walk from one to the other ends.
    rec_index = std::clamp(rec_index, 0, kRecordPoints - 1);
    points[point] = value;
    for (int j = rec_index; j != point;)
    {
        j = (j + 1) % kRecordPoints;
        points[j] = value;
    }
    rec_index = point;
    if (per_sample || rec_active)
        rec_start_index = point;
    rec_last_value = value;
}

// The node outputs its source instead of its shape while the phase runs on.
void SG_Processor::play_recording_source(const Frame& f, int proc, const VORN_SHAPE_Store& shape,
                                         const SG_Processor& source)
{
    SG_PARAM_BLOCK& r = *sg->block;
    const double scaled_step = r.phase_rate * shape.SP;
    if (source.output_per_sample == 1)
    {
        for (int k = 0; k <= f.n; ++k)
        {
            const float x = record_position(proc, shape);
            output[k] = source.output[k];
            prev_in = x;
            prev_out = prev_follow = output[k];
            if (k == f.n - 1)
            {
                pos_in = x;
                pos_out = pos_follow = output[k];
            }
            r.phase += scaled_step;
            r.phase_unscaled += r.phase_rate;
        }
        r.phase -= scaled_step;
        r.phase_unscaled -= r.phase_rate;
        fold_phase(r.phase);
        fold_phase(r.phase_unscaled);
        output_per_sample = 1;
    }
    else
    {
        output[0] = source.output[0];
        output_per_sample = 0;
        r.phase += f.n * scaled_step;
        r.phase_unscaled += f.n * r.phase_rate;
        fold_phase(r.phase);
        fold_phase(r.phase_unscaled);
        pos_in = prev_in = record_position(proc, shape);
        pos_out = pos_follow = rec_last_value;
        prev_out = prev_follow = output[0];
    }
    r.SG_GUI_POS_CURRENT_IN = pos_in;
    r.SG_GUI_POS_CURRENT_OUT = r.SG_GUI_POS_FOLLOW_OUT = pos_out;
    r.value_changed = true;
    publish_to_editor(f.gui);
}

void SG_Processor::finish_recording(const Frame& f)
{
    SG_PARAM_BLOCK& r = *sg->block;
    // A full morph stack has no room: the recording is dropped.
    if (sg->shapes.size() < SG::kMaxShapes)
    {
        drop_held_tail();
        const int slot = recording_slot();
        const auto index = static_cast<size_t>(slot);
        const VORN_SHAPE_Store* previous = index < sg->shapes.size() ? sg->shapes[index].get() : nullptr;
        auto recorded = SG_RecordedShape(rec_buffer.get(), *bezier).build(previous, r.phase_rate);
        if (previous != nullptr)
            sg->shapes[index] = std::move(recorded);
        else
            sg->shapes.push_back(std::move(recorded));
        sg->morph_dirty = true;
        r.value_changed = true;
        r.morph_rebuilt = true;
        move_morph_position(f, slot);
        if (r.SG_SHAPE_MORPH_MODE >= 1)
            sg->Update_Morph();
    }
    rec_hold = -1;
    rec_active = false;
}

// A per-sample source that stopped leaves a run of held values after its last
// live point; a short run of that kind does not count as recorded.
void SG_Processor::drop_held_tail()
{
    int distance = rec_index - rec_start_index;
    if (distance < 0)
        distance += kRecordPoints;
    if (distance < kShortestHeldTail || distance > kLongestHeldTail)
        return;
    for (int j = (rec_start_index + 1) % kRecordPoints; j != rec_index; j = (j + 1) % kRecordPoints)
        rec_buffer[static_cast<size_t>(j)] = -1.0f;
}

// The morph slot nearest to the Morph position.
int SG_Processor::recording_slot() const
{
    const int count = static_cast<int>(sg->shapes.size());
    const float m = sg->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH];
    // A stack of one shape or none has slot 0 alone.
    if (count <= 1 || !(m > 0.0f))
        return 0;
    if (m >= 1.0f)
        return count - 1;
    const float last = static_cast<float>(count - 1);
    return std::clamp(static_cast<int>(std::floor(last * (m + 0.5f / last))), 0, count - 1);
}

// The front panel's Morph generator moves to the slot that was recorded into.
void SG_Processor::move_morph_position(const Frame& f, int slot)
{
    SG_PARAM_BLOCK& r = *sg->block;
    const int count = static_cast<int>(sg->shapes.size());
    if (r.SGC_P[SG_INPUT_MORPH] == -1 || count < 2 || f.sgs == nullptr)
        return;
    SG* morph = find_sg(f.sgs, r.ID_RK, r.ID_LV, r.ID_FX, r.SGC_P[SG_INPUT_MORPH]);
    if (morph == nullptr || !morph->block->SG_IS_CONNECTED_TO_MASTER)
        return;
    const float p = slot >= count - 1 ? 1.0f : static_cast<float>(slot) / static_cast<float>(count - 1);
    SG_PARAM_BLOCK& m = *morph->block;
    m.SG_GUI_POS_CURRENT_IN = m.SG_GUI_POS_CURRENT_OUT = m.SG_GUI_POS_FOLLOW_OUT = p;
    r.SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = r.SGC_GUI_CURRENT_OUT[SG_INPUT_MORPH] = p;
    r.SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = p;
}
