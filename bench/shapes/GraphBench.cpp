// Cost of evaluating the modulation graph of a realistic front panel per
// sub-block: 40 shape generators (12 running, 14 static curves following
// them, 14 resting knobs) driving 50 effect parameters, 22 of them undriven.

#include "tests/shapes/GraphFixture.h"

#include <benchmark/benchmark.h>

#include <xmmintrin.h>

namespace
{

constexpr int kSubBlock = 64;

// There are 14 driven parameters after curves plus 14 after knobs, 28 in all, so the closing loop
// adds the 22 undriven ones, numbers 28 to 49. Each parameter is made a graph root.
void build_front_panel(graph_test::Graph& g)
{
    int param = 0;
    for (int i = 0; i < 12; ++i)
    {
        SG* lfo = g.add(0, i, 1);
        lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC] = graph_test::sync_value(2);
        lfo->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE] = graph_test::rate_value(4 + i);
    }
    for (int i = 0; i < 14; ++i)
    {
        SG* curve = g.add(1, i, 0);
        curve->block->CONNECTED_TO_PARENT_LV = 0;
        // i % 12 wraps curves 12 and 13 onto the first two generators, so every curve follows one
        // of the 12.
        curve->block->CONNECTED_TO_PARENT_SG = i % 12;
        curve->block->SGC_GUI_CURRENT_IN[SG_INPUT_UP] = 0.1f;
        curve->block->SGC_GUI_CURRENT_IN[SG_INPUT_DOWN] = 0.1f;
        if (i > 0)
            curve->block->SGC_P[SG_INPUT_MORPH] = i - 1;
        SG* p = g.add(-1, param++, 0);
        graph_test::Graph::link_parent(p, curve);
        g.add_root(p);
    }
    for (int i = 0; i < 14; ++i)
    {
        SG* knob = g.add(2, i, 0);
        knob->block->SG_GUI_POS_CURRENT_IN = 0.05f * static_cast<float>(i);
        SG* p = g.add(-1, param++, 0);
        graph_test::Graph::link_parent(p, knob);
        g.add_root(p);
    }
    while (param < 50)
        g.add_root(g.add(-1, param++, 0));
}

void BM_GraphSubBlock(benchmark::State& state)
{
    const unsigned saved = _mm_getcsr();
    // 0x8040 sets the MXCSR flush-to-zero and denormals-are-zero bits; the saved value is restored
    // once timing ends.
    _mm_setcsr(saved | 0x8040);
    graph_test::Graph g;
    build_front_panel(g);
    g.build();
    // Sixteen warm-up sub-blocks run before timing, so the measured ones are not the first after
    // build.
    for (int i = 0; i < 16; ++i)
        g.run(kSubBlock);
    for (auto _ : state)
    {
        g.run(kSubBlock);
        // Keeps the compiler from treating the graph's writes as dead.
        benchmark::ClobberMemory();
    }
    // For example, 1,000 iterations are 64,000 samples. kIsRate divides by elapsed seconds and
    // kInvert turns that into seconds per sample.
    const double samples = static_cast<double>(state.iterations()) * kSubBlock;
    // Shown with SI prefixes: "439n" is 439 ns per sample.
    state.counters["s_per_sample"] = benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rtf"] = benchmark::Counter(samples / kRate, benchmark::Counter::kIsRate);
    _mm_setcsr(saved);
}

}   // namespace

BENCHMARK(BM_GraphSubBlock);
