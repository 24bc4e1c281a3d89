#pragma once

// A prepared effect slot of one type with its graph nodes, its parameters
// set by hand, run one 64-sample sub-block at a time as the chain runs it.

#include "bench/dsp/SideBySide.h"

#include "engine/Engine_FX.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_TRIG_BLOCK.h"
#include "shapes/fast_Bezier.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace bench_engine
{

class BenchSlot
{
public:
    explicit BenchSlot(int type, double rate = bench_dsp::kSampleRate)
    {
        juce::XmlElement element("FX0");
        element.setAttribute("ID_SG", type);
        fx = std::make_unique<Engine_FX>(&element, rate, false, &bezier);
        fx->SG_Process_Construct_LEVEL_FX(&nodes, &bezier);
        fx->prepareToPlay(rate, bench_dsp::kSubBlock, &bezier);
    }

    ~BenchSlot()
    {
        fx.reset();
        for (SG_Processor* node : nodes)
            delete node;
    }

    BenchSlot(const BenchSlot&) = delete;
    BenchSlot& operator=(const BenchSlot&) = delete;

    // A block value for parameter index.
    void set(int index, float value)
    {
        SG_Processor& node = *nodes[static_cast<size_t>(index)];
        node.output[0] = value;
        node.output_per_sample = 0;
    }

    // One value per sample of the sub-block (kSubBlock values) for parameter index.
    void set_per_sample(int index, const float* values)
    {
        SG_Processor& node = *nodes[static_cast<size_t>(index)];
        std::copy_n(values, bench_dsp::kSubBlock, node.output);
        node.output_per_sample = 1;
    }

    Engine_FX& slot() { return *fx; }

    // Trigger bits at one sample of the next sub-blocks; 0 clears them.
    void set_trigger(int sample, int32_t bits)
    {
        trig = SG_TRIG_BLOCK();
        trig.words[sample] = bits;
        trig.words[SG_TRIG_BLOCK::kSummaryWord] = bits;
    }

    // Runs the whole signal through in sub-blocks, in place; before_block,
    // when given, gets each sub-block's first sample's position.
    template <typename F>
    void run(std::vector<float>& left, std::vector<float>& right, F&& before_block)
    {
        for (size_t pos = 0; pos < left.size(); pos += bench_dsp::kSubBlock)
        {
            before_block(pos);
            fx->process_Stereo(left.data() + pos, right.data() + pos, left.data() + pos, right.data() + pos,
                               trig.words, bench_dsp::kSubBlock);
        }
    }

    void run(std::vector<float>& left, std::vector<float>& right)
    {
        run(left, right, [](size_t) {});
    }

private:
    fast_Bezier bezier;   // the chain's shared curve table
    std::unique_ptr<Engine_FX> fx;
    std::vector<SG_Processor*> nodes;
    SG_TRIG_BLOCK trig;
};

}   // namespace bench_engine
