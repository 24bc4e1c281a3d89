// Parameter values, their ramps and the record of changed parameters.
#include "fstb/util/NotificationFlag.h"
#include "mfx/pi/ParamDescSet.h"
#include "mfx/pi/ParamStateSet.h"
#include "mfx/pi/param/Simple.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ondrix_test::param_state_set_test
{
using namespace mfx::pi;

namespace
{

// A set of Simple (0 to 1) parameters, each observed by its own flag.
class ParamStateSetFixture : public ::testing::Test
{
protected:
    // Rebuilds everything, so a test may call it again to start over. It creates one Simple
    // descriptor per index and one flag observing each parameter's notifier, and gives every
    // parameter the same ramp time. It then runs a single-sample block and clears the flags, so a
    // test sees only its own notifications.
    void build(int nbr_param, double ramp_time, double sample_freq)
    {
        _desc_set = std::make_unique<ParamDescSet>(nbr_param, 0);
        for (int i = 0; i < nbr_param; ++i)
        {
            _desc_set->put_glob_param(i, std::make_shared<param::Simple>("P"));
        }
        _set.init(mfx::piapi::ParamCateg_GLOBAL, *_desc_set);
        _flags = std::vector<fstb::util::NotificationFlag>(nbr_param);
        for (int i = 0; i < nbr_param; ++i)
        {
            _set.use_notif(i).add_observer(_flags[i]);
            _set.set_smoothing_time(i, ramp_time);
        }
        _set.set_sample_freq(sample_freq);
        _set.process_block(1);
        reset_flags();
    }

    void reset_flags()
    {
        for (auto& f : _flags)
        {
            f.reset();
        }
    }

    // Held by pointer so build can replace it; the natural-value test passes it back to
    // set_val_nat.
    std::unique_ptr<ParamDescSet> _desc_set;
    ParamStateSet _set;
    std::vector<fstb::util::NotificationFlag> _flags;
};

} // namespace

TEST_F(ParamStateSetFixture, RampCoversItsTimeAndEndsExactlyOnTarget)
{
    build(1, 0.01, 48000);  // 480 samples
    _set.set_val(0, 1);
    double prev_end = 0;
    // Seven blocks of 64 cover 448 of the 480 samples, so the ramp is still running. Each block
    // starts where the last one ended and ends at (blk + 1) * 64 / 480, e.g. 0.1333 after the
    // first.
    for (int blk = 0; blk < 7; ++blk)
    {
        _set.process_block(64);
        EXPECT_DOUBLE_EQ(_set.get_block_beg_nrm(0), prev_end);
        EXPECT_NEAR(_set.get_block_end_nrm(0), (blk + 1) * 64 / 480.0, 1e-12) << blk;
        prev_end = _set.get_block_end_nrm(0);
    }
    _set.process_block(64);  // passes 1 during this block
    EXPECT_DOUBLE_EQ(_set.get_block_beg_nrm(0), 7 * 64 / 480.0);
    // The eighth block would reach 512/480; the end is held at exactly 1.0, not merely near it.
    EXPECT_EQ(_set.get_block_end_nrm(0), 1.0);

    // One more block at rest on the target, then nothing moves.
    reset_flags();
    _set.process_block(64);
    EXPECT_EQ(_set.get_block_beg_nrm(0), 1.0);
    EXPECT_EQ(_set.get_block_end_nrm(0), 1.0);
    // This block still notifies because its start moved from 448/480 to 1.0; the next one, with
    // start and end unchanged, does not.
    EXPECT_TRUE(_flags[0].get_state());
    reset_flags();
    _set.process_block(64);
    EXPECT_FALSE(_flags[0].get_state());
}

TEST_F(ParamStateSetFixture, RampNeverSlowsDownInTheSameDirection)
{
    struct Case { double second_target; double expected_step_samples; const char* what; };
    // Ramp from 0 to 0.5 over 480 samples, then a new target at the halfway point.
    const Case cases[] = {
        { 1.0, 480.0 / 0.75, "further: the faster new step is taken" },
        { 0.3, 480.0 / 0.5, "nearer, same direction: the running step stays" },
        { 0.0, -480.0 / 0.25, "reversed: the new step is taken at once" },
    };
    for (const Case& c : cases)
    {
        build(1, 0.01, 48000);
        _set.set_val(0, 0.5);
        _set.process_block(240);
        ASSERT_DOUBLE_EQ(_set.get_block_end_nrm(0), 0.25);
        // The running step is 0.5/480 per sample and the value is 0.25 here. Target 1.0 needs
        // 0.75/480, which is faster, so it is taken. Target 0.3 would need 0.05/480, which is
        // slower, so 0.5/480 (one sample in 960) stays. Target 0.0 gives -0.25/480, in the
        // opposite direction.
        _set.set_val(0, c.second_target);
        // A one-sample block makes end minus start equal to the per-sample step.
        _set.process_block(1);
        const double step = _set.get_block_end_nrm(0) - _set.get_block_beg_nrm(0);
        EXPECT_NEAR(step, 1 / c.expected_step_samples, 1e-12) << c.what;
    }
}

TEST_F(ParamStateSetFixture, NearerTargetIsReachedSoonerAndSnapsWhenPassed)
{
    build(1, 0.01, 48000);
    _set.set_val(0, 0.5);
    _set.process_block(240);
    _set.set_val(0, 0.3);
    _set.process_block(60);  // 0.25 + 60/960 would pass 0.3
    // With the kept step of 1/960, 60 samples reach 0.3125, past 0.3, yet the value lands exactly
    // on the target.
    EXPECT_EQ(_set.get_block_end_nrm(0), 0.3);
}

TEST_F(ParamStateSetFixture, SettingTheCurrentValueStopsTheRampButStillNotifies)
{
    build(1, 0.01, 48000);
    _set.set_val(0, 1);
    _set.process_block(240);
    reset_flags();
    // 240 of 480 samples have passed, so the value is 0.5; making it the target notifies at once
    // even though nothing will move.
    _set.set_val(0, _set.get_block_end_nrm(0));
    EXPECT_TRUE(_flags[0].get_state());
    _set.process_block(64);
    EXPECT_EQ(_set.get_block_end_nrm(0), 0.5);
    EXPECT_EQ(_set.get_target_nrm(0), 0.5);
}

TEST_F(ParamStateSetFixture, WithoutSmoothingTheNewValueFillsTheNextBlock)
{
    // Ramp time 0 disables smoothing; the second parameter is changed and the first is an
    // untouched control.
    build(2, 0, 44100);
    _set.set_val(1, 0.7);
    EXPECT_TRUE(_flags[1].get_state());
    reset_flags();
    _set.process_block(64);
    EXPECT_EQ(_set.get_block_beg_nrm(1), 0.7);
    EXPECT_EQ(_set.get_block_end_nrm(1), 0.7);
    // The flag rises once on set_val and again when the block values change to 0.7; the block
    // after, with values unchanged, leaves it down.
    EXPECT_TRUE(_flags[1].get_state());
    EXPECT_FALSE(_flags[0].get_state());
    reset_flags();
    _set.process_block(64);
    EXPECT_FALSE(_flags[1].get_state());
}

TEST_F(ParamStateSetFixture, OnlyChangedParametersAreVisited)
{
    build(1000, 0, 44100);
    _set.set_val(3, 0.1);
    _set.set_val(517, 0.2);
    _set.set_val(999, 0.3);
    _set.process_block(16);
    for (int i = 0; i < 1000; ++i)
    {
        const bool changed = (i == 3 || i == 517 || i == 999);
        // Of 1000 parameters, only the three that were given values are notified by the block.
        EXPECT_EQ(_flags[i].get_state(), changed) << i;
    }
}

TEST_F(ParamStateSetFixture, SampleRateChangeMarksEveryParameterAndEndsRamps)
{
    build(40, 0.01, 44100);
    _set.set_val(5, 1);
    _set.process_block(64);
    reset_flags();
    // At 0.01 s and 44100 Hz the ramp on parameter 5 takes 441 samples, so after 64 it is still
    // running. The rate change notifies all 40 parameters and puts parameter 5 straight on its
    // target of 1.0.
    _set.set_sample_freq(96000);
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_TRUE(_flags[i].get_state()) << i;
    }
    EXPECT_EQ(_set.get_block_beg_nrm(5), 1.0);
    EXPECT_EQ(_set.get_block_end_nrm(5), 1.0);
    reset_flags();
    _set.process_block(64);  // visits all, but no block value changes
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_FALSE(_flags[i].get_state()) << i;
    }
    // The new rate governs ramps: 0.01 s at 96 kHz is 960 samples.
    _set.set_val(5, 0);
    // 96 of 960 samples move the value from 1 toward 0 by 0.1.
    _set.process_block(96);
    EXPECT_NEAR(_set.get_block_end_nrm(5), 0.9, 1e-12);
}

TEST_F(ParamStateSetFixture, NaturalValuesGoThroughTheDescriptor)
{
    build(1, 0, 44100);
    _set.set_val_nat(*_desc_set, 0, 0.25);
    _set.process_block(8);
    EXPECT_EQ(_set.get_block_end_nat(0), 0.25);
    EXPECT_EQ(_set.get_block_beg_nat(0), 0.25);
}

TEST(ParamStateSet, EmptySetProcessesNothing)
{
    ParamDescSet desc_set(0, 0);
    ParamStateSet set;
    // A set built from a descriptor set with no parameters must still accept init, a sample rate
    // and a block.
    set.init(mfx::piapi::ParamCateg_GLOBAL, desc_set);
    set.set_sample_freq(44100);
    set.process_block(64);
    EXPECT_EQ(set.get_nbr_param(), 0);
}

} // namespace ondrix_test::param_state_set_test
