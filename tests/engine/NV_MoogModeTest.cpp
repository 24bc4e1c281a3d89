// The Moog LPF slot's own twists on the library adapter, with the recording
// plug-in (which doubles its input) in place of the ladder filter: the Mode
// knob's modes and labels, the fades of a mode change, the "ENV" gain, the
// side-chain switch held off and the second event of a fast cutoff sweep.
#include "chain/VORN_UNIT.h"
#include "engine/FX_Catalogue.h"
#include "engine/NV_Kinds.h"
#include "engine/NV_MoogMode.h"
#include "engine/support/RecordingPlugin.h"
#include "engine/support/SlotHarness.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ondrix_test;

namespace
{

// Knob indices on the Moog slot: kDryWet and kOn follow the ten driven knobs, 0 to 9.
constexpr int kMoog = 76;
constexpr int kMode = 0;
constexpr int kCutoff = 2;
constexpr int kSideChain = 5;
constexpr int kDryWet = 10;
constexpr int kOn = 11;
// Sub-blocks after which the On fade-in has ended.
constexpr int kOnFadeBlocks = 4;

// Labels in mode order, indexed by knob_mode's result 0 to 10; ENV, mode 10, comes last.
const char* const kModeNames[] = {"LP4", "LP2", "BP4", "BP2", "HP4", "HP2", "N4", "N2", "N2X", "PEAK", "ENV"};

// A copy of the Moog row whose factory makes the recording plug-in. The slot keeps the row's own
// mode and cutoff handling, while the plug-in records events and doubles its input.
NV_KindConfig recording_moog()
{
    NV_KindConfig config = *NV_Kinds::row(kMoog);
    config.make_plugin = recording_kind(true).make_plugin;
    return config;
}

class MoogSlot : public ::testing::Test
{
protected:
    // Clears the shared record and builds a new harness at full wet and On. Tests call SetUp again
    // to restart per case; kind is not rebuilt, and the new harness takes &kind again.
    void SetUp() override
    {
        plugin_record().clear();
        harness = std::make_unique<SlotHarness>(kMoog, &kind);
        harness->set(kDryWet, 1.0f);
        harness->set(kOn, 1.0f);
    }

    // One sub-block of a signal that goes on from the last; returns the left channel.
    std::vector<float> run_block()
    {
        // blocks_run is not reset by SetUp, so the signal continues across restarts instead of
        // starting over.
        input = test_signal(kBlock, 1.0f, kBlock * blocks_run++);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness->process(left, right);
        // The right output is kept for tests that check both channels.
        right_out = right;
        return left;
    }

    void run_blocks(int n)
    {
        for (int b = 0; b < n; ++b)
            run_block();
    }

    size_t calls() const { return plugin_record().calls.size(); }
    // Valid only after at least one plug-in call has been recorded.
    const std::vector<PluginRecord::Event>& last_events() const { return plugin_record().calls.back().events; }

    // The last call's events for one parameter index, in the order they were sent.
    std::vector<PluginRecord::Event> events_of(int index) const
    {
        std::vector<PluginRecord::Event> found;
        for (const PluginRecord::Event& e : last_events())
            if (e.index == index)
                found.push_back(e);
        return found;
    }

    // The recording plug-in doubles what it gets; the adapter's level
    // change around it costs a rounding or two.
    static void expect_processed(const std::vector<float>& out, const std::vector<float>& in,
                                 float (*gain)(int))
    {
        // Expected sample: kGain * in[i] * gain(i), within 1e-6.
        for (int i = 0; i < kBlock; ++i)
            EXPECT_NEAR(out[size_t(i)], RecordingPlugin::kGain * in[size_t(i)] * gain(i), 1e-6f) << i;
    }

    // Declared before harness; SetUp hands &kind to each new harness.
    NV_KindConfig kind = recording_moog();
    std::unique_ptr<SlotHarness> harness;
    std::vector<float> input;
    std::vector<float> right_out;
    int blocks_run = 0;
};

// Linear fade over one sub-block: sample i gets (i+1)/kBlock, reaching 1 at the last sample. The
// fade-out gets (kBlock-1-i)/kBlock, reaching 0 there.
float fade_in_gain(int i) { return static_cast<float>(i + 1) / kBlock; }
float fade_out_gain(int i) { return static_cast<float>(kBlock - 1 - i) / kBlock; }
float unity_gain(int) { return 1.0f; }

}   // namespace

TEST(MoogModeKnob, EachModeOwnsATenthOfTheKnobCentredOnItsStepAndTheLabelsFollow)
{
    // Each mode spans 0.1 centred on a multiple of 0.1, so 0.0499 is still mode 0 and 0.05 is mode
    // 1. Values below 0 give mode 0, and values at 0.95 and above, 7 included, give 10.
    const std::pair<float, int> cases[] = {
        {-1.0f, 0}, {0.0f, 0}, {0.0499f, 0}, {0.05f, 1}, {0.35f, 4}, {0.9499f, 9}, {0.95f, 10}, {1.0f, 10}, {7.0f, 10},
    };
    for (const auto& [value, mode] : cases)
        EXPECT_EQ(NV_MoogMode::knob_mode(value), mode) << value;
    EXPECT_EQ(NV_MoogMode::knob_mode(std::numeric_limits<float>::quiet_NaN()), 0);

    // The knob shows the mode the slot runs, for every position.
    for (int k = 0; k <= 1000; ++k)
    {
        // 1001 positions from 0.000 to 1.000; the unit's label must name knob_mode's mode at each.
        const float value = static_cast<float>(k) / 1000.0f;
        juce::String label;
        UNIT_get_LABEL(label, FX_Catalogue::get_param_unit(kMoog, kMode), value);
        EXPECT_EQ(label, kModeNames[NV_MoogMode::knob_mode(value)]) << value;
    }
}

TEST_F(MoogSlot, ModeThresholdsSendTheFilterModeOrRunEnvWithoutThePlugin)
{
    const std::pair<float, int> cases[] = {{0.0499f, 0}, {0.05f, 1}, {0.9499f, 9}, {0.95f, 10}, {1.0f, 10}};
    for (const auto& [value, mode] : cases)
    {
        // Restarts with a fresh harness and an empty record for each case.
        SetUp();
        harness->set(kMode, value);
        run_block();
        // ENV, from 0.95 up, makes no plug-in call at all.
        if (mode == NV_MoogMode::kEnvMode)
        {
            EXPECT_EQ(calls(), 0u) << value;
            continue;
        }
        ASSERT_EQ(calls(), 1u) << value;
        // The first sub-block sends all ten driven knobs.
        ASSERT_EQ(last_events().size(), 10u) << value;
        EXPECT_EQ(last_events()[0].index, 0);
        // The Mode event carries mode / 9: 0.05 gives mode 1 and so 1/9, 0.9499 gives mode 9 and
        // so 1.
        EXPECT_FLOAT_EQ(last_events()[0].value, static_cast<float>(mode) / 9.0f) << value;
    }
}

TEST_F(MoogSlot, ModePerSampleValuesAreIgnored)
{
    harness->set_per_sample(kMode, std::vector<float>(kBlock, 0.0f));
    // Only the last sample of the per-sample Mode output becomes 1.0, the ENV range. The event
    // still carries 0, so only the held value decides the mode.
    harness->nodes[kMode]->output[kBlock - 1] = 1.0f;
    run_block();
    ASSERT_EQ(calls(), 1u);
    EXPECT_EQ(last_events()[0].value, 0.0f);
}

TEST_F(MoogSlot, EnvModeIsAGainOfTheSquaredCutoff)
{
    harness->set(kMode, 1.0f);
    harness->set(kCutoff, 0.5f);
    // Runs the On fade-in out before measuring.
    run_blocks(kOnFadeBlocks);
    const std::vector<float> out = run_block();
    for (int i = 0; i < kBlock; ++i)
        EXPECT_EQ(out[size_t(i)], 0.25f * input[size_t(i)]) << i;

    std::vector<float> ramp(kBlock);
    for (int i = 0; i < kBlock; ++i)
        ramp[size_t(i)] = static_cast<float>(i) / kBlock;
    harness->set_per_sample(kCutoff, ramp);
    const std::vector<float> swept = run_block();
    for (int i = 0; i < kBlock; ++i)
        EXPECT_EQ(swept[size_t(i)], input[size_t(i)] * (ramp[size_t(i)] * ramp[size_t(i)])) << i;
    EXPECT_EQ(calls(), 0u);
}

TEST_F(MoogSlot, FirstProcessedSubBlockFadesIn)
{
    harness->set(kDryWet, 0.5f);   // full wet and full dry: the On fade is then the only other blend
    const std::vector<float> out = run_block();
    // On fade level f_i = 0.005 (i + 1); wet plus dry, blended with the input.
    for (int i = 0; i < kBlock; ++i)
    {
        // The wet path is the doubled input faded in by the mode fade, plus the full dry input.
        const float wet = RecordingPlugin::kGain * input[size_t(i)] * fade_in_gain(i) + input[size_t(i)];
        const float f = 0.005f * static_cast<float>(i + 1);
        // The On fade level f blends that sum with the untouched input.
        EXPECT_NEAR(out[size_t(i)], f * wet + (1.0f - f) * input[size_t(i)], 1e-5f) << i;
    }
}

TEST_F(MoogSlot, ModeChangeFadesTheOldModeOutThenTheNewOneIn)
{
    harness->set(kMode, 0.1f);
    run_blocks(kOnFadeBlocks);
    expect_processed(run_block(), input, unity_gain);

    harness->set(kMode, 0.3f);
    std::vector<float> out = run_block();
    // After a mode change, the old mode's output fades out over the next sub-block on both
    // channels.
    expect_processed(out, input, fade_out_gain);
    expect_processed(right_out, input, fade_out_gain);
    EXPECT_TRUE(events_of(kMode).empty());   // the old mode runs this sub-block out

    out = run_block();
    // The sub-block after that sends the new mode, 0.3, which is mode 3 and so 3/9, and fades it
    // in.
    expect_processed(out, input, fade_in_gain);
    ASSERT_EQ(events_of(kMode).size(), 1u);
    EXPECT_FLOAT_EQ(events_of(kMode)[0].value, 3.0f / 9.0f);

    expect_processed(run_block(), input, unity_gain);
}

TEST_F(MoogSlot, SecondChangeBeforeTheFadeInSilencesOneSubBlockWhateverTheMix)
{
    harness->set(kMode, 0.1f);
    harness->set(kDryWet, 0.5f);
    // One block past the On fade-in, so the mode change below starts from a steady state.
    run_blocks(kOnFadeBlocks + 1);
    harness->set(kMode, 0.3f);
    run_block();
    const size_t calls_before = calls();

    harness->set(kMode, 0.5f);
    const std::vector<float> out = run_block();
    // A second change while the first change's fade-in is still pending gives exactly zero on both
    // channels for one sub-block, even at Dry/Wet 0.5, with no plug-in call.
    EXPECT_EQ(out, std::vector<float>(kBlock, 0.0f));
    EXPECT_EQ(right_out, std::vector<float>(kBlock, 0.0f));
    EXPECT_EQ(calls(), calls_before);

    run_block();
    ASSERT_EQ(events_of(kMode).size(), 1u);
    // Only the latest mode goes out next: 0.5 gives mode 5, so 5/9.
    EXPECT_FLOAT_EQ(events_of(kMode)[0].value, 5.0f / 9.0f);
}

TEST_F(MoogSlot, SubBlocksThatAreNotProcessedNeverSilenceOrSwitchTheMode)
{
    // Off, or fully dry: the buffers pass untouched however the Mode knob moves.
    const std::pair<float, float> idle[] = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    for (const auto& [on, dry_wet] : idle)
    {
        SetUp();
        harness->set(kOn, on);
        harness->set(kDryWet, dry_wet);
        for (const float mode : {0.1f, 0.3f, 0.5f, 0.7f})
        {
            harness->set(kMode, mode);
            const std::vector<float> out = run_block();
            EXPECT_EQ(out, input) << on << " " << dry_wet << " " << mode;
            EXPECT_EQ(right_out, input);
        }
        EXPECT_EQ(calls(), 0u);

        // Processed again: the knob's current mode fades in, no silence.
        harness->set(kOn, 1.0f);
        harness->set(kDryWet, 1.0f);
        run_block();
        ASSERT_EQ(calls(), 1u);
        // The first processed sub-block sends the knob's last mode, 0.7, which is mode 7 and so
        // 7/9, without any silent block before it.
        EXPECT_FLOAT_EQ(events_of(kMode).at(0).value, 7.0f / 9.0f);
        EXPECT_NE(run_block(), std::vector<float>(kBlock, 0.0f));
    }
}

TEST_F(MoogSlot, FilterModeIsResentOnlyWhenItDiffersFromTheLastOneSent)
{
    harness->set(kMode, 0.1f);
    run_blocks(2);
    // 1.0 is ENV, so the plug-in is not called for these blocks.
    harness->set(kMode, 1.0f);   // to ENV and back to LP2
    run_blocks(3);
    harness->set(kMode, 0.1f);
    const size_t calls_in_env = calls();
    run_blocks(2);
    EXPECT_EQ(calls(), calls_in_env + 1);   // the fade-out runs ENV; the fade-in calls the plug-in
    // Mode 1 equals the last mode sent before ENV, so the return sends no Mode event.
    EXPECT_TRUE(events_of(kMode).empty());
}

TEST_F(MoogSlot, SideChainSwitchAlwaysReachesThePluginOff)
{
    harness->set(kSideChain, 1.0f);
    run_block();
    ASSERT_EQ(events_of(kSideChain).size(), 1u);
    // A block value of 1 on the side-chain switch still reaches the plug-in as 0.
    EXPECT_EQ(events_of(kSideChain)[0].value, 0.0f);
    harness->set_per_sample(kSideChain, std::vector<float>(kBlock, 1.0f));
    run_block();
    // A per-sample 1 on the next block sends no side-chain event at all.
    EXPECT_TRUE(events_of(kSideChain).empty());
}

TEST_F(MoogSlot, CutoffLeapingMoreThanPointFourAlsoSendsItsEndAtTheLastSample)
{
    struct Case
    {
        float end;
        size_t events;
    };
    // Ramps from 0.1: ending at 0.9 is a leap of 0.8 and gives two events; ending at 0.45 (0.35)
    // or at 0.1 (0) gives one.
    const Case cases[] = {{0.9f, 2}, {0.45f, 1}, {0.1f, 1}};
    for (const Case& c : cases)
    {
        SetUp();
        harness->set(kCutoff, 0.1f);
        run_block();
        std::vector<float> ramp(kBlock);
        for (int i = 0; i < kBlock; ++i)
            ramp[size_t(i)] = 0.1f + (c.end - 0.1f) * static_cast<float>(i) / (kBlock - 1);
        harness->set_per_sample(kCutoff, ramp);
        run_block();

        const std::vector<PluginRecord::Event> cutoff = events_of(kCutoff);
        ASSERT_EQ(cutoff.size(), c.events) << c.end;
        // The first cutoff event, at sample 0, carries the ramp's first value.
        EXPECT_EQ(cutoff[0].timestamp, 0);
        EXPECT_EQ(cutoff[0].value, 0.1f);
        if (c.events == 2)
        {
            EXPECT_EQ(cutoff[1].timestamp, kBlock - 1);
            EXPECT_EQ(cutoff[1].value, ramp.back());
            EXPECT_EQ(last_events().back().index, kCutoff);   // after every event at 0
        }
    }
}

TEST_F(MoogSlot, CutoffHeldAsABlockValueIsWhatTheNextLeapIsMeasuredFrom)
{
    harness->set(kCutoff, 0.1f);
    // Only the node's last sample is changed; the block value stays 0.1.
    harness->nodes[kCutoff]->output[kBlock - 1] = 0.9f;   // stale, not this sub-block's
    run_block();
    std::vector<float> ramp(kBlock, 0.3f);
    harness->set_per_sample(kCutoff, ramp);
    run_block();
    // The flat 0.3 lies 0.2 from the held 0.1, under the 0.4 leap, so one event is sent. Measured
    // from the stale 0.9 it would be 0.6 and would add a second event.
    EXPECT_EQ(events_of(kCutoff).size(), 1u);
}

TEST(MoogSlotDefaults, PassInputUntouchedWithoutRunningTheFilter)
{
    SlotHarness harness(kMoog);
    // With catalogue defaults, four blocks must pass through exactly on both channels.
    for (int b = 0; b < 4; ++b)
    {
        const std::vector<float> input = test_signal(kBlock, 1.0f, b * kBlock);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        EXPECT_EQ(left, input);
        EXPECT_EQ(right, input);
    }
}

TEST(MoogSlotDefaults, RaisedMixRunsTheLadderFilter)
{
    SlotHarness harness(kMoog);
    // Dry/Wet at 1 and cutoff at 0.3 are enough for the real ladder filter to change the signal.
    harness.set(kDryWet, 1.0f);
    harness.set(kCutoff, 0.3f);
    bool filtered = false;
    for (int b = 0; b < 8; ++b)
    {
        const std::vector<float> input = test_signal(kBlock, 0.5f, b * kBlock);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        for (int i = 0; i < kBlock; ++i)
        {
            ASSERT_TRUE(std::isfinite(left[size_t(i)]));
            // Only blocks after 4, past the On fade-in, count. A sample more than 0.05 from its
            // input marks the filter as acting.
            filtered |= b > 4 && std::fabs(left[size_t(i)] - input[size_t(i)]) > 0.05f;
        }
    }
    EXPECT_TRUE(filtered);
}
