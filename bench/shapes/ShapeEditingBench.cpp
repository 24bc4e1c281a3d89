// Costs of editing a shape on the message thread while the user drags: one
// pointer event recomputes every dragged point from its origin and repairs
// the shape. The time per iteration is one event; the curve editor's tick,
// which must absorb it, comes every 3 ms.

#include "bench/shapes/CurvedWave.h"
#include "shapes/ShapeBlockOperation.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr float kEditorWidthPx = 1179.0f;
constexpr float kEditorHeightPx = 295.0f;

void fill_curved_wave(VORN_SHAPE& shape, int segments)
{
    bench_shapes::curved_wave(segments).update_to_SHAPE(shape);
}

// A block of points selected from the middle to the end of a 64-segment
// shape, moved back and forth by the pointer.
void BlockDrag(benchmark::State& state)
{
    VORN_SHAPE shape;
    fill_curved_wave(shape, 64);
    const int first = static_cast<int>(state.range(0));
    for (int i = first; i < shape.count(); ++i)
        shape.segment(i).start_selected = true;
    shape.segments.back()->end_selected = true;
    shape.Drag_Start_X1(first, kEditorWidthPx, kEditorHeightPx);
    float dx = 0.0f;
    float direction = 1.0f;
    for (auto _ : state)
    {
        dx += direction;
        if (dx > 20.0f || dx < -20.0f)
            direction = -direction;
        shape.Drag(dx, -dx, 16, 0, true, 0.0f, 1.0f, 0.0f);
        shape.Repare_in_case_lot_of_point_mess(false);
        benchmark::DoNotOptimize(shape.segment(first).x1);
    }
}
BENCHMARK(BlockDrag)->Arg(32)->Arg(1);

// Every point of a 64-segment shape stretched and tilted about one in the middle.
void StretchDrag(benchmark::State& state)
{
    VORN_SHAPE shape;
    fill_curved_wave(shape, 64);
    for (auto& s : shape.segments)
        s->start_selected = true;
    shape.segments.back()->end_selected = true;
    shape.Drag_Start_X1(32, kEditorWidthPx, kEditorHeightPx);
    float dx = 0.0f;
    float direction = 1.0f;
    for (auto _ : state)
    {
        dx += direction;
        if (dx > 20.0f || dx < -20.0f)
            direction = -direction;
        shape.Drag(dx, -dx, 0, 0, false, 0.0f, 1.0f, 0.5f);
        shape.Repare_in_case_lot_of_point_mess(false);
        benchmark::DoNotOptimize(shape.segment(32).x1);
    }
}
BENCHMARK(StretchDrag);

// One drag event of select mode's block operations on a 64-segment shape:
// the working shape rebuilt from the press copies (a copy, up to two
// splits, one or two insertions and repairs), the block's start or edge
// stepping along the grid as the pointer moves.
void BlockOperationEvent(benchmark::State& state)
{
    const fast_Bezier table;
    VORN_SHAPE shape;
    fill_curved_wave(shape, 64);
    const auto op = static_cast<ShapeBlockOperation::Op>(state.range(0));
    ShapeBlockOperation block;
    block.begin(shape, op, 0.25f, 0.5f, table);
    const bool right = op == ShapeBlockOperation::kRepeatRight;
    float step = 0.0f;
    for (auto _ : state)
    {
        step = step >= 0.2f ? 0.01f : step + 0.01f;
        if (op == ShapeBlockOperation::kMove)
            block.move_to(shape, 0.25f + step, table);
        else if (right)
            block.repeat_right_to(shape, 0.5f + 2.0f * step, table);
        else
            block.expand_left_to(shape, 0.25f - step, table);
        benchmark::DoNotOptimize(shape.count());
    }
}
BENCHMARK(BlockOperationEvent)
    ->Arg(ShapeBlockOperation::kMove)
    ->Arg(ShapeBlockOperation::kRepeatRight)
    ->Arg(ShapeBlockOperation::kExpandLeft)
    ->Unit(benchmark::kMicrosecond);

}   // namespace
