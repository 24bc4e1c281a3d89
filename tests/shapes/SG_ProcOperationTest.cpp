/*
 * Checks SG_ProcOperation, the operation a generator's Proc knob applies to its output, by running
 * small graphs. A fixture links a target generator to Other and Mixer generators and to a
 * parameter record above it, builds the graph and exposes the three processor nodes. A test sets
 * the knob to an operation index over 47, writes each operand as one block value or one value per
 * sample, and runs one sub-block. It then reads the target's output, its per-sample flag and the
 * SG_GUI_POS_FOLLOW_OUT record. Retiming has its own fixture, whose Other generator remaps the
 * time axis of a running ramp.
 */
#include "GraphFixture.h"

#include "shapes/SG_ProcOperation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using graph_test::Graph;
using Op = SG_ProcOperation;

namespace
{

// A generator of mode 2, which keeps whatever output the test writes into its
// node, with two more of mode 2 as its Other and Mixer operands.
struct ProcFixture
{
    explicit ProcFixture(bool with_operands = true)
    {
        // Every link is made before build, which then maps each generator to its processor node.
        target = g.add(0, 1, 2);
        if (with_operands)
        {
            SG* other = g.add(0, 2, 2);
            SG* mixer = g.add(0, 3, 2);
            Graph::link_input(target, SG_INPUT_OTHER, other);
            Graph::link_input(target, SG_INPUT_MIXER, mixer);
        }
        // The parameter record is linked as the target's parent and added as the root, so the
        // target runs as part of that chain.
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, target);
        g.add_root(param);
        g.build();
        node = g.node_of(target);
        other_node = node->inputs[SG_INPUT_OTHER];
        mixer_node = node->inputs[SG_INPUT_MIXER];
    }

    // The knob spans 0 to 1 over 47 steps, so index 47 sets it to 1.0.
    void select(int proc) { target->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC] = static_cast<float>(proc) / 47.0f; }

    // A block value lives in output[0] alone, with the per-sample flag off.
    static void set_block(SG_Processor* n, float v)
    {
        n->output[0] = v;
        n->output_per_sample = 0;
    }

    // Per-sample output fills every entry up to kOutputSize, including the spare one past the
    // sub-block.
    static void set_samples(SG_Processor* n, const std::function<float(int)>& v)
    {
        for (int k = 0; k < SG_Processor::kOutputSize; ++k)
            n->output[k] = v(k);
        n->output_per_sample = 1;
    }

    Graph g;
    SG* target = nullptr;
    SG_Processor* node = nullptr;
    SG_Processor* other_node = nullptr;
    SG_Processor* mixer_node = nullptr;
};

}   // namespace

TEST(SG_ProcOperation, BlockValuesGiveOneClampedBlockValue)
{
    struct Case
    {
        const char* label;
        int proc;
        float a;
        float o;
        float expected;
    };
    // Block operands give one block result clamped to [0, 1]: '+' gives 0.7 + 0.6 = 1.3, clamped
    // to 1, '-' gives 0.2 − 0.5, clamped to 0, MultTop gives 1 − 0.5 × 0.5 = 0.75, Mult10 gives
    // 0.2 × 0.3 × 10 = 0.6, and Div16 gives 0.8 / 16 = 0.05. Indices 25 and 47 leave the value as
    // Thru does.
    const Case cases[] = {
        { "Thru", Op::kThru, 0.3f, 0.9f, 0.3f },
        { "+", Op::kAdd, 0.7f, 0.6f, 1.0f },
        { "+05", Op::kAddCentred, 0.5f, 0.5f, 0.5f },
        { "-", Op::kSubtract, 0.2f, 0.5f, 0.0f },
        { "-05", Op::kSubtractCentred, 0.2f, 0.5f, 0.2f },
        { "Mult", Op::kMult, 0.5f, 0.5f, 0.25f },
        { "MultBi", Op::kMultBi, 0.9f, 0.5f, 0.7f },
        { "MultTop", Op::kMultTop, 0.5f, 0.5f, 0.75f },
        { "Min", Op::kMin, 0.3f, 0.6f, 0.3f },
        { "Max", Op::kMax, 0.3f, 0.6f, 0.6f },
        { "Mult100", Op::kMult100, 0.005f, 1.0f, 0.5f },
        { "Mult10", Op::kMult10, 0.2f, 0.3f, 0.6f },
        { "Derive of blocks", Op::kDerive, 0.8f, 0.25f, 0.6f },
        { "Invert by 1 mirrors", Op::kInvert, 0.8f, 1.0f, 0.2f },
        { "Invert by 0.5 centres", Op::kInvert, 0.8f, 0.5f, 0.5f },
        { "Invert by 0 keeps", Op::kInvert, 0.8f, 0.0f, 0.8f },
        { "Div16", Op::kDiv16, 0.8f, 1.0f, 0.05f },
        { "RETIME leaves a static output", Op::kRetime, 0.4f, 0.9f, 0.4f },
        { "Futur08", 25, 0.3f, 0.9f, 0.3f },
        { "Futur30", 47, 0.3f, 0.9f, 0.3f },
    };
    for (const Case& c : cases)
    {
        ProcFixture f;
        f.select(c.proc);
        ProcFixture::set_block(f.node, c.a);
        ProcFixture::set_block(f.other_node, c.o);
        // pos_follow is set to a marker so the check can show the operation does not overwrite it.
        f.node->pos_follow = 0.123f;
        f.g.run(64);
        EXPECT_EQ(f.node->output_per_sample, 0) << c.label;
        EXPECT_NEAR(f.node->output[0], c.expected, 1e-6) << c.label;
        // Others read the value before the operation; the record shows the result.
        EXPECT_FLOAT_EQ(f.node->pos_follow, 0.123f) << c.label;
        // Thru is left out of the record check.
        if (c.proc != Op::kThru)
        {
            EXPECT_NEAR(f.target->block->SG_GUI_POS_FOLLOW_OUT, c.expected, 1e-6) << c.label;
        }
    }
}

TEST(SG_ProcOperation, APerSampleOperandMakesEveryEntryPerSample)
{
    // Ramps of different slopes make each entry distinct, so an entry read at the wrong index
    // shows up.
    const auto own = [](int k) { return 0.25f + static_cast<float>(k) / 512.0f; };
    const auto other = [](int k) { return 0.5f + static_cast<float>(k) / 1024.0f; };
    struct Case
    {
        bool own_per_sample;
        bool other_per_sample;
    };
    for (const Case c : { Case{ true, false }, Case{ false, true }, Case{ true, true } })
    {
        ProcFixture f;
        f.select(Op::kAddCentred);
        if (c.own_per_sample)
            ProcFixture::set_samples(f.node, own);
        else
            ProcFixture::set_block(f.node, own(0));
        if (c.other_per_sample)
            ProcFixture::set_samples(f.other_node, other);
        else
            ProcFixture::set_block(f.other_node, other(0));
        f.g.run(64);
        ASSERT_EQ(f.node->output_per_sample, 1);
        // k runs to 64 inclusive, so the spare entry is combined too, each entry giving a + o −
        // 0.5.
        for (int k = 0; k <= 64; ++k)
        {
            const float a = c.own_per_sample ? own(k) : own(0);
            const float o = c.other_per_sample ? other(k) : other(0);
            EXPECT_NEAR(f.node->output[k], a + o - 0.5f, 1e-6) << c.own_per_sample << c.other_per_sample << k;
        }
        // The record takes the last sample of the 64-sample run.
        EXPECT_FLOAT_EQ(f.target->block->SG_GUI_POS_FOLLOW_OUT, f.node->output[63]);
    }
}

TEST(SG_ProcOperation, InputOperationsReplaceTheOutputWithTheChainInput)
{
    struct Case
    {
        const char* label;
        int proc;
        float left;
        float right;
        float expected;
    };
    // The cases fit the chain input mapped from −1..1 onto 0..1: −1 gives 0, silence 0.5 and full
    // scale 1, and the block value 0.1 written into the node is replaced.
    const Case cases[] = {
        { "Input at full scale", Op::kInput, 1.0f, 1.0f, 1.0f },
        { "Input at negative full scale", Op::kInput, -1.0f, -1.0f, 0.0f },
        { "Input in silence", Op::kInput, 0.0f, 0.0f, 0.5f },
        { "SubIn", Op::kSubIn, 0.4f, 0.2f, 0.65f },
        { "InLvl", Op::kInLvl, 0.5f, -0.3f, 0.4f },
        { "InLvl at full scale", Op::kInLvl, 1.0f, -1.0f, 1.0f },
    };
    constexpr int n = 40;
    for (const Case& c : cases)
    {
        ProcFixture f;
        f.select(c.proc);
        ProcFixture::set_block(f.node, 0.1f);
        std::fill(std::begin(f.g.left), std::end(f.g.left), c.left);
        std::fill(std::begin(f.g.right), std::end(f.g.right), c.right);
        f.g.run(n);
        ASSERT_EQ(f.node->output_per_sample, 1) << c.label;
        // The spare entry repeats the last sample.
        for (int k = 0; k <= n; ++k)
            EXPECT_NEAR(f.node->output[k], c.expected, 1e-6) << c.label << " " << k;
    }
}

// The Mixer is read from its generator's record value; at 0.8 the output reads 0.3 per sample with
// the left channel at 0.6, while at 0.3 the block value 0.1 stays and the output stays a block.
TEST(SG_ProcOperation, SubLvlFollowsTheInputOnlyWhileTheMixerStandsAboveHalfWay)
{
    for (const float mixer : { 0.8f, 0.3f })
    {
        ProcFixture f;
        f.select(Op::kSubLvl);
        ProcFixture::set_block(f.node, 0.1f);
        f.mixer_node->sg->block->SG_GUI_POS_FOLLOW_OUT = mixer;
        std::fill(std::begin(f.g.left), std::end(f.g.left), 0.6f);
        f.g.run(64);
        const float expected = mixer > 0.5f ? 0.3f : 0.1f;
        EXPECT_NEAR(f.node->output[0], expected, 1e-6) << mixer;
        EXPECT_EQ(f.node->output_per_sample, mixer > 0.5f ? 1 : 0) << mixer;
    }
}

TEST(SG_ProcOperation, CrossFadesWeighTheOutputAgainstOtherByTheMixer)
{
    struct Case
    {
        const char* label;
        int proc;
        float m;
        float a;
        float o;
        float expected;
    };
    // DryWet gives the own value at 0 and Other at 1, and at the middle sums both, so 0.7 + 0.6
    // clamps to 1; CrossFade weighs (1 − m) × a + m × o, so 0.75 × 0.3 + 0.25 × 0.6 = 0.375.
    const Case cases[] = {
        { "DryWet all dry", Op::kDryWet, 0.0f, 0.3f, 0.6f, 0.3f },
        { "DryWet half way sums", Op::kDryWet, 0.5f, 0.3f, 0.6f, 0.9f },
        { "DryWet half way clamps", Op::kDryWet, 0.5f, 0.7f, 0.6f, 1.0f },
        { "DryWet all wet", Op::kDryWet, 1.0f, 0.3f, 0.6f, 0.6f },
        { "CrossFade", Op::kCrossFade, 0.25f, 0.3f, 0.6f, 0.375f },
        { "CrFdSqr", Op::kCrFdSqr, 0.25f, 0.3f, 0.6f, 0.45f },
    };
    for (const Case& c : cases)
    {
        ProcFixture f;
        f.select(c.proc);
        ProcFixture::set_block(f.node, c.a);
        ProcFixture::set_block(f.other_node, c.o);
        ProcFixture::set_block(f.mixer_node, c.m);
        f.g.run(64);
        EXPECT_EQ(f.node->output_per_sample, 0) << c.label;
        EXPECT_NEAR(f.node->output[0], c.expected, 1e-6) << c.label;
    }
}

TEST(SG_ProcOperation, CrossFadeKeepsTheOutputsFormAndAdvancesOnlyPerSampleOperands)
{
    // Only 32 entries are processed; the spare entry at 32 is preset to 0.77 so the check can show
    // the cross-fade leaves it alone.
    constexpr int n = 32;
    constexpr float kSpare = 0.77f;
    const auto mix = [](int k) { return static_cast<float>(k) / 32.0f; };

    ProcFixture per_sample;
    per_sample.select(Op::kCrossFade);
    ProcFixture::set_samples(per_sample.node, [](int) { return 0.2f; });
    per_sample.node->output[n] = kSpare;
    ProcFixture::set_block(per_sample.other_node, 1.0f);
    ProcFixture::set_samples(per_sample.mixer_node, mix);
    per_sample.g.run(n);
    EXPECT_EQ(per_sample.node->output_per_sample, 1);
    // Each sample uses its own mixer value: at k = 16, m = 0.5 gives 0.5 × 0.2 + 0.5 = 0.6.
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(per_sample.node->output[k], (1.0f - mix(k)) * 0.2f + mix(k), 1e-6) << k;
    EXPECT_EQ(per_sample.node->output[n], kSpare);

    ProcFixture block;
    block.select(Op::kCrossFade);
    ProcFixture::set_block(block.node, 0.2f);
    ProcFixture::set_block(block.other_node, 1.0f);
    // Here the output and Other are block values, so the output stays a block and takes the
    // mixer's first entry 0.5: 0.5 × 0.2 + 0.5 × 1 = 0.6.
    ProcFixture::set_samples(block.mixer_node, [](int k) { return 0.5f + static_cast<float>(k) / 128.0f; });
    block.g.run(n);
    EXPECT_EQ(block.node->output_per_sample, 0);
    EXPECT_NEAR(block.node->output[0], 0.6f, 1e-6);
}

// Without an Other link the cross-fade uses 0.5 as Other, giving 0.5 × 0.1 + 0.5 × 0.5 = 0.3 at
// the Mixer default 0.5, while Add and Min use the Other knob 0.9: 0.1 + 0.9 = 1 and min 0.1.
TEST(SG_ProcOperation, WithoutOtherCrossFadesUseTheMiddleAndTheRestTheOtherKnob)
{
    struct Case
    {
        int proc;
        float expected;
    };
    for (const Case c : { Case{ Op::kCrossFade, 0.3f }, Case{ Op::kAdd, 1.0f }, Case{ Op::kMin, 0.1f } })
    {
        ProcFixture f(false);
        f.select(c.proc);
        f.target->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_OTHER] = 0.9f;
        ProcFixture::set_block(f.node, 0.1f);
        f.g.run(64);
        EXPECT_NEAR(f.node->output[0], c.expected, 1e-6) << c.proc;
    }
}

// Other at 0 gives exactly 0.5 on every sample; Other at 1 spreads the samples within [0, 1)
// across more than half that range.
TEST(SG_ProcOperation, NoiseSpreadsAroundTheMiddleByTheOtherValue)
{
    ProcFixture silent;
    silent.select(Op::kNoise);
    ProcFixture::set_block(silent.other_node, 0.0f);
    silent.g.run(64);
    ASSERT_EQ(silent.node->output_per_sample, 1);
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(silent.node->output[k], 0.5f) << k;

    ProcFixture full;
    full.select(Op::kNoise);
    ProcFixture::set_block(full.other_node, 1.0f);
    full.g.run(64);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int k = 0; k < 64; ++k)
    {
        lo = std::min(lo, full.node->output[k]);
        hi = std::max(hi, full.node->output[k]);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LT(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.5f);
}

// The ramp continues across runs, each starting where the last ended, so the slope 0.0004 reads
// 0.7 from the second run on with no jump at the sub-block start; the first run is not checked.
TEST(SG_ProcOperation, DeriveShowsTheSlopeWithoutAStepAtSubBlockStarts)
{
    ProcFixture f;
    f.select(Op::kDerive);
    ProcFixture::set_block(f.other_node, 1.0f);
    // A rise of 0.0004 per sample reads as 0.5 + 500 x 0.0004.
    for (int block = 0; block < 3; ++block)
    {
        const int start = 64 * block;
        ProcFixture::set_samples(f.node, [start](int k) { return 0.3f + 0.0004f * static_cast<float>(start + k); });
        f.g.run(64);
        if (block == 0)
            continue;
        for (int k = 0; k < 64; ++k)
            EXPECT_NEAR(f.node->output[k], 0.7f, 1e-4) << block << " " << k;
    }
}

TEST(SG_ProcOperation, PlayStopIsPerSampleOnlyInTheSubBlockWhereTheTransportChanges)
{
    struct Step
    {
        bool playing;
        int per_sample;
    };
    // A run whose transport state differs from the previous run's is per-sample, and a repeat of
    // the same state is a block value; the first playing run is also per-sample.
    const Step steps[] = { { true, 1 }, { true, 0 }, { false, 1 }, { false, 0 }, { true, 1 } };
    ProcFixture f;
    f.select(Op::kPlayStop);
    int i = 0;
    for (const Step& s : steps)
    {
        f.g.info.isPlaying = s.playing;
        f.g.run(64);
        EXPECT_EQ(f.node->output_per_sample, s.per_sample) << i;
        // A per-sample run is checked through its spare entry, a block run at output[0] only.
        const int last = s.per_sample == 1 ? 64 : 0;
        for (int k = 0; k <= last; ++k)
            EXPECT_EQ(f.node->output[k], s.playing ? 1.0f : 0.0f) << i << " " << k;
        ++i;
    }
}

// A parameter record whose Proc knob is set to 23/47 still passes the source's 0.3 through to the
// root and to its record, checked within 1e-3 after two runs.
TEST(SG_ProcOperation, EffectParameterRecordIgnoresItsProcKnob)
{
    Graph g;
    SG* source = g.add(0, 1, 2);
    SG* param = g.add(-1, 0, 0);
    Graph::link_parent(param, source);
    param->block->SGC_GUI_CURRENT_IN[SG_INPUT_PROC] = param->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC] = 23.0f / 47.0f;
    SG_Processor* root = g.add_root(param);
    g.build();
    ProcFixture::set_block(g.node_of(source), 0.3f);
    g.run(64);
    g.run(64);
    EXPECT_NEAR(root->output[0], 0.3f, 1e-3);
    EXPECT_NEAR(param->block->SG_GUI_POS_FOLLOW_OUT, 0.3f, 1e-3);
}

namespace
{

// A running ramp whose time axis is remapped by an Other generator reading
// y = 1 - x; the Other generator's Morph input and the Mixer generator shift it.
struct RetimeFixture
{
    // The Other shape is one segment from (0, 1) to (1, 0) with its handle at the midpoint, the
    // line y = 1 − x; morph_dirty is set so that the cached mix is rebuilt from the replaced
    // shape.
    RetimeFixture()
    {
        lfo = g.add(0, 1, 1);
        SG* other = g.add(0, 2, 2);
        other->shapes[0] = std::make_unique<VORN_SHAPE_Store>();
        other->shapes[0]->push_segment({ 0.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f });
        other->morph_dirty = true;
        SG* morph = g.add(0, 3, 2);
        mixer = g.add(0, 4, 2);
        Graph::link_input(other, SG_INPUT_MORPH, morph);
        Graph::link_input(lfo, SG_INPUT_OTHER, other);
        Graph::link_input(lfo, SG_INPUT_MIXER, mixer);
        // With the Proc knob at index 21 and a phase step of 1/1024 per sample, sample k of the
        // second run sits at x = (64 + k) / 1024.
        lfo->block->SGC_GUI_FOLLOW_OUT[SG_INPUT_PROC] = 21.0f / 47.0f;
        lfo->block->phase_rate = 1.0 / 1024.0;
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, lfo);
        g.add_root(param);
        g.build();
        node = g.node_of(lfo);
        morph_node = g.node_of(morph);
        mixer_node = g.node_of(mixer);
    }

    Graph g;
    SG* lfo = nullptr;
    SG* mixer = nullptr;
    SG_Processor* node = nullptr;
    SG_Processor* morph_node = nullptr;
    SG_Processor* mixer_node = nullptr;
};

}   // namespace

TEST(SG_ProcOperation, RetimeReadsTheShapeWhereTheOtherShapeSends)
{
    struct Case
    {
        const char* label;
        float morph;
        float mixer;
        int snap;
        int grid;
        float offset;
    };
    // Morph 0 leaves the time axis alone and morph 0.5 shifts it by the Mixer's 0.3; with snapping
    // on, 0.3 on a grid of 4 becomes 0.25, and a grid of 0 counts as 1, which takes 0.3 to 0.
    const Case cases[] = {
        { "no morph: no shift", 0.0f, 0.3f, 0, 16, 0.0f },
        { "morphing: shifted by the mixer", 0.5f, 0.3f, 0, 16, 0.3f },
        { "snapping to a grid of 4", 0.5f, 0.3f, 1, 4, 0.25f },
        { "a grid of 0 counts as 1", 0.5f, 0.3f, 1, 0, 0.0f },
    };
    for (const Case& c : cases)
    {
        RetimeFixture f;
        f.morph_node->pos_out = c.morph;
        f.mixer_node->pos_out = c.mixer;
        f.mixer->block->SG_GRID_SNAP = c.snap;
        f.mixer->block->SG_GRID_X = c.grid;
        f.g.run(64);
        f.g.run(64);   // past the fade of the first sub-block's jump
        for (int k = 0; k < 64; ++k)
        {
            const float x = static_cast<float>(64 + k) / 1024.0f;
            float expected = 1.0f - x + c.offset;
            // The shifted reading wraps back into [0, 1).
            if (expected >= 1.0f)
                expected -= 1.0f;
            EXPECT_NEAR(f.node->output[k], expected, 1e-4) << c.label << " " << k;
        }
    }
}
