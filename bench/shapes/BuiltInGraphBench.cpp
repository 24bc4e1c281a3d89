// The modulation graph as the built-in front panel builds it, evaluated per
// 64-sample sub-block as the chain evaluates it (every slot's nodes prepared,
// then evaluated), transport playing at 120 BPM, without the effects. Reports
// the real-time factor (seconds of 44.1 kHz audio per second of one core) and
// the time per sample.

#include "chain/ENGINE_FX_CHAIN.h"
#include "plugin/BuiltInChain.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_TRIG_BLOCK.h"

#include <benchmark/benchmark.h>

#include <xmmintrin.h>

namespace
{
constexpr int kSubBlock = 64;
constexpr double kRate = 44100.0;

class PanelGraph
{
public:
    PanelGraph()
    {
        info.bpm = 120.0;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.isPlaying = true;
        collect(built_in.root());
    }

    void run()
    {
        ++sub_block;
        const double seconds_per_bar = 60.0 * info.timeSigNumerator / info.bpm;
        for (Engine_FX_Chain* chain : chains)
        {
            for (SG_Processor* node : *chain->node_list)
                node->SG_Process_node_Pre_Process_Init(&chain->structure, kRate, first, true, seconds_per_bar, false,
                                                       sub_block);
            trigs = SG_TRIG_BLOCK{};
            for (SG_Processor* node : *chain->node_list)
                node->SG_Process_node_Process(&info, &chain->structure, left, right, trigs.words, kSubBlock, &gui,
                                              first, true, seconds_per_bar, false);
        }
        first = false;
        info.ppqPosition += kSubBlock / kRate * info.bpm / 60.0;
    }

    int node_count() const
    {
        int count = 0;
        for (Engine_FX_Chain* chain : chains)
            count += static_cast<int>(chain->node_list->size());
        return count;
    }

private:
    void collect(Engine_FX_Chain& chain)
    {
        if (chain.node_list != nullptr)
            chains.push_back(&chain);
        for (Engine_FX_Chain* child : chain.children)
            collect(*child);
    }

    BuiltInChain built_in;
    std::vector<Engine_FX_Chain*> chains;
    juce::AudioPlayHead::CurrentPositionInfo info;
    SG_EDITOR_SGC_FOR_GUI_UPDATE gui;
    SG_TRIG_BLOCK trigs;
    float left[SG_Processor::kOutputSize] = {};
    float right[SG_Processor::kOutputSize] = {};
    uint64_t sub_block = 0;
    bool first = true;   // the graph was just built
};

void BM_BuiltInPanelGraphSubBlock(benchmark::State& state)
{
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(saved | 0x8040);
    PanelGraph graph;
    for (int i = 0; i < 64; ++i)
        graph.run();
    for (auto _ : state)
    {
        graph.run();
        benchmark::ClobberMemory();
    }
    const double samples = static_cast<double>(state.iterations()) * kSubBlock;
    state.counters["nodes"] = graph.node_count();
    // Shown with SI prefixes: "439n" is 439 ns per sample.
    state.counters["s_per_sample"] = benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rtf"] = benchmark::Counter(samples / kRate, benchmark::Counter::kIsRate);
    _mm_setcsr(saved);
}
}

BENCHMARK(BM_BuiltInPanelGraphSubBlock);
