/*
 * Builds one effect slot in memory for tests and drives it by hand. The constructor makes the
 * effect element, the slot, its graph nodes and the 64-sample preparation. `set` and
 * `set_per_sample` write node outputs in place of the modulation graph. `process` runs one stereo
 * sub-block through the slot.
 */
#include "engine/support/SlotHarness.h"

#include "shapes/SG_TRIG_BLOCK.h"

#include <cmath>

namespace ondrix_test
{

SlotHarness::SlotHarness(int type, const NV_KindConfig* library, double rate)
{
    juce::XmlElement element("FX0");
    element.setAttribute("ID_RK", 0);
    element.setAttribute("ID_LV", -1);
    element.setAttribute("ID_FX", 0);
    element.setAttribute("ID_SG", type);
    slot = std::make_unique<Engine_FX>(&element, rate, false, &bezier, library);
    slot->SG_Process_Construct_LEVEL_FX(&nodes, &bezier);
    slot->prepareToPlay(rate, 64, &bezier);
}

SlotHarness::~SlotHarness()
{
    // The slot is released before the nodes it was constructed over are deleted.
    slot.reset();
    for (SG_Processor* node : nodes)
        delete node;
}

void SlotHarness::set(int index, float value)
{
    SG_Processor& node = *nodes.at(static_cast<size_t>(index));
    // Only the first output entry is written; output_per_sample 0 marks it as the one value for
    // the whole block.
    node.output[0] = value;
    node.output_per_sample = 0;
}

void SlotHarness::set_per_sample(int index, const std::vector<float>& values)
{
    SG_Processor& node = *nodes.at(static_cast<size_t>(index));
    // Each value goes to one sample position, in order, and output_per_sample 1 marks the output
    // as varying per sample.
    for (size_t i = 0; i < values.size(); ++i)
        node.output[i] = values[i];
    node.output_per_sample = 1;
}

void SlotHarness::process(std::vector<float>& left, std::vector<float>& right)
{
    // The copies are taken before processing, so the chain input holds the sub-block as it was
    // while left and right are overwritten in place.
    std::vector<float> chain_left = left;
    std::vector<float> chain_right = right;
    process(left, right, chain_left, chain_right);
}

void SlotHarness::process(std::vector<float>& left, std::vector<float>& right, std::vector<float>& chain_left,
                          std::vector<float>& chain_right)
{
    SG_TRIG_BLOCK trig;
    // The sample count comes from left alone, so right and both chain vectors must hold at least
    // as many samples.
    slot->process_Stereo(left.data(), right.data(), chain_left.data(), chain_right.data(), trig.words,
                         static_cast<int>(left.size()));
}

std::vector<float> test_signal(int count, float scale, int offset)
{
    std::vector<float> signal(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        signal[static_cast<size_t>(i)] = scale * (0.25f + 0.5f * std::sin(0.37f * static_cast<float>(i + offset)));
    return signal;
}

} // namespace ondrix_test
