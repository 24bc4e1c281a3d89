// Cost of turning a finished recording into a shape. The graph does it on the
// audio thread, once per recording, inside the sub-block in which the
// recording ends. "sub_blocks" is that cost in 64-sample sub-blocks of
// real time at 44.1 kHz (1.45 ms each): above 1, the sub-block that finishes
// a recording takes longer than it lasts.

#include "shapes/SG_RecordedShape.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "shapes/fast_Bezier.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include <xmmintrin.h>

namespace
{

constexpr double kSubBlockSeconds = 64.0 / 44100.0;
constexpr double kPi = 3.14159265358979323846;
// Phase increments (cycles per sample) that give 1 to 5 smoothing passes.
constexpr double kPhaseRates[] = { 1e-6, 3e-6, 6e-6, 1.5e-5, 3e-5 };
// A partial recording covers this many points from the start of the period.
constexpr int kPartialPoints = 192;

// Two cycles of a sine with a faster ripple, as a hand-moved knob might give.
std::vector<float> recorded_points(bool complete)
{
    std::vector<float> points(SG_RecordedShape::kPoints, -1.0f);
    for (int j = 0; j < SG_RecordedShape::kPoints; ++j)
    {
        if (!complete && j >= kPartialPoints)
            break;
        const double x = static_cast<double>(j) / SG_RecordedShape::kPoints;
        points[static_cast<size_t>(j)] =
            static_cast<float>(0.5 + 0.35 * std::sin(2.0 * kPi * 2.0 * x) + 0.05 * std::sin(2.0 * kPi * 37.0 * x));
    }
    return points;
}

void BM_RecordingToShape(benchmark::State& state)
{
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(saved | 0x8040);
    const fast_Bezier table;
    const int passes = static_cast<int>(state.range(0));
    const bool complete = state.range(1) != 0;
    const std::vector<float> points = recorded_points(complete);
    const auto previous = VORN_SHAPE_Store::create_default();
    size_t segments = 0;
    std::chrono::duration<double> spent{};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto shape = SG_RecordedShape(points.data(), table).build(previous.get(), kPhaseRates[passes - 1]);
        spent += std::chrono::steady_clock::now() - start;
        segments = shape->segments.size();
        benchmark::DoNotOptimize(shape);
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["sub_blocks"] = spent.count() / static_cast<double>(state.iterations()) / kSubBlockSeconds;
    _mm_setcsr(saved);
}

}   // namespace

// Arguments: smoothing passes, complete (1) or partial (0) recording.
BENCHMARK(BM_RecordingToShape)
    ->ArgsProduct({ { 1, 3, 5 }, { 1, 0 } })
    ->ArgNames({ "passes", "complete" })
    ->Unit(benchmark::kMillisecond);
