/*
 * Builds a small modulation graph by hand and drives it the way the chain does, one sub-block at a
 * time. Tests add shape generators, link them to parents and inputs by level and id, pick the
 * roots, call build, then call run once per sub-block. The Graph owns every SG through owned and
 * hands the raw list sgs to the processors. It deletes the roots it allocates and the nodes each
 * build creates. run calls Pre_Process_Init on every root before Process on any, then clears the
 * rebuilt and tempo flags and moves the play head by the samples run.
 */
#pragma once

#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_TRIG_BLOCK.h"
#include "shapes/fast_Bezier.h"
#include "support/TestNumbers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace graph_test
{

// A hand-built modulation graph: shape generators, one root node per effect
// parameter, and the per-sub-block calls the chain makes, with a play head
// that advances with the audio.
class Graph
{
public:
    Graph()
    {
        // The defaults make a playing 4/4 bar at 120 bpm, starting at quarter note 0.
        info.bpm = 120.0;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.ppqPosition = 0.0;
        info.isPlaying = true;
        // One empty slot per input, filled by node construction.
        editor_knobs.assign(SG_INPUT_COUNT, nullptr);
    }

    ~Graph()
    {
        // Built nodes are freed before the roots they were built from.
        clear_nodes();
        for (SG_Processor* root : roots)
            delete root;
    }

    // A front-panel shape generator (level >= 0) or an effect parameter's own (level < 0).
    SG* add(int level, int id, int mode)
    {
        owned.push_back(std::make_unique<SG>());
        SG* sg = owned.back().get();
        SG_PARAM_BLOCK& b = *sg->block;
        // The rack and effect ids are always 0; only level and id tell generators apart when
        // linking.
        b.ID_RK = 0;
        b.ID_LV = level;
        b.ID_FX = 0;
        b.ID_SG = id;
        b.SG_MODE = mode;
        sgs.push_back(sg);
        return sg;
    }

    static void link_parent(SG* child, const SG* parent)
    {
        // The child stores the parent's id and level, not a pointer.
        child->block->CONNECTED_TO_PARENT_SG = parent->block->ID_SG;
        child->block->CONNECTED_TO_PARENT_LV = parent->block->ID_LV;
    }

    // The input slot stores the source's id.
    static void link_input(SG* sg, int input, const SG* source) { sg->block->SGC_P[input] = source->block->ID_SG; }

    SG_Processor* add_root(SG* sg)
    {
        roots.push_back(new SG_Processor(sg, &table));
        return roots.back();
    }

    void build(int open_level = -100, int open_id = -100)
    {
        // Each build frees the previous nodes, so pointers from node_of or nodes go stale; rebuilt
        // is set so that the next run tells the processors.
        clear_nodes();
        for (SG_Processor* root : roots)
            root->SG_Process_node_construct(&sgs, 0, open_level, open_id, &editor_knobs, &nodes, colours);
        rebuilt = true;
    }

    void run(int n)
    {
        // Seconds per bar: 60 × 4 / 120 = 2.0 at the defaults.
        const double spb = 60.0 * info.timeSigNumerator / info.bpm;
        // Incremented first, so the first run passes sub-block 1.
        ++sub_block;
        for (SG_Processor* root : roots)
            root->SG_Process_node_Pre_Process_Init(&sgs, rate, rebuilt, true, spb, tempo_changed, sub_block);
        // The trigger words are cleared each sub-block before any root writes to them.
        trigs = SG_TRIG_BLOCK{};
        for (SG_Processor* root : roots)
            root->SG_Process_node_Process(&info, &sgs, left, right, trigs.words, n, &gui, rebuilt, true, spb,
                                          tempo_changed);
        rebuilt = false;
        tempo_changed = false;
        if (info.isPlaying)
            info.ppqPosition += n / rate * info.bpm / 60.0;
    }

    // The node built for sg, or nullptr.
    SG_Processor* node_of(const SG* sg) const
    {
        // Built nodes are searched before the roots.
        for (SG_Processor* node : nodes)
            if (node->sg == sg)
                return node;
        for (SG_Processor* node : roots)
            if (node->sg == sg)
                return node;
        return nullptr;
    }

    // Only built nodes count, so a generator reached twice in the graph shows a count of 2.
    int count_nodes_of(const SG* sg) const
    {
        int count = 0;
        for (SG_Processor* node : nodes)
            count += node->sg == sg ? 1 : 0;
        return count;
    }

    fast_Bezier table;
    std::vector<std::unique_ptr<SG>> owned;
    std::vector<SG*> sgs;
    std::vector<SG_Processor*> roots;
    std::vector<SG_Processor*> nodes;
    std::vector<SG_Processor*> editor_knobs;
    int colours[512] = {};
    SG_EDITOR_SGC_FOR_GUI_UPDATE gui;
    juce::AudioPlayHead::CurrentPositionInfo info;
    SG_TRIG_BLOCK trigs;
    float left[SG_Processor::kOutputSize] = {};
    float right[SG_Processor::kOutputSize] = {};
    bool rebuilt = false;
    bool tempo_changed = true;
    uint64_t sub_block = 0;   // sub-blocks run so far
    double rate = kRate;   // the engine's sample rate

private:
    void clear_nodes()
    {
        for (SG_Processor* node : nodes)
            delete node;
        nodes.clear();
    }
};

// Input values that select a sync type index and a tempo step.
inline float sync_value(int k)
{
    // Sync index k maps to k/9 and rate step s maps to s/24; index 2 is 2/9.
    return static_cast<float>(k) / 9.0f;
}

inline float rate_value(int step)
{
    return static_cast<float>(step) / 24.0f;
}

}   // namespace graph_test
