// The library adapter in a slot, driving the recording plug-in (which
// doubles its input): which events it sends, when it calls the plug-in, and
// how the plug-in's output goes through the slot's frame.
#include "engine/FX_Catalogue.h"
#include "engine/support/RecordingPlugin.h"
#include "engine/support/SlotHarness.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

using namespace ondrix_test;

namespace
{
class Adapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The record is shared by all tests, so it is cleared to make call counts start at zero.
        plugin_record().clear();
        // kind is declared before harness, so it is built first and destroyed last, and the
        // pointer the harness keeps stays valid. dry_wet and on are initialised before SetUp runs.
        harness = std::make_unique<SlotHarness>(kWah, &kind);
        // Parameters 0 and 1 are the two the adapter forwards as events; the first test checks
        // these values.
        harness->set(0, 0.2f);
        harness->set(1, 0.7f);
        harness->set(dry_wet, 1.0f);
        harness->set(on, 1.0f);
    }

    std::vector<float> run_block(int offset = 0)
    {
        // The input is kept so tests can compare the output against it.
        input = test_signal(kBlock, 1.0f, offset);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness->process(left, right);
        return left;
    }

    // Valid only after at least one recorded plug-in call, since back() needs a non-empty list.
    const std::vector<PluginRecord::Event>& last_events() const { return plugin_record().calls.back().events; }

    const int dry_wet = FX_Catalogue::get_dry_wet_index(kWah);
    const int on = FX_Catalogue::get_on_index(kWah);
    NV_KindConfig kind = recording_kind(true);
    std::unique_ptr<SlotHarness> harness;
    std::vector<float> input;
};

}   // namespace

TEST_F(Adapter, FirstSubBlockSendsOneEventPerDrivenParameterInOrder)
{
    run_block();
    ASSERT_EQ(plugin_record().calls.size(), 1u);
    const PluginRecord::Call& call = plugin_record().calls[0];
    EXPECT_EQ(call.sample_count, kBlock);
    EXPECT_EQ(call.source_channels, 2);
    EXPECT_EQ(call.destination_channels, 2);
    ASSERT_EQ(call.events.size(), 2u);
    for (int j = 0; j < 2; ++j)
    {
        const PluginRecord::Event& e = call.events[static_cast<size_t>(j)];
        EXPECT_EQ(e.timestamp, 0);
        EXPECT_EQ(e.type, 2);
        EXPECT_EQ(e.category, 0);
        EXPECT_EQ(e.index, j);
    }
    EXPECT_EQ(call.events[0].value, 0.2f);
    EXPECT_EQ(call.events[1].value, 0.7f);
}

TEST_F(Adapter, SteadyParametersSendNothingAndChangedOnesFillTheSlotsFromTheFirst)
{
    run_block();
    // The second block has unchanged parameters, so no events are sent.
    run_block();
    EXPECT_TRUE(last_events().empty());

    harness->set(1, 0.4f);
    run_block();
    ASSERT_EQ(last_events().size(), 1u);
    EXPECT_EQ(last_events()[0].index, 1);
    EXPECT_EQ(last_events()[0].value, 0.4f);

    // With both changed, the events come in parameter order, 0 then 1.
    harness->set(0, 0.3f);
    harness->set(1, 0.5f);
    run_block();
    ASSERT_EQ(last_events().size(), 2u);
    EXPECT_EQ(last_events()[0].index, 0);
    EXPECT_EQ(last_events()[1].index, 1);
}

TEST_F(Adapter, PerSampleValuesSendTheirFirstSampleEverySubBlock)
{
    std::vector<float> ramp(kBlock);
    for (int n = 0; n < kBlock; ++n)
        ramp[static_cast<size_t>(n)] = 0.1f + 0.01f * static_cast<float>(n);
    harness->set_per_sample(0, ramp);
    run_block();
    // The second block still sends ramp[0], though the first block already sent it: a per-sample
    // parameter sends its first sample every sub-block.
    run_block();
    ASSERT_EQ(last_events().size(), 1u);
    EXPECT_EQ(last_events()[0].index, 0);
    EXPECT_EQ(last_events()[0].value, ramp[0]);

    // Back to a block value equal to the last sample: the plug-in still holds
    // the first sample, so it must hear of the new value.
    harness->set(0, ramp.back());
    run_block();
    ASSERT_EQ(last_events().size(), 1u);
    EXPECT_EQ(last_events()[0].value, ramp.back());
}

TEST_F(Adapter, ABlockDryWetOfExactlyZeroSkipsThePluginUnlessTheKindAlwaysRunsIt)
{
    run_block();
    harness->set(dry_wet, 0.0f);
    // At exactly zero dry/wet, no new call is recorded and the audio passes through unchanged.
    const std::vector<float> skipped = run_block();
    EXPECT_EQ(plugin_record().calls.size(), 1u);
    EXPECT_EQ(skipped, input);

    // Any non-zero dry/wet, however small, runs the plug-in again.
    harness->set(dry_wet, 0.000001f);
    run_block();
    EXPECT_EQ(plugin_record().calls.size(), 2u);

    plugin_record().clear();
    // recording_kind(false) gives a kind that runs the plug-in even at zero dry/wet.
    NV_KindConfig always_runs = recording_kind(false);
    SlotHarness other(kWah, &always_runs);
    other.set(FX_Catalogue::get_on_index(kWah), 1.0f);
    other.set(dry_wet, 0.0f);
    std::vector<float> left = test_signal(kBlock);
    std::vector<float> right = left;
    other.process(left, right);
    EXPECT_EQ(plugin_record().calls.size(), 1u);
}

TEST_F(Adapter, ThePluginsOutputGoesThroughTheFadeAndTheCommonDryWetLaw)
{
    const std::vector<float> first = run_block();
    // In the first block the fade is at 0.005, so the output is 0.005 · 2x + 0.995 · x = 1.005x.
    EXPECT_FLOAT_EQ(first[0], 0.005f * 2.0f * input[0] + 0.995f * input[0]);
    // Three more blocks finish the fade-in, four in all.
    for (int b = 1; b < 4; ++b)
        run_block(b * kBlock);

    const std::vector<float> full = run_block();
    for (size_t n = 0; n < full.size(); ++n)
        ASSERT_EQ(full[n], 2.0f * input[n]);

    harness->set(dry_wet, 0.5f);
    const std::vector<float> half = run_block();
    // At dry/wet 0.5 both parts keep full gain: dry x plus wet 2x gives 3x.
    for (size_t n = 0; n < half.size(); ++n)
        ASSERT_FLOAT_EQ(half[n], 3.0f * input[n]);
}
