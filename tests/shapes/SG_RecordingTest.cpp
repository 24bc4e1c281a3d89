/*
 * Checks recording into a generator's shape through its REC input. RecFixture links a running
 * lfo's REC to a mode-2 source but leaves building to its build() method, so tests can set phase
 * or shapes first. feed() makes the source per-sample, which records, and rest() makes it a block
 * value, which stops feeding. run_until_finished counts sub-blocks until rec_hold goes negative.
 * The tests cover how long the hold lasts, block sources, wrapping fill, full and partial
 * replacement, morph slots and a full morph stack.
 */
#include "GraphFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using graph_test::Graph;

namespace
{

// Phase increments that move the write position by one point, or by four, per 64-sample sub-block.
constexpr double kOnePointPerSubBlock = 1.0 / (512.0 * 64.0);
// 4/(512·64) per sample over 64 samples is 4/512 of a cycle, so the write position moves four of
// the 512 points per sub-block.
constexpr double kFourPointsPerSubBlock = 4.0 / (512.0 * 64.0);

// One segment from (0, y) to (1, y), which reads y at every x.
std::unique_ptr<VORN_SHAPE_Store> flat(float y)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    shape->push_segment({ 0.0f, y, 0.5f, 0.5f, 1.0f, y });
    return shape;
}

// Matches a single straight segment from (0, 0) to (1, 1), which is what an lfo's slot 0 holds
// unless a test has changed it.
bool is_default_ramp(const VORN_SHAPE_Store& shape)
{
    if (shape.segments.size() != 1)
        return false;
    const VORN_SHAPE_SEGMENT_Store& s = shape.segments[0];
    return s.x1 == 0.0f && s.y1 == 0.0f && s.x2 == 1.0f && s.y2 == 1.0f;
}

// A running generator whose REC input is fed by a generator of mode 2, whose
// output the test writes: per sample while it records, a block value at rest.
struct RecFixture
{
    explicit RecFixture(double rate = kRate)
    {
        g.rate = rate;
        lfo = g.add(0, 1, 1);
        lfo->block->phase_rate = kOnePointPerSubBlock;
        source = g.add(0, 2, 2);
        Graph::link_input(lfo, SG_INPUT_REC, source);
        SG* param = g.add(-1, 0, 0);
        Graph::link_parent(param, lfo);
        g.add_root(param);
    }

    // The node pointers are valid only after this call.
    void build()
    {
        g.build();
        node = g.node_of(lfo);
        source_node = g.node_of(source);
    }

    // The whole output array is filled, spare entries included, so every sample of the sub-block
    // reads v.
    void feed(float v)
    {
        std::fill(std::begin(source_node->output), std::end(source_node->output), v);
        source_node->output_per_sample = 1;
    }

    void rest(float v)
    {
        source_node->output[0] = v;
        source_node->output_per_sample = 0;
    }

    void run(int sub_blocks)
    {
        for (int i = 0; i < sub_blocks; ++i)
            g.run(64);
    }

    // Sub-blocks run until the recording has ended, or -1.
    int run_until_finished()
    {
        // The loop gives up after 1000 sub-blocks.
        for (int i = 1; i <= 1000; ++i)
        {
            g.run(64);
            if (node->rec_hold < 0)
                return i;
        }
        return -1;
    }

    float shape_at(size_t slot, float x) { return lfo->shapes[slot]->get_value_at_X_Position(x, g.table); }

    Graph g;
    SG* lfo = nullptr;
    SG* source = nullptr;
    SG_Processor* node = nullptr;
    SG_Processor* source_node = nullptr;
};

}   // namespace

// The per-sample hold is 75·64 = 4800 samples at 44.1 kHz and 81·64 = 5184 at 48 kHz, both about
// 0.11 s. A forced block source ends after 5 sub-blocks.
TEST(SG_Recording, HoldLastsAfterTheSourceStops)
{
    struct Case
    {
        const char* label;
        double rate;
        bool forced;
        int sub_blocks;
    };
    const Case cases[] = {
        { "per-sample source at 44.1 kHz", 44100.0, false, 75 },
        { "per-sample source at 48 kHz", 48000.0, false, 81 },
        { "forced block source at 44.1 kHz", 44100.0, true, 5 },
    };
    for (const Case& c : cases)
    {
        RecFixture f(c.rate);
        f.build();
        if (c.forced)
        {
            f.rest(0.5f);
            // host_forced lets a block-valued source record.
            f.source->block->host_forced = true;
        }
        else
        {
            f.feed(0.5f);
        }
        f.run(2);
        ASSERT_GE(f.node->rec_hold, 0) << c.label;
        f.source->block->host_forced = false;
        f.rest(0.5f);
        EXPECT_EQ(f.run_until_finished(), c.sub_blocks) << c.label;
        EXPECT_FALSE(f.node->rec_active) << c.label;
    }
}

// Without host_forced, a block source never starts a recording: rec_hold stays -1, no buffer
// exists and slot 0 keeps the default ramp.
TEST(SG_Recording, ABlockSourceThatIsNotForcedRecordsNothing)
{
    RecFixture f;
    f.build();
    f.rest(0.5f);
    f.run(3);
    EXPECT_EQ(f.node->rec_hold, -1);
    EXPECT_EQ(f.node->rec_buffer, nullptr);
    EXPECT_TRUE(is_default_ramp(*f.lfo->shapes[0]));
}

// After 128 samples the node outputs its source per sample, and the phase has moved by 128
// increments.
TEST(SG_Recording, WhileRecordingTheNodePlaysItsSourceAndThePhaseRunsOn)
{
    RecFixture f;
    f.build();
    f.feed(0.5f);
    f.run(2);
    for (int k = 0; k < 64; ++k)
        ASSERT_EQ(f.node->output[k], 0.5f) << k;
    EXPECT_EQ(f.node->output_per_sample, 1);
    EXPECT_EQ(f.lfo->block->SG_GUI_POS_FOLLOW_OUT, 0.5f);
    EXPECT_NEAR(f.lfo->block->phase, 128 * kOnePointPerSubBlock, 1e-12);
}

// Entries still negative count as unwritten. In the first case, phase 510.5/512 writes point 510.
// The next sub-block moves four points and fills 511, 0, 1 and 2, wrapping past the end, and
// rec_index ends on the last of them.
TEST(SG_Recording, ForwardFillWrapsAndEndsAtTheWrittenPoint)
{
    struct Case
    {
        const char* label;
        double phase;
        int first;
        std::vector<int> filled;
    };
    const Case cases[] = {
        { "from point 510 to point 2", 510.5 / 512.0, 510, { 511, 0, 1, 2 } },
        { "from a position of 1 to point 3", 1.0 - 1e-9, 511, { 0, 1, 2, 3 } },
    };
    for (const Case& c : cases)
    {
        RecFixture f;
        f.lfo->block->phase_rate = kFourPointsPerSubBlock;
        f.lfo->block->phase = c.phase;
        f.build();
        f.feed(0.25f);
        f.run(1);
        f.feed(0.75f);
        f.run(1);
        const float* points = f.node->rec_buffer.get();
        ASSERT_NE(points, nullptr);
        int written = 0;
        for (int j = 0; j < SG_Processor::kRecordPoints; ++j)
            written += points[j] >= 0.0f ? 1 : 0;
        EXPECT_EQ(written, 1 + static_cast<int>(c.filled.size())) << c.label;
        EXPECT_EQ(points[c.first], 0.25f) << c.label;
        for (int j : c.filled)
            EXPECT_EQ(points[j], 0.75f) << c.label << " " << j;
        EXPECT_EQ(f.node->rec_index, c.filled.back()) << c.label;
    }
}

// 130 sub-blocks at four points each write 520 points, more than one whole cycle, so the flat
// input replaces the ramp everywhere and the morph is rebuilt.
TEST(SG_Recording, AFullRecordingReplacesTheSlotShape)
{
    RecFixture f;
    f.lfo->block->phase_rate = kFourPointsPerSubBlock;
    f.build();
    f.feed(0.8f);
    f.run(130);   // a whole cycle is 128 sub-blocks
    f.rest(0.8f);
    ASSERT_GT(f.run_until_finished(), 0);
    ASSERT_EQ(f.lfo->shapes.size(), 1u);
    for (int i = 0; i <= 20; ++i)
        EXPECT_NEAR(f.shape_at(0, static_cast<float>(i) / 20.0f), 0.8f, 0.02f) << i;
    EXPECT_TRUE(f.lfo->block->morph_rebuilt);
}

// Starting at phase 0.25 and moving one point per sub-block, the run writes points 128 to 255.
TEST(SG_Recording, APartialRecordingKeepsTheOldShapeWhereNothingWasWritten)
{
    RecFixture f;
    f.lfo->block->phase = 0.25;
    f.build();
    f.feed(0.3f);
    f.run(128);   // points 128 to 255: x from 0.25 to 0.5
    f.rest(0.3f);
    ASSERT_GT(f.run_until_finished(), 0);
    // The held run after the source stopped does not count, so the old ramp
    // stays after x = 0.5 as well as before 0.25.
    struct Probe
    {
        float x;
        float y;
    };
    for (const Probe p : { Probe{ 0.05f, 0.05f }, Probe{ 0.15f, 0.15f }, Probe{ 0.33f, 0.3f }, Probe{ 0.42f, 0.3f },
                           Probe{ 0.6f, 0.6f }, Probe{ 0.75f, 0.75f }, Probe{ 0.9f, 0.9f } })
        EXPECT_NEAR(f.shape_at(0, p.x), p.y, 0.03f) << p.x;
}

// The morph position 0.6 is nearest to slot 1 of three, at 0.5. Only that slot changes, and the
// morph generator and the lfo's MORPH knob move to 0.5.
TEST(SG_Recording, RecordingGoesToTheNearestMorphSlotAndMovesTheMorphGenerator)
{
    RecFixture f;
    SG* morph = f.g.add(0, 3, 2);
    morph->block->SG_IS_CONNECTED_TO_MASTER = true;
    Graph::link_input(f.lfo, SG_INPUT_MORPH, morph);
    f.lfo->shapes.clear();
    for (const float y : { 0.1f, 0.5f, 0.9f })
        f.lfo->shapes.push_back(flat(y));
    f.lfo->morph_dirty = true;
    f.build();
    f.g.node_of(morph)->pos_follow = 0.6f;
    f.feed(0.3f);
    f.run(300);   // points 0 to 299
    f.rest(0.3f);
    ASSERT_GT(f.run_until_finished(), 0);

    ASSERT_EQ(f.lfo->shapes.size(), 3u);
    EXPECT_FLOAT_EQ(f.shape_at(0, 0.5f), 0.1f);
    EXPECT_FLOAT_EQ(f.shape_at(2, 0.5f), 0.9f);
    EXPECT_NE(f.shape_at(1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(morph->block->SG_GUI_POS_CURRENT_IN, 0.5f);
    EXPECT_FLOAT_EQ(morph->block->SG_GUI_POS_FOLLOW_OUT, 0.5f);
    EXPECT_FLOAT_EQ(f.lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH], 0.5f);
}

// With every slot taken, no shape is replaced and the slot count stays at kMaxShapes.
TEST(SG_Recording, AFullMorphStackDropsTheRecording)
{
    RecFixture f;
    while (f.lfo->shapes.size() < SG::kMaxShapes)
        f.lfo->shapes.push_back(VORN_SHAPE_Store::create_default());
    f.build();
    f.feed(0.3f);
    f.run(2);
    f.rest(0.3f);
    ASSERT_GT(f.run_until_finished(), 0);
    ASSERT_EQ(f.lfo->shapes.size(), SG::kMaxShapes);
    for (const auto& shape : f.lfo->shapes)
        EXPECT_TRUE(is_default_ramp(*shape));
}
