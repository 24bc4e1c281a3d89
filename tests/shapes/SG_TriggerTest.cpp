/*
 * Tests the trigger words a running shape generator writes per sample into `g.trigs.words`:
 * subdivision bits, a segment-change bit and a grid-cell bit. `TrigFixture` links the generator
 * under test to a parameter node that serves as the graph root. It sets the phase step to 1/1024,
 * so one cycle takes 1024 samples. `words` runs the graph in sub-blocks, collects each sample's
 * word and checks the block's summary word on the way.
 */
#include "GraphFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using graph_test::Graph;

namespace
{

// Bits 2 to 12 are the subdivision bits; the half-bar and third-bar bits are two of them. Bit 0
// marks a segment change and bit 13 a grid-cell change.
constexpr int kSubdivisionBits = 0x1FFC;
constexpr int kHalfBar = 0x0004;
constexpr int kThirdBar = 0x0008;
constexpr int kSegment = 0x0001;
constexpr int kGrid = 0x2000;
// One cycle per 1024 samples: positions k / 1024 are exact, and so are their ticks.
constexpr double kStep = 1.0 / 1024.0;

std::unique_ptr<VORN_SHAPE_Store> tent(bool linked)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    shape->push_segment({ 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f });
    shape->push_segment({ 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f });
    shape->LI = linked;
    return shape;
}

// A running shape generator that raises triggers, driving one effect parameter.
struct TrigFixture
{
    explicit TrigFixture(std::unique_ptr<VORN_SHAPE_Store> shape = nullptr, bool generates = true)
    {
        lfo = g.add(0, 1, 1);
        lfo->block->SG_GENERATES_VORN_TRIGS = generates;
        lfo->block->phase_rate = kStep;
        if (shape)
        {
            lfo->shapes[0] = std::move(shape);
            // Marks the replaced shape so that the node picks it up before running.
            lfo->morph_dirty = true;
        }
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, lfo);
        // The parameter is the root, so building the graph includes the generator that drives it.
        g.add_root(param);
        g.build();
        node = g.node_of(lfo);
    }

    // The trigger word of every sample of count samples, run in sub-blocks of n.
    std::vector<int> words(int count, int n = 64)
    {
        std::vector<int> result;
        // Whole sub-blocks are always run, so the result can be longer than `count` when `count`
        // is not a multiple of `n`.
        while (static_cast<int>(result.size()) < count)
        {
            g.run(n);
            int summary = 0;
            for (int k = 0; k < n; ++k)
            {
                result.push_back(g.trigs.words[k]);
                summary |= g.trigs.words[k];
            }
            // The summary word must equal the OR of the block's per-sample words. Words 64 and 65,
            // past a 64-sample block, must stay clear.
            EXPECT_EQ(g.trigs.words[SG_TRIG_BLOCK::kSummaryWord], summary);
            EXPECT_EQ(g.trigs.words[64], 0);
            EXPECT_EQ(g.trigs.words[65], 0);
        }
        return result;
    }

    Graph g;
    SG* lfo = nullptr;
    SG_Processor* node = nullptr;
};

std::vector<int> samples_with(const std::vector<int>& words, int bit)
{
    std::vector<int> samples;
    for (size_t k = 0; k < words.size(); ++k)
        if ((words[k] & bit) != 0)
            samples.push_back(static_cast<int>(k));
    return samples;
}

}   // namespace

TEST(SG_Trigger, TicksRaiseTheSubdivisionsTheyFallOn)
{
    TrigFixture f;
    const std::vector<int> words = f.words(1024);
    // Tick 0 raises every subdivision, tick 64 (a third, first reached at
    // sample 342) those of thirds, tick 96 (half) all but the third.
    EXPECT_EQ(words[0] & kSubdivisionBits, 0x1FFC);
    EXPECT_EQ(words[342] & kSubdivisionBits, 0x0008 | 0x0020 | 0x0080 | 0x0200 | 0x0800);
    // 0x1FF4 is every subdivision bit except the third-bar bit 0x0008.
    EXPECT_EQ(words[512] & kSubdivisionBits, 0x1FF4);
    // The sample just before the third is reached raises nothing.
    EXPECT_EQ(words[341] & kSubdivisionBits, 0);
}

TEST(SG_Trigger, ABarSyncedCycleOfFourBarsRaisesTheBarSubdivisionsFourTimes)
{
    struct Case
    {
        const char* label;
        float sync;
        int half_bars;
        int thirds;
    };
    const Case cases[] = {
        { "no sync: one bar per cycle", 0.0f, 2, 3 },
        { "bar sync at 4 bars per cycle", graph_test::sync_value(2), 8, 12 },
    };
    for (const Case& c : cases)
    {
        TrigFixture f;
        f.lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = c.sync;
        f.lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE] = graph_test::rate_value(0);
        f.g.run(64);   // aligns a bar-synced phase to the host
        SG_PARAM_BLOCK& r = *f.lfo->block;
        // The phase is reset after the alignment run so that counting starts at a cycle's start.
        r.phase = r.phase_unscaled = 0.0;
        r.phase_rate = kStep;
        // Clearing the last tick makes sample 0's tick count as new.
        f.node->last_tick = -1;
        const std::vector<int> words = f.words(1024);
        EXPECT_EQ(samples_with(words, kHalfBar).size(), static_cast<size_t>(c.half_bars)) << c.label;
        EXPECT_EQ(samples_with(words, kThirdBar).size(), static_cast<size_t>(c.thirds)) << c.label;
    }
}

TEST(SG_Trigger, SegmentChangesFireExceptAtTheWrapOfLinkedEnds)
{
    struct Case
    {
        const char* label;
        std::unique_ptr<VORN_SHAPE_Store> shape;
        int samples;
        std::vector<int> fired;
    };
    Case cases[] = {
        { "one segment fires once per cycle", VORN_SHAPE_Store::create_default(), 3072, { 0, 1024, 2048 } },
        { "two segments fire at every change", tent(false), 2048, { 0, 512, 1024, 1536 } },
        // A fresh node starts as if it had just wrapped.
        { "linked ends do not fire at the wrap", tent(true), 2048, { 512, 1536 } },
    };
    for (Case& c : cases)
    {
        TrigFixture f(std::move(c.shape));
        EXPECT_EQ(samples_with(f.words(c.samples), kSegment), c.fired) << c.label;
    }
}

TEST(SG_Trigger, GridCellChangesFireAndAGridOfZeroCountsAsOneCell)
{
    struct Case
    {
        int grid;
        std::vector<int> fired;
    };
    // A grid of 4 fires every 256 samples; 1088 samples include the cell starting at 1024. A grid
    // of 0 fires only at sample 0.
    const Case cases[] = { { 4, { 0, 256, 512, 768, 1024 } }, { 0, { 0 } } };
    for (const Case& c : cases)
    {
        TrigFixture f;
        f.lfo->block->SG_GRID_X = c.grid;
        EXPECT_EQ(samples_with(f.words(1088), kGrid), c.fired) << c.grid;
    }
}

TEST(SG_Trigger, TheLookAheadSampleReportsInWordZeroOfTheNextRecord)
{
    for (const int n : { 64, 32 })
    {
        TrigFixture f;
        // The half bar, x = 0.5, falls on the evaluation after the sub-block.
        f.lfo->block->phase = 0.5 - n * kStep;
        f.g.run(n);
        // The bit must not appear early in any word of the first record.
        for (int k = 0; k < SG_TRIG_BLOCK::kWords; ++k)
            EXPECT_EQ(f.g.trigs.words[k] & kHalfBar, 0) << n << " " << k;
        f.g.run(n);
        EXPECT_NE(f.g.trigs.words[0] & kHalfBar, 0) << n;
        EXPECT_NE(f.g.trigs.words[SG_TRIG_BLOCK::kSummaryWord] & kHalfBar, 0) << n;
        // Once reported, the bit must no longer be pending.
        EXPECT_EQ(f.node->pending_trigs & kHalfBar, 0) << n;
    }
}

TEST(SG_Trigger, ShapesThatDoNotGenerateTriggersLeaveTheRecordEmpty)
{
    // With trigger generation off, every word, including the summary, stays zero over 16 blocks.
    TrigFixture f(nullptr, false);
    for (int block = 0; block < 16; ++block)
    {
        f.g.run(64);
        for (int k = 0; k < SG_TRIG_BLOCK::kWords; ++k)
            ASSERT_EQ(f.g.trigs.words[k], 0) << block << " " << k;
    }
}
