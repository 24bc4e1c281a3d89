// Automation at its worst: every parameter jumps to a random value in every
// host block while the transport plays.
#include "BundleFixture.h"
#include "TestSignal.h"
#include "ThreadAllocations.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kFuzzRate = 44100.0;
constexpr int kFuzzBlock = 512;
constexpr double kFuzzSeconds = 10.0;
// What the design allocates on the audio thread for a parameter that moved:
// the label record sent to the editor with its text and the text's
// temporaries, and, for a morph position, the new morph mix. Anything that
// allocated per sub-block or per sample would exceed it.
constexpr double kAllocationsPerChange = 5.0;

struct PlayResult
{
    bool bounded = true;
    long allocations = 0;
    int blocks = 0;
};

// Plays kFuzzSeconds of the phrase in host blocks, after one second of warm-up,
// and counts the allocations the processing makes.
PlayResult play(PluginHost& host, juce::Random* jumps)
{
    auto& plugin = host.instance();
    HostPlayHead head;
    head.sample_rate = kFuzzRate;
    plugin.setPlayHead(&head);
    plugin.setRateAndBufferSizeDetails(kFuzzRate, kFuzzBlock);
    plugin.prepareToPlay(kFuzzRate, kFuzzBlock);
    const auto input = make_test_signal(kFuzzRate, 1.0, 120.0);
    const auto parameters = bundle::own_parameters(host);
    juce::AudioBuffer<float> buffer(2, kFuzzBlock);
    juce::MidiBuffer midi;
    PlayResult run;
    const int warm_up = (int) (kFuzzRate / kFuzzBlock);
    const int total = warm_up + (int) (kFuzzSeconds * kFuzzRate / kFuzzBlock);
    for (int b = 0; b < total; ++b)
    {
        if (jumps != nullptr)
            for (auto* p : parameters)
                p->setValueNotifyingHost(jumps->nextFloat());
        const int start = (b * kFuzzBlock) % (input.getNumSamples() - kFuzzBlock);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom(c, 0, input, c, start, kFuzzBlock);
        head.set_block_start((int64_t) b * kFuzzBlock);
        if (b == warm_up)
            ThreadAllocations::start();
        plugin.processBlock(buffer, midi);
        midi.clear();
        run.bounded = run.bounded && bundle::finite_and_bounded(buffer);
    }
    run.allocations = ThreadAllocations::stop();
    run.blocks = total - warm_up;
    plugin.releaseResources();
    plugin.setPlayHead(nullptr);
    return run;
}
}

TEST(ParameterFuzzThroughTheBundle, EveryParameterJumpingEveryBlockStaysFiniteBoundedAndAllocatesOnlyRecords)
{
    auto steady_host = bundle::load(kFuzzRate, kFuzzBlock);
    auto fuzzed_host = bundle::load(kFuzzRate, kFuzzBlock);
    ASSERT_NE(steady_host, nullptr);
    ASSERT_NE(fuzzed_host, nullptr);
    const PlayResult steady = play(*steady_host, nullptr);
    juce::Random random(2024);
    const PlayResult fuzzed = play(*fuzzed_host, &random);
    EXPECT_TRUE(steady.bounded);
    EXPECT_TRUE(fuzzed.bounded);
    const double steady_per_block = (double) steady.allocations / steady.blocks;
    const double fuzzed_per_block = (double) fuzzed.allocations / fuzzed.blocks;
    std::printf("allocations per block: steady %.2f, every parameter jumping %.2f\n", steady_per_block,
                fuzzed_per_block);
    EXPECT_LE(fuzzed_per_block,
              steady_per_block + kAllocationsPerChange * (double) bundle::own_parameters(*fuzzed_host).size());
}
