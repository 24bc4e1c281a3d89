// Every common sample rate and host block size, odd sizes too, through the
// bundle with the front panel driven hard.
#include "BundleFixture.h"
#include "TestSignal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr double kRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int kBlocks[] = { 1, 17, 63, 64, 100, 512, 1000, 4096 };
// A host block of one sample costs a whole sub-block of the modulation graph,
// so each render is kept to this many samples, or four host blocks.
constexpr int kSamples = 4096;
constexpr int kLongest = 4 * 4096;

// Louder than full scale, so the clamp to [-1, 1] has work to do.
juce::AudioBuffer<float> loud_phrase(double rate)
{
    auto input = make_test_signal(rate, kLongest / rate, 120.0);
    input.applyGain(4.0f);
    return input;
}

void drive_hard(PluginHost& host)
{
    bundle::parameter(host, "Tube").setValueNotifyingHost(1.0f);
    bundle::parameter(host, "Gain").setValueNotifyingHost(1.0f);
    bundle::parameter(host, "WaveShaper").setValueNotifyingHost(0.5f);
}

RenderResult render(PluginHost& host, const juce::AudioBuffer<float>& input, double rate, int block, int samples)
{
    RenderSettings settings;
    settings.sample_rate = rate;
    settings.block_size = block;
    settings.seconds = samples / rate;
    return host.render(input, settings);
}
}

TEST(RatesAndBlocksThroughTheBundle, EverySampleIsFiniteAndWithinUnitRangeAtEveryRateAndBlockSize)
{
    auto host = bundle::load();
    ASSERT_NE(host, nullptr);
    drive_hard(*host);
    for (const double rate : kRates)
    {
        const auto input = loud_phrase(rate);
        for (const int block : kBlocks)
        {
            const RenderResult result = render(*host, input, rate, block, std::max(kSamples, 4 * block));
            EXPECT_TRUE(bundle::finite_and_bounded(result.output)) << rate << " Hz, blocks of " << block;
        }
    }
}

// The README's rule: host blocks that are multiples of 64 give the same render.
TEST(RatesAndBlocksThroughTheBundle, BlocksThatAreMultiplesOf64RenderAlikeAtEveryRate)
{
    for (const double rate : kRates)
    {
        const auto input = loud_phrase(rate);
        std::vector<juce::AudioBuffer<float>> outputs;
        for (const int block : { 64, 512, 4096 })
        {
            auto host = bundle::load(rate, block);
            ASSERT_NE(host, nullptr);
            drive_hard(*host);
            outputs.push_back(render(*host, input, rate, block, kLongest).output);
        }
        EXPECT_LT(bundle::largest_difference(outputs[0], outputs[1]), 1.0e-3f) << rate << " Hz, 64 vs 512";
        EXPECT_LT(bundle::largest_difference(outputs[0], outputs[2]), 1.0e-3f) << rate << " Hz, 64 vs 4096";
    }
}
