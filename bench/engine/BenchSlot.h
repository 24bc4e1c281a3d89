#pragma once

// A prepared effect slot of one type with its graph nodes, its parameters
// set by hand, run one 64-sample sub-block at a time as the chain runs it.

#include "bench/dsp/SideBySide.h"

#include "engine/Engine_FX.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_TRIG_BLOCK.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace bench_engine
{

class BenchSlot
{
public:
    explicit BenchSlot(int type)
    {
        juce::XmlElement element("FX0");
        element.setAttribute("ID_SG", type);
        fx = std::make_unique<Engine_FX>(&element, bench_dsp::kSampleRate, false, nullptr);
        fx->SG_Process_Construct_LEVEL_FX(&nodes, nullptr);
        fx->prepareToPlay(bench_dsp::kSampleRate, bench_dsp::kSubBlock, nullptr);
    }

    ~BenchSlot()
    {
        fx.reset();
        for (SG_Processor* node : nodes)
            delete node;
    }

    BenchSlot(const BenchSlot&) = delete;
    BenchSlot& operator=(const BenchSlot&) = delete;

    void set(int index, float value) { nodes[static_cast<size_t>(index)]->output[0] = value; }

    // Runs the whole signal through in sub-blocks, in place.
    void run(std::vector<float>& left, std::vector<float>& right)
    {
        for (size_t pos = 0; pos < left.size(); pos += bench_dsp::kSubBlock)
            fx->process_Stereo(left.data() + pos, right.data() + pos, left.data() + pos, right.data() + pos,
                               trig.words, bench_dsp::kSubBlock);
    }

private:
    std::unique_ptr<Engine_FX> fx;
    std::vector<SG_Processor*> nodes;
    SG_TRIG_BLOCK trig;
};

}   // namespace bench_engine
