#pragma once

#include "shapes/ShapeRandom.h"

#include <array>
#include <cstdint>

class SHAPE_DRAW_Data;
class VORN_SHAPE;
class fast_Bezier;

// The operations that reshape a whole curve or the range of it the user
// selected: smooth, double, normalise, mirror, flip, roll, chop on the grid
// and the four random tools. The curve editor fills in its grid, range,
// drawing tool and generators, runs one operation on its working shape on the
// message thread, and takes back what the operation changed of its state.
class GlobalShapeOperations
{
public:
    // Operation codes.
    enum Code
    {
        kSmooth = 1,
        kDouble = 2,
        kDoubleToo = 3,
        kNormalize = 4,
        kMirror = 5,
        kFlipHorizontal = 6,
        kFlipVertical = 7,
        kRandomReorder = 8,
        kRandomCurve = 9,
        kRandomSequence = 10,
        kRandomize = 11,
        kRollLeft = 12,
        kRollRight = 13,
        kChopOnGridX = 14,
    };
    // Random tools, operation code - kRandomReorder.
    enum Tool
    {
        kToolReorder = 0,
        kToolCurve = 1,
        kToolSequence = 2,
        kToolAny = 3,
    };
    static constexpr int kGenerators = 4;

    // Columns of one smoothing pass: repeated presses (the flash index) smooth coarser.
    static constexpr int kSmoothingColumns[17] = { 256, 224, 192, 160, 128, 112, 96, 80, 64,
                                                   56,  48,  40,  32,  24,  16,  12, 8 };
    // Columns a random step sequence starts from, per tempo step of the Rate
    // input (4 bars down to 1/16 bar).
    static constexpr int kTempoStepColumns[25] = { 64, 64, 48, 32, 24, 24, 24, 8, 8, 6, 8, 8, 4,
                                                   4,  3,  2,  2,  2,  2,  2,  2,  2, 2, 2, 2 };

    static int smoothing_columns(int flash_index);
    // The tempo step table's columns for a generator tempo-synced by its Sync
    // input value, at its Rate input value; 0 for any other sync type.
    static int tempo_columns(float sync, float rate);

    // The part of the shape an operation acted on.
    struct Range
    {
        float start;
        float end;
    };

    GlobalShapeOperations(const fast_Bezier& table, const std::array<ShapeRandom*, kGenerators>& random);

    // Runs the operation on the whole shape, or on the selected range of it:
    // the range is cut out, transformed as a whole shape and put back.
    Range apply(VORN_SHAPE& shape, int code);
    // Runs the operation on the whole shape; other codes only repair it.
    void apply_whole(VORN_SHAPE& shape, int code);
    // Random tools 0 to 3; any other tool does nothing. The grid's column
    // count is the same afterwards, whatever a tool used meanwhile.
    void randomize(VORN_SHAPE& shape, int tool);
    // After apply: repairs the shape and flashes the points within the range.
    static void flash_range(VORN_SHAPE& shape, Range range);

    // The curve editor's state the operations read
    int32_t grid_x = 16;
    int32_t grid_y = 16;
    bool grid_snap = false;
    bool select_mode = false;
    float select_x1 = 0.0f;
    float select_x2 = 0.0f;
    float sync_input = 0.0f;   // the bound generator's Sync and Rate input values
    float rate_input = 0.0f;
    SHAPE_DRAW_Data* draw_data = nullptr;   // the step tool; without it no step sequence is drawn

    // ... and changes
    int32_t flash_index = -1;   // smoothing repetitions, -1 for none
    std::array<std::int64_t, kGenerators> random_seed {};   // each step sequence takes its generator's next seed
    bool segments_lit = false;   // some segment was set flashing

private:
    struct Selection
    {
        int count;
        float lo;
        float hi;
    };
    static Selection scan_selection(const VORN_SHAPE& shape);

    void apply_to_range(VORN_SHAPE& shape, int code, float start, float end);
    void take_over_range(VORN_SHAPE& shape, const VORN_SHAPE& part, float start, float end);
    void smooth(VORN_SHAPE& shape);
    void mirror(VORN_SHAPE& shape);
    void resample(VORN_SHAPE& shape, int columns, bool keep_vertical) const;
    void reorder(VORN_SHAPE& shape);
    void step_sequence(VORN_SHAPE& shape, int tool);
    void draw_steps(VORN_SHAPE& shape, int mode, ShapeRandom& random);
    void random_curve_passes(VORN_SHAPE& shape);
    void normalize_at_random(VORN_SHAPE& shape);
    void flash_all(VORN_SHAPE& shape);

    const fast_Bezier& table;
    std::array<ShapeRandom*, kGenerators> random;
};
