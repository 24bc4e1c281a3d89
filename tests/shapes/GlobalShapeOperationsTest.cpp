/*
 * Tests GlobalShapeOperations: its two column tables, the whole-shape codes, range operations with
 * selection, point flashing and the randomize tools. The fixture builds one Ops from a shared
 * Bezier table and four scripted generators, and points its draw_data at a fixture-owned
 * SHAPE_DRAW_Data that the random tools leave their settings in. Every generator call is appended
 * to one shared log as "g<id> <call>", so tests check the exact order of seeds, discards and draws
 * as well as the resulting levels. Each generator returns its scripted values in order and zero
 * once they run out, so a short script fixes only the first draws.
 */
#include "shapes/GlobalShapeOperations.h"

#include "shapes/SHAPE_DRAW_Data.h"
#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using shape_test::polyline;

namespace
{

using Ops = GlobalShapeOperations;

// A generator that returns scripted values (0 once the script runs out) and
// writes every call into a log shared by the four generators.
class ScriptedRandom : public ShapeRandom
{
public:
    // The log is held by reference and must outlive the generator; the fixture declares it before
    // g for that reason.
    ScriptedRandom(int id_, std::vector<std::string>& log_) : id(id_), log(log_) {}

    // Logs the bound, then clamps the scripted value into 0..n-1: with n = 3, a script of 8
    // returns 2 and an empty script returns 0.
    int nextInt(int n) override
    {
        note("int " + std::to_string(n));
        const int v = take(ints, 0);
        return std::clamp(v, 0, n - 1);
    }
    // Floats are returned unclamped.
    float nextFloat() override
    {
        note("float");
        return take(floats, 0.0f);
    }
    // These calls are only logged and never touch the scripts, so reseeding does not change what
    // later draws return.
    void discard() override { note("discard"); }
    void setSeed(std::int64_t seed) override { note("seed " + std::to_string(seed)); }
    void setSeedRandomly() override { note("reseed"); }

    // Public so that tests can fill them before calling randomize.
    std::deque<int> ints;
    std::deque<float> floats;

private:
    // Pops and returns the front value, or returns the fallback without changing anything when the
    // script is empty.
    template <typename T>
    static T take(std::deque<T>& script, T otherwise)
    {
        if (script.empty())
            return otherwise;
        const T v = script.front();
        script.pop_front();
        return v;
    }
    void note(const std::string& what) { log.push_back("g" + std::to_string(id) + " " + what); }

    int id;
    std::vector<std::string>& log;
};

// Levels 0.1, 0.3, 0.6 and 0.9 on four equal columns, joined by vertical jumps.
std::unique_ptr<VORN_SHAPE> staircase()
{
    return polyline({ { 0.0f, 0.1f }, { 0.25f, 0.1f }, { 0.25f, 0.3f }, { 0.5f, 0.3f }, { 0.5f, 0.6f },
                      { 0.75f, 0.6f }, { 0.75f, 0.9f }, { 1.0f, 0.9f } });
}

// Rises to 0.9 at x 0.2, dips to 0.3 at 0.5 and rises to 0.7 at 0.8; five points give four
// segments.
std::unique_ptr<VORN_SHAPE> zigzag()
{
    return polyline({ { 0.0f, 0.1f }, { 0.2f, 0.9f }, { 0.5f, 0.3f }, { 0.8f, 0.7f }, { 1.0f, 0.2f } });
}

// One curved segment bent well away from the straight line.
std::unique_ptr<VORN_SHAPE> bent_rise()
{
    auto shape = std::make_unique<VORN_SHAPE>();
    // The middle two arguments, 0.9 and 0.1, are the control values, which bend the curve far from
    // the straight line between (0, 0) and (1, 1).
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.9f, 0.1f, 1.0f, 1.0f));
    return shape;
}

class GlobalOperations : public ::testing::Test
{
protected:
    // The pointers are passed in index order, so g[0]..g[3] are generators 0..3 as the log names
    // them.
    GlobalOperations() : g { { { 0, log }, { 1, log }, { 2, log }, { 3, log } } }, ops(table, { &g[0], &g[1], &g[2], &g[3] })
    {
        // Lets randomize tests read the tool settings left behind; some tests set it to nullptr.
        ops.draw_data = &draw;
    }

    float at(const VORN_SHAPE& shape, float x) const { return shape.get_value_at_X_Position(x, table); }

    // Levels at the start of each of `columns` columns, read just inside.
    std::vector<float> column_starts(const VORN_SHAPE& shape, int columns) const
    {
        std::vector<float> levels;
        for (int i = 0; i < columns; ++i)
            levels.push_back(at(shape, (static_cast<float>(i) + 0.001f) / static_cast<float>(columns)));
        return levels;
    }

    // Declaration order matters: log is built before g, which holds references to it, and table
    // and g are built before ops, which uses both.
    fast_Bezier table;
    std::vector<std::string> log;
    std::array<ScriptedRandom, 4> g;
    SHAPE_DRAW_Data draw;
    Ops ops;
};

// Tempo sync is the third of the Sync input's ten steps.
constexpr float kTempoSync = 2.0f / 9.0f;

// Step k of the Rate input is k/24; step 7 (about 0.2917) gives 8 columns under tempo sync.
float rate_step(int k) { return static_cast<float>(k) / 24.0f; }

}   // namespace

TEST(GlobalShapeOperationTables, RepeatedSmoothingUsesEverCoarserColumnsDownTo8)
{
    // Negative indexes read like 0 (256 columns), and from index 16 on the count stays at 8.
    const std::pair<int, int> rows[] = { { -1, 256 }, { 0, 256 }, { 1, 224 }, { 2, 192 }, { 3, 160 }, { 8, 64 },
                                         { 12, 32 },  { 15, 12 }, { 16, 8 },  { 24, 8 } };
    for (const auto& [flash_index, columns] : rows)
        EXPECT_EQ(Ops::smoothing_columns(flash_index), columns) << "flash index " << flash_index;
}

TEST(GlobalShapeOperationTables, TempoSyncedGeneratorsStartFromTheTempoStepColumns)
{
    struct Row
    {
        float sync;
        float rate;
        int columns;
    };
    // Below step 1 every rate gives 64 columns and above step 15 every rate gives 2. The count is
    // not monotone: step 9 gives 6 between two steps that give 8.
    const Row rows[] = {
        { kTempoSync, -1.0f, 64 },       { kTempoSync, 0.0f, 64 },        { kTempoSync, rate_step(1), 64 },
        { kTempoSync, rate_step(2), 48 }, { kTempoSync, rate_step(3), 32 }, { kTempoSync, rate_step(4), 24 },
        { kTempoSync, rate_step(6), 24 }, { kTempoSync, rate_step(7), 8 },  { kTempoSync, rate_step(8), 8 },
        { kTempoSync, rate_step(9), 6 },  { kTempoSync, rate_step(10), 8 }, { kTempoSync, rate_step(11), 8 },
        { kTempoSync, rate_step(12), 4 }, { kTempoSync, rate_step(13), 4 }, { kTempoSync, rate_step(14), 3 },
        { kTempoSync, rate_step(15), 2 }, { kTempoSync, rate_step(24), 2 }, { kTempoSync, 1.0f, 2 },
        // Seconds, Hz and the limits of the Sync input are not tempo sync.
        { 0.0f, rate_step(7), 0 },       { 1.0f / 9.0f, rate_step(7), 0 }, { 3.0f / 9.0f, rate_step(7), 0 },
        { 1.0f, rate_step(7), 0 },
    };
    for (const Row& r : rows)
        EXPECT_EQ(Ops::tempo_columns(r.sync, r.rate), r.columns) << "sync " << r.sync << ", rate " << r.rate;
}

TEST_F(GlobalOperations, EachCodeReshapesTheWholeShapeAndFlashesEverySegment)
{
    struct Case
    {
        int code;
        std::unique_ptr<VORN_SHAPE> (*shape)();
        std::vector<std::pair<float, float>> values;   // x, level after the operation
    };
    // Captureless lambdas convert to the plain function pointer that Case::shape holds.
    const auto ramp = [] { return polyline({ { 0.0f, 0.0f }, { 1.0f, 1.0f } }); };
    const auto low_ramp = [] { return polyline({ { 0.0f, 0.2f }, { 1.0f, 0.6f } }); };
    // Each row can be traced by hand. Double squeezes the ramp into each half, so x 0.1 and 0.6
    // both read 0.2. Normalize stretches 0.2..0.6 to 0..1. Flip vertical maps y to 1 − y (0.2 to
    // 0.8). The rolls shift the staircase by one step.
    const Case cases[] = {
        { Ops::kDouble, ramp, { { 0.1f, 0.2f }, { 0.25f, 0.5f }, { 0.6f, 0.2f }, { 0.75f, 0.5f } } },
        { Ops::kDoubleToo, ramp, { { 0.1f, 0.2f }, { 0.25f, 0.5f }, { 0.6f, 0.2f }, { 0.75f, 0.5f } } },
        { Ops::kNormalize, low_ramp, { { 0.0f, 0.0f }, { 0.5f, 0.5f }, { 1.0f, 1.0f } } },
        { Ops::kMirror, ramp, { { 0.0f, 0.0f }, { 0.25f, 0.5f }, { 0.5f, 1.0f }, { 0.75f, 0.5f }, { 1.0f, 0.0f } } },
        { Ops::kFlipHorizontal, low_ramp, { { 0.0f, 0.6f }, { 0.25f, 0.5f }, { 1.0f, 0.2f } } },
        { Ops::kFlipVertical, low_ramp, { { 0.0f, 0.8f }, { 0.25f, 0.7f }, { 1.0f, 0.4f } } },
        { Ops::kRollLeft, staircase, { { 0.1f, 0.3f }, { 0.3f, 0.6f }, { 0.6f, 0.9f }, { 0.9f, 0.1f } } },
        { Ops::kRollRight, staircase, { { 0.1f, 0.9f }, { 0.3f, 0.1f }, { 0.6f, 0.3f }, { 0.9f, 0.6f } } },
    };
    for (const Case& c : cases)
    {
        auto shape = c.shape();
        // Cleared before each case, so every code must set the flag itself.
        ops.segments_lit = false;
        ops.apply_whole(*shape, c.code);
        for (const auto& [x, level] : c.values)
            EXPECT_NEAR(at(*shape, x), level, 1e-4f) << "code " << c.code << " at x " << x;
        EXPECT_TRUE(ops.segments_lit) << "code " << c.code;
        for (const auto& s : shape->segments)
            EXPECT_TRUE(s->start_glow == 1.0f && s->end_glow == 1.0f) << "code " << c.code;
    }
}

TEST_F(GlobalOperations, ChopOnGridKeepsTheCurveAtTheGridLinesInGridXColumns)
{
    auto shape = bent_rise();
    const auto before = column_starts(*shape, 4);
    ops.grid_x = 4;
    // With grid_x 4 the curve is cut at 0.25, 0.5 and 0.75 into four segments; the levels at those
    // cuts must match the uncut curve.
    ops.apply_whole(*shape, Ops::kChopOnGridX);
    EXPECT_EQ(shape->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(at(*shape, static_cast<float>(i) / 4.0f), at(*bent_rise(), static_cast<float>(i) / 4.0f), 1e-3f);
    EXPECT_NEAR(column_starts(*shape, 4)[2], before[2], 2e-3f);
}

TEST_F(GlobalOperations, FlippingTwiceGivesTheShapeBack)
{
    for (int code : { Ops::kFlipHorizontal, Ops::kFlipVertical })
    {
        auto shape = zigzag();
        // Bending the middle segment checks that its control values also flip back, not just
        // straight segments; the reference shape gets the same two edits.
        shape->segment(1).c = 0.2f;
        shape->segment(1).d = 0.9f;
        ops.apply_whole(*shape, code);
        ops.apply_whole(*shape, code);
        auto original = zigzag();
        original->segment(1).c = 0.2f;
        original->segment(1).d = 0.9f;
        for (float x = 0.0f; x <= 1.0f; x += 0.05f)
            EXPECT_NEAR(at(*shape, x), at(*original, x), 1e-5f) << "code " << code << " at x " << x;
    }
}

TEST_F(GlobalOperations, DoubleAndMirrorLeaveShapesOfMoreThan128SegmentsAlone)
{
    std::vector<shape_test::Pt> points;
    // 130 points alternating between 0.2 and 0.8 give 129 segments, one more than the limit.
    for (int i = 0; i <= 129; ++i)
        points.push_back({ static_cast<float>(i) / 129.0f, (i % 2) ? 0.8f : 0.2f });
    for (int code : { Ops::kDouble, Ops::kMirror })
    {
        auto shape = std::make_unique<VORN_SHAPE>();
        for (size_t i = 1; i < points.size(); ++i)
            shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(points[i - 1].x, points[i - 1].y, 0.5f, 0.5f,
                                                                     points[i].x, points[i].y));
        ops.apply_whole(*shape, code);
        EXPECT_EQ(shape->count(), 129) << "code " << code;
        // The shape is left unchanged, yet its first segment is still flashed.
        EXPECT_EQ(shape->segment(0).start_glow, 1.0f);
    }
}

TEST_F(GlobalOperations, CodesOutsideTheTableOnlyRepairTheShape)
{
    for (int code : { 0, 15, -3 })
    {
        auto shape = zigzag();
        // The first point is moved off 0; the repair must put it back at 0, without changing the
        // count or lighting segments.
        shape->segment(0).x1 = 0.1f;
        ops.segments_lit = false;
        ops.apply_whole(*shape, code);
        EXPECT_EQ(shape->segment(0).x1, 0.0f);
        EXPECT_EQ(shape->count(), 4);
        EXPECT_FALSE(ops.segments_lit);
    }
}

TEST_F(GlobalOperations, SmoothingKeepsTheLevelsExtentAndRampsAJumpOverTwoColumnsOfItsGrid)
{
    for (int press = 0; press < 3; ++press)
    {
        auto square = polyline({ { 0.0f, 0.2f }, { 0.5f, 0.2f }, { 0.5f, 0.8f }, { 1.0f, 0.8f } });
        ops.flash_index = press;
        ops.apply_whole(*square, Ops::kSmooth);
        // Presses 0 to 2 use 256, 224 and 192 columns. A straight ramp from 0.2 to 0.8 over the
        // two columns around 0.5 gives, 0.1 column into the ramp, 0.2 + 0.6 × 0.05 = 0.23.
        const float column = 1.0f / static_cast<float>(Ops::kSmoothingColumns[press]);
        EXPECT_NEAR(at(*square, 0.25f), 0.2f, 1e-4f);
        EXPECT_NEAR(at(*square, 0.75f), 0.8f, 1e-4f);
        EXPECT_NEAR(at(*square, 0.5f - column), 0.2f, 1e-3f) << "press " << press;
        EXPECT_NEAR(at(*square, 0.5f), 0.5f, 1e-3f) << "press " << press;
        EXPECT_NEAR(at(*square, 0.5f + column), 0.8f, 1e-3f) << "press " << press;
        // The ramp starts one column before the jump: a finer or coarser grid misses this.
        EXPECT_NEAR(at(*square, 0.5f - 0.9f * column), 0.23f, 0.01f) << "press " << press;
    }
}

TEST_F(GlobalOperations, WithNothingSelectedTheWholeShapeChangesAndFlashes)
{
    auto shape = polyline({ { 0.0f, 0.2f }, { 1.0f, 0.6f } });
    const auto range = ops.apply(*shape, Ops::kFlipVertical);
    EXPECT_EQ(range.start, 0.0f);
    EXPECT_EQ(range.end, 1.0f);
    EXPECT_NEAR(at(*shape, 0.0f), 0.8f, 1e-6f);
    EXPECT_NEAR(at(*shape, 1.0f), 0.4f, 1e-6f);

    // Select mode with an empty range acts on the whole shape as well.
    auto again = polyline({ { 0.0f, 0.2f }, { 1.0f, 0.6f } });
    ops.select_mode = true;
    // With x1 equal to x2 the selection is empty.
    ops.select_x1 = ops.select_x2 = 0.4f;
    const auto whole = ops.apply(*again, Ops::kFlipVertical);
    EXPECT_EQ(whole.start, 0.0f);
    EXPECT_EQ(whole.end, 1.0f);
    EXPECT_NEAR(at(*again, 0.0f), 0.8f, 1e-6f);
    EXPECT_NEAR(at(*again, 1.0f), 0.4f, 1e-6f);
}

TEST_F(GlobalOperations, EveryCodeOnASelectedRangeLeavesTheRestOfTheShapeAsItWas)
{
    const float outside[] = { 0.0f, 0.1f, 0.2f, 0.24f, 0.76f, 0.8f, 0.9f, 1.0f };
    // Loops over every code from kSmooth to kChopOnGridX. Points at or below 0.24 and at or above
    // 0.76 lie outside the selection and must keep their original levels.
    for (int code = Ops::kSmooth; code <= Ops::kChopOnGridX; ++code)
    {
        auto shape = zigzag();
        const auto original = zigzag();
        ops.select_mode = true;
        ops.select_x1 = 0.25f;
        ops.select_x2 = 0.75f;
        ops.grid_x = 8;
        const auto range = ops.apply(*shape, code);
        EXPECT_EQ(range.start, 0.25f);
        EXPECT_EQ(range.end, 0.75f);
        for (float x : outside)
            EXPECT_NEAR(at(*shape, x), at(*original, x), 1e-4f) << "code " << code << " at x " << x;
    }
}

TEST_F(GlobalOperations, ARangeOperationChangesOnlyTheRange)
{
    auto shape = zigzag();
    ops.select_mode = true;
    ops.select_x1 = 0.25f;
    ops.select_x2 = 0.75f;
    ops.apply(*shape, Ops::kFlipVertical);
    // The valley at 0.5 (0.3) flips to 0.7, while 0.2 lies outside the range and keeps 0.9.
    EXPECT_NEAR(at(*shape, 0.5f), 0.7f, 1e-4f);
    EXPECT_NEAR(at(*shape, 0.2f), 0.9f, 1e-4f);

    // Smoothing a range starts and ends it at the levels the shape had there.
    auto smoothed = zigzag();
    const auto original = zigzag();
    ops.flash_index = 16;   // the coarsest grid rounds the valley at 0.5 visibly
    // The selection of 0.25..0.75 set above still applies here.
    ops.apply(*smoothed, Ops::kSmooth);
    EXPECT_NEAR(at(*smoothed, 0.25f), at(*original, 0.25f), 1e-3f);
    // Read just inside the range's end, where the smoothed part must meet the original.
    EXPECT_NEAR(at(*smoothed, 0.75f - 0.00001f), at(*original, 0.75f - 0.00001f), 1e-3f);
    EXPECT_GT(at(*smoothed, 0.5f), at(*original, 0.5f) + 0.01f);
}

TEST_F(GlobalOperations, FlashesMarkThePointsWithinTheRange)
{
    auto shape = zigzag();
    // Glow is 1 for each endpoint inside [0.25, 0.75], ends included, and 0 for all others.
    Ops::flash_range(*shape, { 0.25f, 0.75f });
    for (const auto& s : shape->segments)
    {
        EXPECT_EQ(s->start_glow, (s->x1 >= 0.25f && s->x1 <= 0.75f) ? 1.0f : 0.0f) << "x1 " << s->x1;
        EXPECT_EQ(s->end_glow, (s->x2 >= 0.25f && s->x2 <= 0.75f) ? 1.0f : 0.0f) << "x2 " << s->x2;
    }
}

TEST_F(GlobalOperations, RandomSequenceDrawsItsStepsInOrderAndHalvesTheGrid)
{
    auto shape = polyline({ { 0.0f, 0.5f }, { 1.0f, 0.5f } });
    ops.grid_x = 16;
    // random_seed[3] is 40 here; generator 3 is seeded with 41, and the 41 is stored back.
    ops.random_seed = { 10, 20, 30, 40 };
    g[0].ints = { 0, 0 };    // no doubling; no normalisation
    g[2].floats = { 0.3f };   // mode 3: steps in parts with the tool's own attack
    // Per column: level, silence draw, four bends, parts draw, rise draw.
    const float levels[8] = { 0.9f, 0.2f, 0.7f, 0.4f, 0.6f, 0.3f, 0.8f, 0.5f };
    for (float level : levels)
        for (float f : { level, 0.1f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f })
            g[3].floats.push_back(f);

    ops.randomize(*shape, Ops::kToolSequence);

    // Generator 0 draws once before the tool and once after, and generator 2 picks the mode.
    // Generator 3 then draws 8 values for each of the 8 columns left after halving the 16-column
    // grid.
    std::vector<std::string> expected = { "g0 int 10", "g2 float", "g3 seed 41" };
    for (int i = 0; i < 8 * 8; ++i)
        expected.push_back("g3 float");
    expected.push_back("g0 int 10");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(ops.random_seed[3], 41);
    EXPECT_EQ(ops.grid_x, 16);
    const auto starts = column_starts(*shape, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(starts[static_cast<size_t>(i)], levels[i], 0.005f) << "column " << i;
    // Each step falls back to 0 over its column.
    EXPECT_NEAR(at(*shape, 0.5f / 8.0f), 0.45f, 0.005f);
    // After the tool, draw_data is left with no peak at the cell start, no attack and a full
    // decay.
    EXPECT_TRUE(draw.peak_at_cell_start == false && draw.attack_width == 0.0f && draw.decay_width == 1.0f);
}

TEST_F(GlobalOperations, StepsInPartsRiseFromPartToPartAndTheNextStepContinues)
{
    auto shape = polyline({ { 0.0f, 0.5f }, { 1.0f, 0.5f } });
    ops.grid_x = 4;   // halved to 2 columns
    g[2].floats = { 0.3f };
    // Column 0: level 0.2 in u = 0.7 -> 3 parts (L = 3.009), each rising by 0.3 / L.
    g[3].floats = { 0.2f, 0.1f, 0.5f, 0.5f, 0.5f, 0.5f, 0.7f, 0.5f + 0.3f,
                    // Column 1: its level is carried from column 0's last part.
                    0.9f, 0.1f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f };
    ops.randomize(*shape, Ops::kToolSequence);
    // L = 1 + 4.1 × 0.7² = 3.009, so each part rises about 0.0997. The three parts of the 0.5-wide
    // column start at 0, 1/6 and 1/3, and column 1 starts at 0.2 + 3 × 0.0997 ≈ 0.499, not at its
    // own 0.9 draw.
    const float l = 1.0f + 4.1f * 0.49f;
    const float rise = 0.3f / l;
    EXPECT_NEAR(at(*shape, 0.001f), 0.2f, 0.005f);
    EXPECT_NEAR(at(*shape, 0.5f / 3.0f + 0.001f), 0.2f + rise, 0.005f);
    EXPECT_NEAR(at(*shape, 1.0f / 3.0f + 0.001f), 0.2f + 2.0f * rise, 0.005f);
    EXPECT_NEAR(at(*shape, 0.501f), 0.2f + 3.0f * rise, 0.005f);
}

TEST_F(GlobalOperations, ATempoSyncedGeneratorStartsFromItsTempoColumnsAndTheGridComesBack)
{
    auto shape = polyline({ { 0.0f, 0.5f }, { 1.0f, 0.5f } });
    ops.grid_x = 16;
    ops.sync_input = kTempoSync;
    // The tempo table overrides grid_x 16 with 8 columns for this step; each column takes a level
    // and a silence draw from generator 0.
    ops.rate_input = rate_step(7);   // one bar: 8 columns
    g[2].floats = { 0.6f };          // mode 0: plain steps from generator 0, no halving
    for (int i = 0; i < 8; ++i)
        for (float f : { 0.1f * static_cast<float>(i + 1), 0.2f })   // level, silence draw
            g[0].floats.push_back(f);

    ops.randomize(*shape, Ops::kToolSequence);

    EXPECT_EQ(ops.grid_x, 16);
    const auto starts = column_starts(*shape, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(starts[static_cast<size_t>(i)], 0.1f * static_cast<float>(i + 1), 0.005f) << "column " << i;
}

TEST_F(GlobalOperations, RandomAttackStepsDrawTheAttackBeforeTheirColumnsAndGiveTheToolBack)
{
    auto shape = polyline({ { 0.0f, 0.5f }, { 1.0f, 0.5f } });
    ops.grid_x = 2;
    g[2].floats = { 0.7f };   // mode 1: bent steps with a random attack, from generator 1
    ops.randomize(*shape, Ops::kToolSequence);

    // Generator 1 is seeded, discards once and draws once before the columns. The 2-column grid
    // gives 12 further draws, so mode 1 does not halve it.
    std::vector<std::string> expected = { "g0 int 10", "g2 float", "g1 seed 1", "g1 discard", "g1 float" };
    for (int i = 0; i < 2 * 6; ++i)   // per column: level, silence draw, four bends
        expected.push_back("g1 float");
    expected.push_back("g0 int 10");
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(draw.peak_at_cell_start == false && draw.attack_width == 0.0f && draw.decay_width == 1.0f);
    EXPECT_EQ(draw.tool_shape.segment(0).width, 0.0f);
}

TEST_F(GlobalOperations, ReorderShufflesTheSegmentsWithTwentySwapsEach)
{
    // A low step of width 0.25, a jump, and a high step of width 0.75.
    auto shape = polyline({ { 0.0f, 0.2f }, { 0.25f, 0.2f }, { 0.25f, 0.8f }, { 1.0f, 0.8f } });
    // Generator 0 draws twice per swap, with bound 3 (the segment count). After the two scripted
    // values, every draw returns 0, so the remaining swaps exchange entry 0 with itself.
    g[0].ints = { 0, 2 };   // the first swap exchanges the two steps; the rest swap an entry with itself
    ops.randomize(*shape, Ops::kToolReorder);

    // Twenty swaps for each of three segments make 60 swaps, or 120 draws.
    EXPECT_EQ(log, std::vector<std::string>(120, "g0 int 3"));
    // The high step now spans 0..0.75; joined to the jump that follows, it
    // falls to the level where the jump starts.
    EXPECT_NEAR(at(*shape, 0.0f), 0.8f, 1e-6f);
    // The moved step ramps from 0.8 at x 0 to 0.2 at x 0.75, so it reads 0.5 at the midpoint
    // 0.375.
    EXPECT_NEAR(at(*shape, 0.375f), 0.5f, 1e-6f);
    EXPECT_NEAR(at(*shape, 0.8f), 0.2f, 1e-6f);
    EXPECT_EQ(shape->count(), 3);
}

TEST_F(GlobalOperations, RandomizeReseedsEveryGeneratorAndLetsGeneratorZeroPickTheTool)
{
    auto shape = polyline({ { 0.0f, 0.3f }, { 1.0f, 0.5f } });
    ops.draw_data = nullptr;
    g[0].ints = { Ops::kToolSequence };
    ops.randomize(*shape, Ops::kToolAny);
    // After the reseeds and discards, generator 0 picks among three tools with bound 3. The
    // sequence tool then runs without step draws, because draw_data is null.
    const std::vector<std::string> expected = { "g0 reseed",  "g1 reseed", "g2 reseed", "g3 reseed",
                                                "g0 discard", "g0 discard", "g0 int 3", "g0 int 10",
                                                "g2 float",   "g0 int 10" };
    EXPECT_EQ(log, expected);
}

TEST_F(GlobalOperations, RandomCurveSmoothsSevenTimesOrMoreRollsAndClearsTheSmoothingCount)
{
    auto shape = staircase();
    ops.draw_data = nullptr;
    ops.grid_x = 16;
    ops.flash_index = 3;
    g[0].ints = { 8 };   // the grid doubles for the tool, and comes back
    ops.randomize(*shape, Ops::kToolCurve);

    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "g0 int 10");
    // Generator 1 draws twice; the first draw uses bound 18, and only the second's bound varies.
    EXPECT_EQ(log[1], "g1 int 18");
    EXPECT_EQ(log[2].rfind("g1 int ", 0), 0u);
    EXPECT_EQ(log[3], "g0 int 10");
    // The tool leaves the smoothing count at -1, so the next smoothing starts again from the first
    // grid.
    EXPECT_EQ(ops.flash_index, -1);
    EXPECT_EQ(ops.grid_x, 16);
    EXPECT_TRUE(ops.segments_lit);
}

TEST_F(GlobalOperations, ToolsOutsideTheFourDoNothing)
{
    for (int tool : { -1, 4 })
    {
        auto shape = zigzag();
        ops.randomize(*shape, tool);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(shape->count(), 4);
        EXPECT_NEAR(at(*shape, 0.2f), 0.9f, 1e-6f);
    }
}

TEST_F(GlobalOperations, WithoutTheStepToolARandomSequenceOnlyNormalisesNowAndThen)
{
    struct Case
    {
        float high;    // the shape rises from 0.05 to this
        int draw;      // generator 0's last draw
        bool stretched;
    };
    // A span of only 0.05 is stretched to 0..1 whatever the draw; a span of 0.45 is stretched only
    // when the last draw is 8 or 9.
    const Case cases[] = { { 0.1f, 0, true }, { 0.5f, 7, false }, { 0.5f, 8, true }, { 0.5f, 9, true } };
    ops.draw_data = nullptr;
    for (const Case& c : cases)
    {
        auto shape = polyline({ { 0.0f, 0.05f }, { 1.0f, c.high } });
        g[0].ints = { 0, c.draw };
        ops.randomize(*shape, Ops::kToolSequence);
        EXPECT_NEAR(at(*shape, 1.0f), c.stretched ? 1.0f : c.high, 1e-6f) << "draw " << c.draw;
        EXPECT_NEAR(at(*shape, 0.0f), c.stretched ? 0.0f : 0.05f, 1e-6f) << "draw " << c.draw;
    }
}

TEST_F(GlobalOperations, EveryRandomToolGivesTheGridBackAsItFoundIt)
{
    // Every tool from kToolReorder to kToolAny runs with all three grid changes at once: tempo
    // columns, doubling and mode 2's halving.
    for (int tool = Ops::kToolReorder; tool <= Ops::kToolAny; ++tool)
    {
        auto shape = zigzag();
        ops.grid_x = 16;
        ops.sync_input = kTempoSync;
        ops.rate_input = rate_step(2);   // 48 columns
        g[0].ints = { 8, 8, 8 };         // doubling drawn
        g[2].floats = { 0.9f };          // mode 2 halves the grid
        ops.randomize(*shape, tool);
        EXPECT_EQ(ops.grid_x, 16) << "tool " << tool;
    }
}
