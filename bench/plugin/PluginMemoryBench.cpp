// Memory of the whole plug-in with the built-in structure: the heap in use
// and the resident-set growth for one instance and for 16 instances in one
// process, each prepared at 44.1 kHz and played for a second so that the
// buffers it touches count; then the largest owners, each built alone and
// measured by the heap it adds. Run it alone
// (--benchmark_filter=PluginMemory) for clean resident-set figures: pages
// that earlier benchmarks freed can be reused without growing the set.
// Heap figures come from glibc's mallinfo2 (in use, plus mmapped blocks);
// everything here runs on one thread, so the main arena sees it all.

#include "ProcessorRig.h"
#include "bench/engine/BenchSlot.h"

#include "chain/ENGINE_FX_CHAIN.h"
#include "engine/COMMAND_POST.h"
#include "engine/Engine_FX.h"
#include "engine/FX_Catalogue.h"
#include "shapes/SG.h"
#include "shapes/SG_Processor.h"
#include "shapes/fast_Bezier.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
constexpr double kMiB = 1024.0 * 1024.0;
constexpr int kInstances = 16;

double heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd);
}

double resident()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident_pages = 0;
    statm >> pages >> resident_pages;
    return (double) resident_pages * (double) sysconf(_SC_PAGESIZE);
}

// The heap a piece of work leaves allocated.
template <typename Work>
double heap_added_by(Work&& work)
{
    const double before = heap_in_use();
    work();
    return heap_in_use() - before;
}

// A chain as the processor builds it: 18 stand-in editor knobs, prepared at
// 44.1 kHz, the built-in structure loaded.
struct LoadedChain
{
    LoadedChain()
    {
        for (auto& node : knob_nodes)
            node = std::make_unique<SG_Processor>(nullptr, &bezier);
        for (auto& node : knob_nodes)
            knobs.push_back(node.get());
        chain = std::make_unique<Engine_FX_Chain>(0, 0, -1, &bezier, &knobs, nullptr);
        chain->prepareToPlay(44100.0);
        chain->Load_Vorn_FX_and_send_to_GUI_BINARY(&knobs);
    }

    fast_Bezier bezier;
    std::unique_ptr<SG_Processor> knob_nodes[VornAudioProcessor::kEditorInputs];
    std::vector<SG_Processor*> knobs;
    std::unique_ptr<Engine_FX_Chain> chain;
};

// One slot of `type` alone, with its graph nodes, prepared at 44.1 kHz.
double slot_heap(int type)
{
    std::unique_ptr<bench_engine::BenchSlot> slot;
    return heap_added_by([&] { slot = std::make_unique<bench_engine::BenchSlot>(type); });
}

void print_owners()
{
    std::printf("\nLargest owners of one instance (each built alone, heap added):\n");
    const double table = (double) fast_Bezier::kControlSteps * fast_Bezier::kControlSteps * fast_Bezier::kXSteps
                       * sizeof(float);
    std::printf("  %-34s %9.1f KiB (once per process, shared)\n", "Bezier lookup table", table / 1024.0);

    std::unique_ptr<LoadedChain> loaded;
    const double chain_bytes = heap_added_by([&] { loaded = std::make_unique<LoadedChain>(); });
    Engine_FX_Chain& chain = *loaded->chain;
    std::printf("  %-34s %9.1f KiB (root object %zu B; %zu structure SGs of %zu B; %zu graph nodes of %zu B)\n",
                "effect chain with built-in structure", chain_bytes / 1024.0, sizeof(Engine_FX_Chain),
                chain.structure.size(), sizeof(SG), chain.node_list != nullptr ? chain.node_list->size() : 0,
                sizeof(SG_Processor));
    double slots_total = 0.0;
    for (const Engine_FX_Chain* child : chain.children)
    {
        const Engine_FX* fx = child->get_FX();
        if (fx == nullptr)
            continue;
        juce::String name;
        _GET_FX_NAME(name, fx->get_type());
        const double bytes = slot_heap(fx->get_type());
        slots_total += bytes;
        std::printf("    slot %d: %-24s %9.1f KiB\n", child->get_index(),
                    (name + " (" + juce::String(fx->get_type()) + ")").toRawUTF8(), bytes / 1024.0);
    }
    std::printf("    %-32s %9.1f KiB\n", "slots together", slots_total / 1024.0);

    // The front-panel records the load posts wait in the chain's outboxes
    // until an editor collects them.
    std::vector<COMMAND_POST*> records;
    chain.COMMAND_get_ENGINE_POST_to_GUI(&records);
    const double record_bytes = -heap_added_by([&] {
        for (COMMAND_POST* record : records)
            COMMAND_POST_release(record);
    });
    std::printf("    %-32s %9.1f KiB (%zu records)\n", "records held for the editor", record_bytes / 1024.0,
                records.size());
    std::printf("    %-32s %9.1f KiB\n", "rest (SGs, shapes, graph, tables)",
                (chain_bytes - slots_total - record_bytes) / 1024.0);
    std::unique_ptr<SG> one;
    const double sg_bytes = heap_added_by([&] { one = std::make_unique<SG>(); });
    std::printf("      of which shape generators: %zu structure + %zu front-panel copies, %.1f KiB each when new\n",
                chain.structure.size(), chain.master.size(), sg_bytes / 1024.0);
    std::printf("  %-34s %9zu B\n", "VornAudioProcessor object", sizeof(VornAudioProcessor));
}

void PluginMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Process-wide tables (Bezier rows, waveshapers, dispatch) are built
        // by a first instance, which is then let go.
        {
            ProcessorRig warm(44100.0, 512, false);
            warm.play(0.5);
        }
        malloc_trim(0);

        const double heap0 = heap_in_use();
        const double rss0 = resident();
        std::vector<std::unique_ptr<ProcessorRig>> rigs;
        rigs.push_back(std::make_unique<ProcessorRig>(44100.0, 512, false));
        rigs.back()->play(1.0);
        const double heap1 = heap_in_use();
        const double rss1 = resident();

        // The heap must not creep while playing.
        rigs.back()->play(3.0);
        const double heap_after_play = heap_in_use();

        while ((int) rigs.size() < kInstances)
        {
            rigs.push_back(std::make_unique<ProcessorRig>(44100.0, 512, false));
            rigs.back()->play(1.0);
        }
        const double heap16 = heap_in_use();
        const double rss16 = resident();
        rigs.clear();

        state.counters["heap_1_MiB"] = (heap1 - heap0) / kMiB;
        state.counters["heap_16_MiB"] = (heap16 - heap0) / kMiB;
        state.counters["rss_1_MiB"] = (rss1 - rss0) / kMiB;
        state.counters["rss_16_MiB"] = (rss16 - rss0) / kMiB;
        state.counters["heap_creep_3s_KiB"] = (heap_after_play - heap1) / 1024.0;
        print_owners();
    }
}
BENCHMARK(PluginMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
}
