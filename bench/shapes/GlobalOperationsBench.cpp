// Costs of the global shape operations, each of which runs inside one
// command on the message thread: one smoothing pass on a long shape, the
// random curve at its most passes, and a 64-column step sequence whose steps
// are divided into five parts. The time per iteration is one button press.

#include "shapes/GlobalShapeOperations.h"
#include "shapes/SHAPE_DRAW_Data.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Integer draws at their largest (most smoothing passes, the grid doubled)
// and float draws from a fixed cycle.
class WorstCaseRandom : public ShapeRandom
{
public:
    explicit WorstCaseRandom(std::vector<float> cycle_) : cycle(std::move(cycle_)) {}

    int nextInt(int n) override { return n - 1; }
    float nextFloat() override
    {
        const float v = cycle[next];
        next = (next + 1) % cycle.size();
        return v;
    }
    void discard() override {}
    void setSeed(std::int64_t) override { next = 0; }
    void setSeedRandomly() override {}

private:
    std::vector<float> cycle;
    size_t next = 0;
};

// A wave of curved segments with alternating bends, as a drawn LFO has.
VORN_SHAPE_Store curved_wave(int segments)
{
    VORN_SHAPE_Store stored;
    for (int i = 0; i < segments; ++i)
    {
        const float x1 = static_cast<float>(i) / static_cast<float>(segments);
        const float x2 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float y1 = (i % 2 == 0) ? 0.2f : 0.8f;
        const float bend = 0.1f + 0.8f * static_cast<float>(i % 5) / 4.0f;
        stored.push_segment({ x1, y1, bend, 1.0f - bend, x2, 1.0f - y1 });
    }
    return stored;
}

struct Rig
{
    // Mode draws pick steps in parts; each column draws its level, a
    // silence draw, four bends, the parts (u = 0.99: five) and their rise.
    Rig()
        : steps({ 0.7f, 0.1f, 0.4f, 0.6f, 0.3f, 0.7f, 0.99f, 0.6f }), modes({ 0.3f }), others({ 0.5f }),
          ops(table, { &others, &others, &modes, &steps })
    {
        ops.draw_data = &draw;
    }

    fast_Bezier table;
    SHAPE_DRAW_Data draw;
    WorstCaseRandom steps;
    WorstCaseRandom modes;
    WorstCaseRandom others;
    GlobalShapeOperations ops;
};

void SmoothLongShape(benchmark::State& state)
{
    Rig rig;
    const VORN_SHAPE_Store wave = curved_wave(static_cast<int>(state.range(0)));
    VORN_SHAPE shape;
    for (auto _ : state)
    {
        wave.update_to_SHAPE(shape);
        rig.ops.flash_index = 0;   // the finest grid, 256 columns
        rig.ops.apply_whole(shape, GlobalShapeOperations::kSmooth);
        benchmark::DoNotOptimize(shape.count());
    }
}
BENCHMARK(SmoothLongShape)->Arg(128)->Unit(benchmark::kMillisecond);

void RandomCurveAt24Passes(benchmark::State& state)
{
    Rig rig;
    const VORN_SHAPE_Store wave = curved_wave(64);
    VORN_SHAPE shape;
    for (auto _ : state)
    {
        wave.update_to_SHAPE(shape);
        rig.ops.grid_x = 32;
        rig.ops.randomize(shape, GlobalShapeOperations::kToolCurve);
        benchmark::DoNotOptimize(shape.count());
    }
}
BENCHMARK(RandomCurveAt24Passes)->Unit(benchmark::kMillisecond);

void StepSequence64ColumnsOf5Parts(benchmark::State& state)
{
    Rig rig;
    const VORN_SHAPE_Store wave = curved_wave(64);
    VORN_SHAPE shape;
    for (auto _ : state)
    {
        wave.update_to_SHAPE(shape);
        rig.ops.grid_x = 64;   // doubled, then halved for steps in parts
        rig.ops.randomize(shape, GlobalShapeOperations::kToolSequence);
        benchmark::DoNotOptimize(shape.count());
    }
}
BENCHMARK(StepSequence64ColumnsOf5Parts)->Unit(benchmark::kMillisecond);

}   // namespace
