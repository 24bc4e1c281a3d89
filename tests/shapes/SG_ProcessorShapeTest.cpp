/*
 * Checks what a generator node writes per sample, using two fixtures that build their graph in the
 * constructor. RunningFixture drives an effect parameter from a free-running lfo, so tests set
 * phase_rate or phase on its block and then call run. CurveFixture puts a static curve on a mode-2
 * source, and set_source writes that source's block output before each run. The tests cover
 * continuity over uneven sub-blocks, a stopped transport, the fade after a jump, UP glides,
 * readahead and parking knob values.
 */
#include "GraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using graph_test::Graph;

namespace
{

// A free-running generator (seconds sync) at a fixed increment, driving one effect parameter.
struct RunningFixture
{
    // The graph is built here, so tests only change block fields and run.
    RunningFixture()
    {
        lfo = g.add(0, 1, 1);
        lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = graph_test::sync_value(1);
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, lfo);
        g.add_root(param);
        g.build();
        node = g.node_of(lfo);
    }

    Graph g;
    SG* lfo = nullptr;
    SG_Processor* node = nullptr;
};

}   // namespace

// The sub-blocks total 64 + 64 + 13 + 1 + 64 = 206 samples, so phase_unscaled must end at 0.206.
// Each run leaves a spare entry output[n], which must equal prev_follow, the first sample of the
// next sub-block.
TEST(SG_ProcessorShape, RunningShapeIsContinuousAcrossSubBlocksOfAnyLength)
{
    RunningFixture f;
    const double step = 1.0 / 1000.0;
    f.lfo->block->phase_rate = step;
    std::vector<float> trace;
    for (int n : { 64, 64, 13, 1, 64 })
    {
        f.g.run(n);
        ASSERT_EQ(f.node->output_per_sample, 1);
        trace.insert(trace.end(), f.node->output, f.node->output + n);
        // The spare entry is the next sub-block's first sample.
        EXPECT_NEAR(f.node->prev_follow, f.node->output[n], 0.0f);
    }
    // The default shape is the ramp y = x: sample k reads x = k * step.
    fast_Bezier::LookupState state;
    // A separate default shape, read with the graph's table, gives the reference value for each
    // sample.
    auto ramp = VORN_SHAPE_Store::create_default();
    for (size_t k = 0; k < trace.size(); ++k)
        EXPECT_NEAR(trace[k], ramp->get_value_at_X_Position(static_cast<float>(k * step), f.g.table, state), 1e-5)
            << k;
    EXPECT_NEAR(f.lfo->block->phase_unscaled, trace.size() * step, 1e-9);
}

// With the transport stopped, each sub-block resets the phase to 0, and pos_in comes back to the
// same value every time.
TEST(SG_ProcessorShape, StoppedTransportReadsTheShapeStart)
{
    RunningFixture f;
    f.lfo->block->phase_rate = 0.01;
    f.lfo->block->phase = 0.5;
    f.g.info.isPlaying = false;
    f.g.run(64);
    EXPECT_EQ(f.lfo->block->phase, 0.0);
    // Every stopped sub-block starts again from the shape's start.
    for (int i = 0; i < 2; ++i)
    {
        f.g.run(64);
        EXPECT_EQ(f.lfo->block->phase, 0.0);
        EXPECT_NEAR(f.node->pos_in, 0.63f, 1e-6);
    }
}

// A phase_rate of 0 holds the output still, so the spare entry gives the value at rest.
TEST(SG_ProcessorShape, JumpOfTheFirstValueFadesOutOver64Samples)
{
    RunningFixture f;
    f.lfo->block->phase_rate = 0.0;
    f.lfo->block->phase = 0.25;
    f.g.run(64);
    const float steady = f.node->output[64];   // the spare entry is never faded
    ASSERT_NEAR(steady, 0.25f, 0.01f);

    // The next sub-block fades linearly from 0.9 toward the value at rest: entry 0 is 0.9, and
    // entry 32 is halfway between them.
    f.node->prev_follow = 0.9f;   // as if the last block ended elsewhere
    f.g.run(64);
    for (int k = 0; k < 64; ++k)
        EXPECT_NEAR(f.node->output[k], steady + (0.9f - steady) * (1.0f - k / 64.0f), 1e-6) << k;
}

namespace
{

// A static curve that follows a generator of mode 2, whose output the test sets.
struct CurveFixture
{
    CurveFixture()
    {
        source = g.add(0, 1, 2);
        curve = g.add(0, 2, 0);
        Graph::link_parent(curve, source);
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, curve);
        g.add_root(param);
        g.build();
        source_node = g.node_of(source);
        node = g.node_of(curve);
    }

    // A per-sample flag of 0 makes the source give one block value, taken from output[0] and
    // pos_follow.
    void set_source(float v)
    {
        source_node->output[0] = source_node->pos_follow = v;
        source_node->output_per_sample = 0;
    }

    Graph g;
    SG* source = nullptr;
    SG* curve = nullptr;
    SG_Processor* source_node = nullptr;
    SG_Processor* node = nullptr;
};

}   // namespace

// With UP at its default, slide_up is 1.0 per sample, so the curve covers the whole 0 to 1 range
// in one sample and reaches 0.7 at once.
TEST(SG_ProcessorCurve, FollowsWithoutDelayWhenNotSmoothed)
{
    CurveFixture f;
    f.set_source(0.0f);
    f.g.run(64);
    f.set_source(0.7f);
    f.g.run(64);
    EXPECT_EQ(f.node->slide_up, 1.0f);
    EXPECT_NEAR(f.node->output[0], 0.7f, 0.005f);
    EXPECT_NEAR(f.node->pos_follow, 0.7f, 0.005f);
}

// UP at 0.5 gives 8·0.5⁴ = 0.5 s for the full range, which is a step of 1/(0.5·kRate) per sample.
// The loop stops at 30000 samples if 1.0 is never reached. The first exact 1.0 must come within
// four samples of 0.5 s.
TEST(SG_ProcessorCurve, UpSetsAFullRangeGlideOf8VToTheFourthSeconds)
{
    CurveFixture f;
    f.curve->block->SGC_GUI_CURRENT_IN[SG_INPUT_UP] = 0.5f;
    f.set_source(0.0f);
    f.g.run(64);
    f.set_source(1.0f);
    f.g.run(64);
    const float per_sample = static_cast<float>(1.0 / (0.5 * kRate));
    EXPECT_FLOAT_EQ(f.node->slide_up, per_sample);
    EXPECT_EQ(f.node->output_per_sample, 1);
    std::vector<float> trace(f.node->output, f.node->output + 64);
    while (trace.back() < 1.0f && trace.size() < 30000)
    {
        f.g.run(64);
        trace.insert(trace.end(), f.node->output, f.node->output + 64);
    }
    for (size_t k = 1; k < 1000; ++k)
        ASSERT_NEAR(trace[k] - trace[k - 1], per_sample, 1e-6) << k;
    const auto top = std::find(trace.begin(), trace.end(), 1.0f) - trace.begin();
    EXPECT_NEAR(top / kRate, 0.5, 4.0 / kRate);
}

// The lfo shows as 5 and carries the label given here. Its readahead falls as the curve's UP rises
// and is zero by 0.2. Each case is checked to within 2e-5.
TEST(SG_ProcessorCurve, ReadAheadOfALabelledRunningSource)
{
    struct Case
    {
        float up;
        float readahead;
    };
    const Case cases[] = { { 0.15f, 0.00405f }, { 0.17f, 0.00332f }, { 0.2f, 0.0f } };
    for (const Case& c : cases)
    {
        Graph g;
        SG* lfo = g.add(0, 1, 1);
        lfo->block->SG_GUI_SHOWS_AS = 5;
        std::strcpy(lfo->block->SG_FINAL_LABEL, "Seq:READAHEAD:");
        SG* curve = g.add(0, 2, 0);
        curve->block->SGC_GUI_CURRENT_IN[SG_INPUT_UP] = c.up;
        Graph::link_parent(curve, lfo);
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, curve);
        g.add_root(param);
        g.build();
        g.run(64);
        EXPECT_NEAR(g.node_of(lfo)->readahead, c.readahead, 2e-5) << c.up;
    }
}

// Parking copies the curve's UP knob value into its knob node and its follow-out IN value into
// output[0]. Restoring writes the knob nodes back only for inputs they feed. MORPH keeps its block
// value because the lfo feeds it.
TEST(SG_ProcessorCurve, ParkedKnobValuesReturnOnlyForInputsTheKnobsFeed)
{
    Graph g;
    SG* lfo = g.add(0, 1, 1);
    SG* curve = g.add(0, 2, 0);
    Graph::link_input(curve, SG_INPUT_MORPH, lfo);
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, curve);
    SG_Processor* root = g.add_root(param);
    g.build(0, 2);
    SG_PARAM_BLOCK& r = *curve->block;
    r.SGC_GUI_CURRENT_IN[SG_INPUT_UP] = 0.25f;
    r.SGC_GUI_FOLLOW_OUT[SG_INPUT_IN] = 0.6f;

    root->SG_Process_Store_Value_To_Fake(0, 0, 2, &g.editor_knobs);
    SG_Processor* node = g.node_of(curve);
    EXPECT_FLOAT_EQ(node->knobs[SG_INPUT_UP]->pos_in, 0.25f);
    EXPECT_FLOAT_EQ(node->output[0], 0.6f);

    node->knobs[SG_INPUT_UP]->pos_in = 0.75f;
    node->knobs[SG_INPUT_MORPH]->pos_in = 0.9f;
    r.SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.1f;
    root->SG_Process_Restore_Value_From_Fake(0, 0, 2);
    EXPECT_FLOAT_EQ(r.SGC_GUI_CURRENT_IN[SG_INPUT_UP], 0.75f);
    EXPECT_FLOAT_EQ(r.SGC_GUI_CURRENT_IN[SG_INPUT_MORPH], 0.1f);   // fed by a generator
}
