// The whole plug-in contract, run through the test gain effect: events,
// reset flags, ramps and the descriptor queries the engine makes.
#include "dsp/support/TestGain.h"

#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/ParamDescInterface.h"
#include "mfx/piapi/ProcInfo.h"

#include <gtest/gtest.h>

#include <vector>

using mfx::piapi::EventTs;
using mfx::piapi::EventType_PARAM;
using mfx::piapi::EventType_RESET;
using ondrix_test::TestGain;
using ondrix_test::TestGainDesc;

namespace
{

constexpr double kSampleFreq = 48000;  // 0.01 s ramps last 480 samples
// Passed to reset as the largest block and used as run's default block size.
constexpr int kMaxBlock = 64;

// Timestamp and category default to 0; the category int is cast to ParamCateg.
EventTs param_event(int index, float val, int timestamp = 0, int categ = 0)
{
    EventTs evt;
    evt._timestamp = timestamp;
    evt._type = EventType_PARAM;
    evt._evt._param = { mfx::piapi::ParamCateg(categ), index, val };
    return evt;
}

EventTs reset_event(bool no_ramp, bool clear_buf)
{
    EventTs evt;
    evt._type = EventType_RESET;
    // The two flags are, in order, no_ramp and clear_buf; the tests call a no_ramp reset a skip.
    evt._evt._reset = { no_ramp, clear_buf };
    return evt;
}

// Runs blocks of ones through a reset gain and keeps the output.
class TestGainFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts at -1 so the check below proves that reset wrote 0.
        int latency = -1;
        EXPECT_EQ(_gain.get_state(), TestGain::State_CONSTRUCTED);
        EXPECT_EQ(_gain.reset(kSampleFreq, kMaxBlock, latency), 0);
        EXPECT_EQ(latency, 0);
        EXPECT_EQ(_gain.get_state(), TestGain::State_ACTIVE);
    }

    // Returns the left output; the right one must be identical.
    std::vector<float> run(const std::vector<EventTs>& events, int nbr_spl = kMaxBlock)
    {
        // ProcInfo takes an array of event pointers; they point into events, which outlives the
        // process_block call.
        std::vector<const EventTs*> evt_ptrs;
        for (const EventTs& e : events)
        {
            evt_ptrs.push_back(&e);
        }
        // An input of ones makes each output sample equal to the gain itself, and the -9 fill
        // shows any sample left unwritten.
        const std::vector<float> in(nbr_spl, 1.0f);
        std::vector<float> out_l(nbr_spl, -9.0f);
        std::vector<float> out_r(nbr_spl, -9.0f);
        const float* src[2] = { in.data(), in.data() };
        float* dst[2] = { out_l.data(), out_r.data() };

        mfx::piapi::ProcInfo proc;
        proc._src_buf_arr = src;
        proc._dst_buf_arr = dst;
        proc._src_chn_count = 2;
        proc._dst_chn_count = 2;
        proc._spl_count = nbr_spl;
        proc._event_arr = evt_ptrs.data();
        proc._event_count = int(evt_ptrs.size());
        _gain.process_block(proc);
        EXPECT_EQ(out_l, out_r);
        return out_l;
    }

    double gain_param() const
    {
        return _gain.get_param_val(mfx::piapi::ParamCateg_GLOBAL, TestGainDesc::Param_GAIN, 0);
    }

    TestGain _gain;
};

} // namespace

TEST_F(TestGainFixture, StartsAtItsDefaultAndRestsWithoutEvents)
{
    // The default of 0.5 gives output 1.0. Across these tests the output gain is twice the
    // parameter value: 0.25 gives 0.5 and 1.0 gives 2.0.
    EXPECT_DOUBLE_EQ(gain_param(), 0.5);
    const std::vector<float> out = run({});
    EXPECT_EQ(out.front(), 1.0f);
    EXPECT_EQ(out.back(), 1.0f);
}

TEST_F(TestGainFixture, FirstBlockAfterResetAppliesChangesWithoutRamp)
{
    // Parameter 1.0 gives 2.0 on every sample of this block, with no ramp from 1.0.
    const std::vector<float> out = run({ param_event(TestGainDesc::Param_GAIN, 1.0f) });
    EXPECT_EQ(out.front(), 2.0f);
    EXPECT_EQ(out.back(), 2.0f);
}

TEST_F(TestGainFixture, LaterChangesRampOverTheSmoothingTime)
{
    // One empty block uses up the first block after reset, so the next change ramps.
    run({});
    std::vector<float> out = run({ param_event(TestGainDesc::Param_GAIN, 1.0f) });
    // Target read back at once, while the sound still ramps.
    EXPECT_DOUBLE_EQ(gain_param(), 1.0);
    // The gain moves from 1 to 2 over 480 samples, 1/480 per sample: sample 0 is 1.0 and sample 63
    // is 1 + 63/480.
    EXPECT_EQ(out.front(), 1.0f);
    EXPECT_NEAR(out.back(), 1 + 63.0 / 480, 1e-6);
    // A block without events keeps the ramp going.
    out = run({});
    EXPECT_NEAR(out.front(), 1 + 64.0 / 480, 1e-6);
    // These six blocks cover samples 128 to 511, and the ramp reaches 2 at sample 480 inside the
    // last of them; the blocks after stay at 2.0.
    for (int blk = 0; blk < 6; ++blk)
    {
        run({});
    }
    out = run({});
    EXPECT_EQ(out.back(), 2.0f);
    out = run({});
    EXPECT_EQ(out.front(), 2.0f);
    EXPECT_EQ(out.back(), 2.0f);
}

TEST_F(TestGainFixture, EventsTakeEffectAtTheBlockStartInArrayOrder)
{
    run({});
    const int updates = _gain.get_nbr_gain_updates();
    // Timestamp and category do not matter; the last event for an index wins.
    run({ param_event(TestGainDesc::Param_GAIN, 0.0f, 40, 1),
          param_event(TestGainDesc::Param_GAIN, 0.25f, 50, 1),
          reset_event(true, false) });
    // 0.25 from the later event is what gets read back. With the skip in the same block, the next
    // block already starts at 0.5 with no ramp, after at least one more gain recomputation.
    EXPECT_DOUBLE_EQ(gain_param(), 0.25);
    const std::vector<float> out = run({});
    EXPECT_EQ(out.front(), 0.5f);
    EXPECT_GT(_gain.get_nbr_gain_updates(), updates);
}

TEST_F(TestGainFixture, SkipInTheSameBlockAsAParameterEventJumpsToTheNewValue)
{
    run({});
    const std::vector<float> out = run({ param_event(TestGainDesc::Param_GAIN, 0.0f), reset_event(true, false) });
    // The skip makes the new value 0 fill the whole block, with no ramp down from 1.
    EXPECT_EQ(out.front(), 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(TestGainFixture, SkipAloneEndsARunningRamp)
{
    run({});
    run({ param_event(TestGainDesc::Param_GAIN, 0.0f) });
    const std::vector<float> out = run({ reset_event(true, false) });
    // The ramp toward 0 started one block earlier; the skip alone moves the output straight to 0.
    EXPECT_EQ(out.front(), 0.0f);
}

TEST_F(TestGainFixture, ResetEventWithoutFlagsChangesNothing)
{
    run({});
    run({ param_event(TestGainDesc::Param_GAIN, 1.0f) });
    const int clears = _gain.get_nbr_clears();
    const std::vector<float> out = run({ reset_event(false, false) });
    // With neither flag set, the ramp continues: the block starts at 1 + 64/480, as it would
    // without the event, and no clear happens.
    EXPECT_NEAR(out.front(), 1 + 64.0 / 480, 1e-6);
    EXPECT_EQ(_gain.get_nbr_clears(), clears);
}

TEST_F(TestGainFixture, ClearFlagLastsOneBlock)
{
    run({});
    run({ reset_event(false, true) });
    // The clear flag runs one clear in its own block; the next block, without it, runs none.
    EXPECT_EQ(_gain.get_nbr_clears(), 1);
    run({});
    EXPECT_EQ(_gain.get_nbr_clears(), 1);
}

TEST_F(TestGainFixture, RestingParameterRecomputesNothing)
{
    run({});
    run({});
    // Two blocks put the parameter at rest; the ten further blocks of 17 samples, shorter than a
    // full block, must not recompute the gain.
    const int updates = _gain.get_nbr_gain_updates();
    for (int blk = 0; blk < 10; ++blk)
    {
        run({}, 17);
    }
    EXPECT_EQ(_gain.get_nbr_gain_updates(), updates);
}

TEST(TestGainDesc, AnswersTheEngineValueTextQueries)
{
    const TestGainDesc desc;
    EXPECT_EQ(desc.get_info()._unique_id, "testgain");
    int nbr_i = -1;
    int nbr_o = -1;
    int nbr_s = -1;
    desc.get_nbr_io(nbr_i, nbr_o, nbr_s);
    EXPECT_EQ(nbr_i, 1);
    EXPECT_EQ(nbr_o, 1);
    EXPECT_EQ(nbr_s, 0);
    EXPECT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 1);
    EXPECT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_NOTE), 0);
    const mfx::piapi::ParamDescInterface& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, 0);
    // Normalized 0.75 converts to the natural value 1.5, shown with two decimals as "1.50", which
    // matches the output gain being twice the parameter value.
    EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(0.75), 512), "1.50");
    EXPECT_EQ(param.get_unit(512), "x");
    // Argument 0 returns the full newline-separated label list; argument 1 returns only the short
    // label.
    EXPECT_EQ(param.get_name(0), "Gain\nG");
    EXPECT_EQ(param.get_name(1), "G");
}
