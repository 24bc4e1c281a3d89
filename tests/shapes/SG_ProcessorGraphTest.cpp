/*
 * Checks how a graph of SG generators becomes SG_Processor nodes and how those nodes behave when
 * run in sub-blocks. It covers connecting inputs and parents, making knob nodes, sharing one
 * source node, cutting cycles, deciding which nodes still need processing, index helpers, timing
 * against the host transport, retriggering and the plain-curve shortcut. Each test adds generators
 * to a Graph fixture, links them with link_input or link_parent, names an effect parameter with
 * add_root and calls build. Only after build does it look up nodes with node_of and call run with
 * a sub-block length. Fields on a node or block are written between runs to steer the next
 * sub-block.
 */
#include "GraphFixture.h"

#include "shapes/SG_SyncTables.h"
#include "shapes/ShapeTestHelpers.h"
#include "shapes/StraightforwardPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using graph_test::Graph;

namespace
{

// Returns the part above the floor, so the result lies in [0, 1) for negative inputs too:
// fraction(-0.25) = -0.25 - (-1) = 0.75.
double fraction(double v)
{
    return v - std::floor(v);
}

// Distance between two phases on the circle.
double phase_distance(double a, double b)
{
    const double d = fraction(a - b);
    // Takes the shorter way round the circle: phases 0.95 and 0.05 give d = 0.9 and a distance of
    // min(0.9, 0.1) = 0.1.
    return std::min(d, 1.0 - d);
}

}   // namespace

// The morph input names an id that no add() created, so build leaves inputs[SG_INPUT_MORPH] null.
// It still makes a knob node for that input, which takes its position from the GUI value and
// points back at its owner through referrer.
TEST(SG_ProcessorBuild, MissingInputTargetStaysUnconnectedButKeepsItsKnob)
{
    Graph g;
    SG* front = g.add(0, 3, 1);
    front->block->SGC_P[SG_INPUT_MORPH] = 42;   // no such generator
    front->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.7f;
    // Every test here gives add() a first argument of -1 for the generator it passes to add_root.
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, front);
    g.add_root(param);
    g.build();

    SG_Processor* node = g.node_of(front);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->inputs[SG_INPUT_MORPH], nullptr);
    ASSERT_NE(node->knobs[SG_INPUT_MORPH], nullptr);
    EXPECT_FLOAT_EQ(node->knobs[SG_INPUT_MORPH]->pos_in, 0.7f);
    EXPECT_EQ(node->knobs[SG_INPUT_MORPH]->referrer, node);
}

// The root gets its parent node and a pending resync on its block, but every entry of its knobs
// array stays null.
TEST(SG_ProcessorBuild, EffectParameterGetsAParentButNoKnobNodes)
{
    Graph g;
    SG* front = g.add(0, 3, 1);
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, front);
    SG_Processor* root = g.add_root(param);
    g.build();

    EXPECT_EQ(root->parent, g.node_of(front));
    EXPECT_TRUE(param->block->resync_pending);
    for (SG_Processor* knob : root->knobs)
        EXPECT_EQ(knob, nullptr);
}

// The lfo feeds three inputs over two generators, yet build makes one node for it. After one
// 64-sample run at an increment of 0.001, phase_unscaled must be 0.064. A node advanced once per
// reader would have gone further.
TEST(SG_ProcessorBuild, SharedSourceIsOneNodeBuiltOnceAndAdvancedOncePerSubBlock)
{
    Graph g;
    SG* lfo = g.add(0, 1, 1);
    SG* a = g.add(0, 2, 0);
    SG* b = g.add(0, 3, 0);
    Graph::link_input(a, SG_INPUT_MORPH, lfo);
    Graph::link_input(b, SG_INPUT_IN, lfo);
    Graph::link_input(b, SG_INPUT_MORPH, lfo);
    for (int id : { 0, 1 })
    {
        SG* param = g.add(-1, id, 0);
        Graph::link_parent(param, id == 0 ? a : b);
        g.add_root(param);
    }
    g.build();

    EXPECT_EQ(g.count_nodes_of(lfo), 1);
    // One node per generator plus one knob node per input of each front-panel generator.
    EXPECT_EQ(g.nodes.size(), 3u + 3u * SG_INPUT_COUNT);

    lfo->block->phase_rate = 0.001;
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = graph_test::sync_value(1);
    g.run(64);
    EXPECT_NEAR(lfo->block->phase_unscaled, 64 * 0.001, 1e-12);
}

// a and b read each other's IN, and b also names a as its parent. Build keeps a's link to b, but
// leaves the link that would close the loop (b's IN) and b's parent null. The final run checks
// only that evaluation returns.
TEST(SG_ProcessorBuild, CycleTerminatesWithTheClosingLinkUnconnected)
{
    Graph g;
    SG* a = g.add(0, 1, 0);
    SG* b = g.add(0, 2, 0);
    Graph::link_input(a, SG_INPUT_IN, b);
    Graph::link_input(b, SG_INPUT_IN, a);
    Graph::link_parent(b, a);   // a second way round
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, a);
    g.add_root(param);
    g.build();

    SG_Processor* na = g.node_of(a);
    SG_Processor* nb = g.node_of(b);
    ASSERT_NE(na, nullptr);
    ASSERT_NE(nb, nullptr);
    EXPECT_EQ(na->inputs[SG_INPUT_IN], nb);
    EXPECT_EQ(nb->inputs[SG_INPUT_IN], nullptr);
    EXPECT_EQ(nb->parent, nullptr);
    g.run(64);   // the evaluation terminates too
}

// The loop covers both routes to the editor: build(0, 2) hands the knob nodes over directly, while
// a plain build followed by SG_Process_Store_Value_To_Fake on the root with the same arguments
// does it after the values are parked. Both must fill editor_knobs with the curve's knob nodes and
// mark the same inputs live.
TEST(SG_ProcessorBuild, OpenGeneratorHandsItsKnobNodesToTheEditorWhenBuiltOrWhenItsValuesAreParked)
{
    for (const bool parked : { false, true })
    {
        Graph g;
        SG* lfo = g.add(0, 1, 1);
        SG* curve = g.add(0, 2, 0);
        Graph::link_input(curve, SG_INPUT_RATE, lfo);
        Graph::link_parent(curve, lfo);
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, curve);
        SG_Processor* root = g.add_root(param);
        if (parked)
        {
            g.build();
            root->SG_Process_Store_Value_To_Fake(0, 0, 2, &g.editor_knobs);
        }
        else
        {
            g.build(0, 2);
        }

        SG_Processor* node = g.node_of(curve);
        for (int i = 0; i < SG_INPUT_COUNT; ++i)
            EXPECT_EQ(g.editor_knobs[static_cast<size_t>(i)], node->knobs[i]) << parked;
        EXPECT_FALSE(node->live_knobs[SG_INPUT_RATE]) << "fed by a generator";
        EXPECT_FALSE(node->live_knobs[SG_INPUT_IN]) << "a static curve on a parent reads the parent";
        EXPECT_TRUE(node->live_knobs[SG_INPUT_UP]) << parked;
        EXPECT_FALSE(g.node_of(lfo)->live_knobs[SG_INPUT_UP]) << "only the open generator's knobs are live";
    }
}

// After a rebuild every node runs. Once the curve has settled for a few sub-blocks,
// needs_processing clears on both the curve and the root, and the root keeps outputting the held
// 0.4.
TEST(SG_ProcessorPrepare, RestingStaticCurveIsSkippedUntilItMovesOrTheGraphIsRebuilt)
{
    Graph g;
    SG* curve = g.add(0, 3, 0);
    curve->block->SG_GUI_POS_CURRENT_IN = 0.4f;
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, curve);
    SG_Processor* root = g.add_root(param);
    g.build();
    SG_Processor* node = g.node_of(curve);

    g.run(64);   // rebuilt: everything runs, the curve jumps to its value
    g.run(64);   // settles to a block value
    g.run(64);
    EXPECT_FALSE(node->needs_processing);
    EXPECT_FALSE(root->needs_processing);
    EXPECT_NEAR(root->output[0], 0.4f, 0.01f);

    // Moving the GUI value is enough to wake the curve on the next sub-block.
    curve->block->SG_GUI_POS_CURRENT_IN = 0.8f;
    g.run(64);
    EXPECT_TRUE(node->needs_processing);

    g.run(64);
    g.run(64);
    ASSERT_FALSE(node->needs_processing);
    // With the curve at rest, setting rebuilt on its own marks it for processing again.
    g.rebuilt = true;
    g.run(64);
    EXPECT_TRUE(node->needs_processing);
}

// 23/47 is an exact step of proc_index, whose top index is 47 according to IndexRules. Four
// sub-blocks are more than the three after which a resting curve goes idle in the previous test,
// yet this node still needs processing.
TEST(SG_ProcessorPrepare, PlayStopProcKeepsARestingCurveAlive)
{
    Graph g;
    SG* curve = g.add(0, 3, 0);
    curve->block->SGC_GUI_CURRENT_IN[SG_INPUT_PROC] = 23.0f / 47.0f;
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, curve);
    g.add_root(param);
    g.build();
    for (int i = 0; i < 4; ++i)
        g.run(64);
    EXPECT_TRUE(g.node_of(curve)->needs_processing);
}

// output_per_sample is preset to 1 only to show that run resets it. A root with no parent emits
// one block value, which is its own GUI position.
TEST(SG_ProcessorEvaluate, UndrivenEffectParameterOutputsItsOwnKnob)
{
    Graph g;
    SG* param = g.add(-1, 0, 0);
    param->block->SG_GUI_POS_CURRENT_IN = 0.3f;
    SG_Processor* root = g.add_root(param);
    root->output_per_sample = 1;
    g.build();
    g.run(64);
    EXPECT_EQ(root->output_per_sample, 0);
    EXPECT_FLOAT_EQ(root->output[0], 0.3f);
}

// A value of 1.0 maps to the top indices 9, 24 and 47, while negatives and NaN map to 0. The
// middle cases fit rounding the value times each top index: 0.29167 gives 2.63, 7.0 and 13.7,
// hence 3, 7 and 14.
TEST(SG_ProcessorEvaluate, IndexRules)
{
    struct Case
    {
        float value;
        int sync;
        int rate;
        int proc;
    };
    const Case cases[] = {
        { 0.0f, 0, 0, 0 },
        { 1.0f, 9, 24, 47 },
        { 0.19511f, 2, 5, 9 },
        { 0.29167f, 3, 7, 14 },
        { -0.5f, 0, 0, 0 },
        { NAN, 0, 0, 0 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SG_Processor::sync_index(c.value), c.sync) << c.value;
        EXPECT_EQ(SG_Processor::rate_step(c.value), c.rate) << c.value;
        EXPECT_EQ(SG_Processor::proc_index(c.value), c.proc) << c.value;
    }
}

namespace
{

// A running ramp synced to bars, one cycle per bar.
SG* add_bar_ramp(Graph& g)
{
    // build runs in here, so callers set g.info (meter, tempo) before calling and change only the
    // transport position or run afterwards.
    SG* lfo = g.add(0, 1, 1);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = graph_test::sync_value(2);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE] = graph_test::rate_value(7);
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, lfo);
    g.add_root(param);
    g.build();
    return lfo;
}

}   // namespace

// At 6.0 quarter notes the ramp starts at cycle 1.5 and then adds 64 increments. Its increment of
// 1/(2·kRate) per sample is one cycle in 2 s, which matches the bar length of 2.0 s stored on the
// block.
TEST(SG_ProcessorTiming, RealignsToTheHostPosition)
{
    Graph g;
    SG* lfo = add_bar_ramp(g);
    g.info.ppqPosition = 6.0;
    g.run(64);
    const SG_PARAM_BLOCK& r = *lfo->block;
    EXPECT_DOUBLE_EQ(r.phase_rate, 1.0 / (2.0 * kRate));
    EXPECT_NEAR(r.phase_unscaled, 1.5 + 64 * r.phase_rate, 1e-12);
    EXPECT_DOUBLE_EQ(r.SG_SYNC_BAR_IN_SECOND, 2.0);
    EXPECT_FALSE(r.resync_pending);
}

// The run length covers 8 bars of 60·numerator/bpm seconds each, in 64-sample sub-blocks. In every
// meter the phase must stay within one sample's increment of ppqPosition / numerator.
TEST(SG_ProcessorTiming, BarSyncedRampStaysOnTheBarInAnyMeter)
{
    for (int numerator : { 4, 3, 7 })
    {
        Graph g;
        g.info.timeSigNumerator = numerator;
        g.info.timeSigDenominator = numerator == 7 ? 8 : 4;
        SG* lfo = add_bar_ramp(g);
        const double one_sample = lfo->block->phase_rate;
        double worst = 0.0;
        const int sub_blocks = static_cast<int>(8 * 60.0 * numerator / g.info.bpm * kRate / 64);
        for (int i = 0; i < sub_blocks; ++i)
        {
            g.run(64);
            worst = std::max(worst, phase_distance(lfo->block->phase_unscaled, g.info.ppqPosition / numerator));
        }
        EXPECT_LT(worst, one_sample) << numerator;
    }
}

// A NaN or infinite tempo, flagged as changed, must leave the increment as it was and keep the
// phase and bar length finite. The resync stays pending.
TEST(SG_ProcessorTiming, LowTempoAndUnusableHostPositionsKeepTheTiming)
{
    Graph g;
    g.info.bpm = 3.0;
    SG* lfo = add_bar_ramp(g);
    g.run(64);
    EXPECT_DOUBLE_EQ(lfo->block->SG_SYNC_BAR_IN_SECOND, 48.0);   // 12 s per beat of the numerator

    const double rate = lfo->block->phase_rate;
    for (double bad : { static_cast<double>(NAN), static_cast<double>(INFINITY) })
    {
        g.info.bpm = bad;
        g.tempo_changed = true;
        g.run(64);
        EXPECT_EQ(lfo->block->phase_rate, rate);
        EXPECT_TRUE(std::isfinite(lfo->block->phase));
        EXPECT_TRUE(std::isfinite(lfo->block->SG_SYNC_BAR_IN_SECOND));
        EXPECT_TRUE(lfo->block->resync_pending);   // re-aligns once the host is sane again
    }
}

// phase_rate is zeroed before every step, so only a retrigger can move the phase. Steps with
// phase_before set reset the phase to 0.3 first.
TEST(SG_ProcessorTiming, RetriggerArmsRearmsAndReleases)
{
    Graph g;
    SG* gate = g.add(0, 2, 2);   // mode 2 keeps whatever output it is given
    SG* lfo = g.add(0, 1, 1);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = graph_test::sync_value(1);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE] = graph_test::rate_value(7);
    Graph::link_input(lfo, SG_INPUT_RETRIG, gate);
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, lfo);
    g.add_root(param);
    g.build();
    SG_Processor* gate_node = g.node_of(gate);
    SG_PARAM_BLOCK& r = *lfo->block;

    struct Step
    {
        float level;
        bool armed;
        double phase_before;   // phase set before the sub-block; < 0: leave it
        double phase_after;    // expected phase after the sub-block; < 0: not checked
    };
    // 16 grid points per cycle (SG_GRID_X 16): from 0.3 the nearest point is
    // 0.3125, so the restart keeps the offset -0.0125 from the Resync point 0.
    const Step steps[] = {
        { 0.0f, false, -1.0, -1.0 },
        { 0.96f, true, 0.3, 0.9875 },   // rising through 0.95: armed
        { 0.98f, true, 0.3, 0.9875 },   // higher while pending: armed again
        { 0.97f, true, 0.3, 0.3 },      // lower: nothing happens
        { 0.5f, true, 0.3, 0.3 },
        { 0.0f, false, 0.3, 0.0 },      // released: restarts at 0
    };
    for (const Step& s : steps)
    {
        // Both the first output entry and pos_follow are written, so the generator sees the level
        // whichever of the two it reads.
        gate_node->output[0] = gate_node->pos_follow = s.level;
        r.phase_rate = 0.0;
        if (s.phase_before >= 0.0)
            r.phase = r.phase_unscaled = s.phase_before;
        g.run(64);
        EXPECT_EQ(r.retrig_armed, s.armed) << s.level;
        if (s.phase_after >= 0.0)
        {
            EXPECT_NEAR(r.phase, s.phase_after, 1e-9) << s.level;
        }
    }
}

// Turning the RETRIG knob up and down, with no generator linked to that input, must leave
// retrig_armed false.
TEST(SG_ProcessorTiming, RetrigOnTheKnobAloneNeverRetriggers)
{
    Graph g;
    SG* lfo = add_bar_ramp(g);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_RETRIG] = 1.0f;
    g.run(64);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_RETRIG] = 0.0f;
    g.run(64);
    EXPECT_FALSE(lfo->block->retrig_armed);
}

// The second sub-block is 32 samples long. The spike at entry 40 lies beyond it, and pos_follow of
// 0.6 stays below the arming level, so reading only entries 0 to 31 keeps the retrigger unarmed.
TEST(SG_ProcessorTiming, RetriggerReadsOnlyTheSubBlocksOwnSamples)
{
    Graph g;
    SG* gate = g.add(0, 2, 2);
    SG* lfo = g.add(0, 1, 1);
    lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = graph_test::sync_value(1);
    Graph::link_input(lfo, SG_INPUT_RETRIG, gate);
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, lfo);
    g.add_root(param);
    g.build();
    SG_Processor* gate_node = g.node_of(gate);

    g.run(32);
    // A short sub-block: entries past it are left from older sub-blocks.
    gate_node->output_per_sample = 1;
    std::fill(std::begin(gate_node->output), std::end(gate_node->output), 0.0f);
    gate_node->output[40] = 1.0f;
    gate_node->pos_follow = 0.6f;
    g.run(32);
    EXPECT_FALSE(lfo->block->retrig_armed);
}

// A plain (0,0)-(1,1) curve on a running shape passes it through without a
// lookup or a glide step; it must give the bits of the lookup and the glide,
// also where its glide holds -0 while the shape rests at 0.
TEST(SG_ProcessorShortcuts, PlainCurveGivesTheLookupAndGlideBits)
{
    // With straightforward true, a StraightforwardPaths object lives for the whole render and
    // gives the reference. Without it, the shortcut path runs. The polyline stays at 0 until x =
    // 0.5 and then rises, so the shape rests at 0 for half of each cycle.
    auto render = [](bool straightforward) {
        std::optional<StraightforwardPaths> paths;
        if (straightforward)
            paths.emplace();
        Graph g;
        SG* lfo = g.add(0, 1, 1);
        *lfo->shapes[0] = shape_test::store_polyline({ { 0.0f, 0.0f }, { 0.5f, 0.0f }, { 1.0f, 1.0f } });
        lfo->Update_Morph();
        lfo->block->phase_rate = 1.0 / 1000.0;   // a cycle in 1000 samples
        SG* curve = g.add(1, 2, 0);
        Graph::link_parent(curve, lfo);
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, curve);
        g.add_root(param);
        g.build();
        SG_Processor* node = g.node_of(curve);
        std::vector<float> out;
        for (int i = 0; i < 40; ++i)
        {
            // Every third sub-block starts with a held -0 in prev_follow, to meet the flat part of
            // the shape.
            if (i % 3 == 0)
                node->prev_follow = -0.0f;
            g.run(64);
            out.insert(out.end(), node->output, node->output + SG_Processor::kOutputSize);
            out.push_back(node->pos_in);
            out.push_back(node->pos_out);
            out.push_back(node->pos_follow);
            out.push_back(node->prev_follow);
        }
        return out;
    };
    const std::vector<float> fast = render(false);
    const std::vector<float> reference = render(true);
    ASSERT_EQ(fast.size(), reference.size());
    int negative_zeros = 0;
    for (size_t i = 0; i < fast.size(); ++i)
    {
        // The sign bits are compared first, because == treats -0 and +0 as equal.
        ASSERT_EQ(std::signbit(fast[i]), std::signbit(reference[i])) << i;
        ASSERT_EQ(fast[i], reference[i]) << i;
        negative_zeros += fast[i] == 0.0f && std::signbit(fast[i]) ? 1 : 0;
    }
    EXPECT_GT(negative_zeros, 0);   // the held -0 was exercised
    EXPECT_GT(*std::max_element(fast.begin(), fast.end()), 0.5f);   // and the rise
}
