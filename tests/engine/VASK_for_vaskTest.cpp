/*
 * Checks the peak and normalisation bookkeeping of VASK_for_vask. A fresh recorder reports zero
 * peaks and a normalisation amount of 1. Each VASK_Trig with a positive amount sets the peak from
 * the largest magnitude on either channel. A trigger with an amount of zero or less leaves the
 * loop and its peak unchanged, and reset with a new rate clears both.
 */
#include "engine/VASK_for_vask.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Writes count identical stereo frames one at a time, so a later trigger captures a loop that is
// constant on each channel.
std::unique_ptr<VASK_for_vask> recorder_with(float left, float right, int count)
{
    auto recorder = std::make_unique<VASK_for_vask>(kRate);
    for (int i = 0; i < count; ++i)
        recorder->write_history(&left, &right, 1);
    return recorder;
}

}   // namespace

TEST(VASK_for_vask, StartsWithNoPeaksAndFullNormalisation)
{
    const VASK_for_vask recorder(kRate);
    EXPECT_EQ(recorder.get_peak(0), 0.0f);
    EXPECT_EQ(recorder.get_peak(1), 0.0f);
    EXPECT_EQ(recorder.get_normalisation_amount(), 1.0f);
}

TEST(VASK_for_vask, PeakIsTheLargestMagnitudeOfTheLastCaptureOrBlendOnEitherChannel)
{
    // The right channel's -0.25 has the larger magnitude, so the expected peak of 0.25 shows that
    // the sign is dropped and both channels are compared.
    auto recorder = recorder_with(0.1f, -0.25f, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    EXPECT_FLOAT_EQ(recorder->get_peak(1), 0.25f);
    EXPECT_EQ(recorder->get_peak(0), 0.0f);

    const float left = 0.8f;
    const float right = 0.0f;
    for (int i = 0; i < 1000; ++i)
        recorder->write_history(&left, &right, 1);
    // With an amount below 1, the expected value weights the new history by the amount and the
    // stored loop by one minus it.
    recorder->VASK_Trig(440.0, 0, 0.25f);
    EXPECT_FLOAT_EQ(recorder->get_peak(1), 0.1f * 0.75f + 0.8f * 0.25f);   // 0.275 on the left beats 0.1875
}

TEST(VASK_for_vask, BlendIntoASlotNeverCapturedMarksItsPeakEmpty)
{
    auto recorder = recorder_with(0.5f, 0.5f, 1000);
    recorder->VASK_Trig(440.0, 0, 0.25f);
    // The expected -1 differs from the 0 a never-triggered recorder reports, so a blend with
    // nothing under it is told apart from silence.
    EXPECT_EQ(recorder->get_peak(0), -1.0f);
}

TEST(VASK_for_vask, AmountOfZeroOrLessLeavesTheLoopAndItsPeakAlone)
{
    auto recorder = recorder_with(0.5f, 0.5f, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    const float left = 0.9f;
    for (int i = 0; i < 1000; ++i)
        recorder->write_history(&left, &left, 1);

    // The history now holds 0.9, so any 0.9 leaking into the loop or the peak would move both
    // checks away from 0.5.
    for (const float amount : {0.0f, -0.5f})
    {
        recorder->VASK_Trig(440.0, 0, amount);
        EXPECT_FLOAT_EQ(recorder->get_slot_sample(1, 0, 0), 0.5f) << "amount " << amount;
        EXPECT_FLOAT_EQ(recorder->get_peak(1), 0.5f) << "amount " << amount;
    }
}

TEST(VASK_for_vask, NewSampleRateClearsPeaksAndRestoresFullNormalisation)
{
    auto recorder = recorder_with(0.5f, 0.5f, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    recorder->set_normalisation_amount(0.3f);

    // The normalisation amount of 0.3 set above must come back as 1 after the reset.
    recorder->reset(48000.0);
    EXPECT_EQ(recorder->get_peak(1), 0.0f);
    EXPECT_EQ(recorder->get_normalisation_amount(), 1.0f);
}
