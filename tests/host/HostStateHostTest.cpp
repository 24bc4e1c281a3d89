#include "PluginHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
juce::AudioBuffer<float> tones(int length, double sample_rate)
{
    juce::AudioBuffer<float> buffer(2, length);
    for (int i = 0; i < length; ++i)
    {
        const double t = i / sample_rate;
        buffer.setSample(0, i, (float) (0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * t)));
        buffer.setSample(1, i, (float) (0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * 330.0 * t)));
    }
    return buffer;
}

std::unique_ptr<PluginHost> load_host()
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, 44100.0, 512, error);
    EXPECT_NE(host, nullptr) << error;
    return host;
}
}   // namespace

// Save the state, restore it into a new instance: the same parameter
// values, and audio as from an instance whose parameter was set directly.
TEST(HostStateThroughTheBundle, RestoredInstanceMatchesTheSavedOne)
{
    RenderSettings settings;
    settings.seconds = 2.0;
    const auto input = tones((int) (settings.seconds * settings.sample_rate), settings.sample_rate);
    // The plug-in's first parameter moves (the framework's bypass comes
    // last); a block passes it on to the engine before the state is saved.
    auto move_first = [](PluginHost& host) {
        auto& params = host.instance().getParameters();
        if (params.size() > 1)
            params[0]->setValueNotifyingHost(0.37f);
    };

    auto first = load_host();
    ASSERT_NE(first, nullptr);
    move_first(*first);
    RenderSettings one_block = settings;
    one_block.seconds = 512.0 / settings.sample_rate;
    first->render(tones(512, settings.sample_rate), one_block);
    const juce::MemoryBlock saved = first->save_state();

    auto restored = load_host();
    ASSERT_NE(restored, nullptr);
    restored->restore_state(saved);
    EXPECT_EQ(restored->save_state(), saved);
    const auto& params_a = first->instance().getParameters();
    const auto& params_b = restored->instance().getParameters();
    ASSERT_EQ(params_a.size(), params_b.size());
    for (int i = 0; i < params_a.size(); ++i)
        EXPECT_EQ(params_a[i]->getValue(), params_b[i]->getValue()) << params_a[i]->getName(64);

    auto direct = load_host();
    ASSERT_NE(direct, nullptr);
    move_first(*direct);
    const RenderResult a = direct->render(input, settings);
    const RenderResult b = restored->render(input, settings);
    ASSERT_EQ(a.output.getNumSamples(), b.output.getNumSamples());
    // Value reports follow the wall clock, so the last bits may differ.
    float largest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.output.getNumSamples(); ++i)
            largest = std::max(largest, std::abs(a.output.getSample(c, i) - b.output.getSample(c, i)));
    EXPECT_LT(largest, 1.0e-3f);
}

TEST(HostStateThroughTheBundle, GarbageStateChangesNothingAndTheInstanceStillRenders)
{
    auto host = load_host();
    ASSERT_NE(host, nullptr);
    const juce::MemoryBlock before = host->save_state();
    host->restore_state(juce::MemoryBlock("VC2!\xff\xff\xff\x7fgarbage", 15));
    EXPECT_EQ(host->save_state(), before);

    RenderSettings settings;
    settings.seconds = 0.5;
    const RenderResult result = host->render(tones((int) (settings.seconds * settings.sample_rate), 44100.0), settings);
    EXPECT_GT(result.rms[0], 0.0f);
}
