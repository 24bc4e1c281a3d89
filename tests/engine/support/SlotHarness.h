// An effect slot as the chain uses it, built in memory: an effect element
// of the given type, the slot made from it, its graph nodes, and
// prepareToPlay at the given rate with 64-sample blocks. Tests set the
// nodes' outputs by hand in place of the modulation graph.
#pragma once

#include "engine/Engine_FX.h"
#include "shapes/SG_Processor.h"
#include "shapes/fast_Bezier.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace ondrix_test
{

class SlotHarness
{
public:
    explicit SlotHarness(int type, const NV_KindConfig* library = nullptr, double rate = 44100.0);
    ~SlotHarness();
    SlotHarness(const SlotHarness&) = delete;
    SlotHarness& operator=(const SlotHarness&) = delete;

    // A block value for parameter index.
    void set(int index, float value);
    // One value per sample for parameter index.
    void set_per_sample(int index, const std::vector<float>& values);
    // One sub-block of left and right in place; the chain input is the
    // given copy, or the sub-block itself.
    void process(std::vector<float>& left, std::vector<float>& right);
    void process(std::vector<float>& left, std::vector<float>& right, std::vector<float>& chain_left,
                 std::vector<float>& chain_right);

    fast_Bezier bezier;   // the chain's shared curve table
    std::unique_ptr<Engine_FX> slot;
    std::vector<SG_Processor*> nodes;
};

// count samples of a signal that changes at every sample.
std::vector<float> test_signal(int count, float scale = 1.0f, int offset = 0);

} // namespace ondrix_test
