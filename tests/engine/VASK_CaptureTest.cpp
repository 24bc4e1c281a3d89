/*
 * Runs one set of typed tests against the ring and vask loop recorders, which expose the same
 * calls. History goes in through write_history in sub-blocks. VASK_Trig(frequency, offset, blend)
 * captures one period at half the frequency into a slot, and play_slots reads the active slot,
 * crossfading from the other one over 20 ms. The helpers feed signals whose values name their own
 * index and collect the output, so each test can check capture length, position, blend, wrap and
 * reset against known numbers.
 */
#include "engine/VASK_for_ring.h"
#include "engine/VASK_for_vask.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Behaviour both loop recorders share. Every signal here keeps the two
// channels' product from turning negative, so the ring recorder's zero-
// crossing search leaves the start where it is.

namespace
{

constexpr int kSubBlock = 64;
constexpr int kFadeDone = 1000;   // more than the 882 samples of a 20 ms slot change

using Signal = std::function<float(int64_t index, int channel)>;

// Feeds count samples from global index first in pieces of sub_block, with the last piece shorter.
// sub_block must not exceed kSubBlock, the size of the local buffers.
template <typename Recorder>
void write(Recorder& recorder, const Signal& signal, int64_t count, int64_t first = 0, int sub_block = kSubBlock)
{
    float left[kSubBlock];
    float right[kSubBlock];
    for (int64_t done = 0; done < count;)
    {
        const int n = static_cast<int>(std::min<int64_t>(sub_block, count - done));
        for (int i = 0; i < n; ++i)
        {
            left[i] = signal(first + done + i, 0);
            right[i] = signal(first + done + i, 1);
        }
        recorder.write_history(left, right, n);
        done += n;
    }
}

struct Output
{
    std::vector<float> left;
    std::vector<float> right;
};

// Renders count samples in pieces of kSubBlock at one half frequency and one pair of ratios, so
// playback state carries over from piece to piece.
template <typename Recorder>
Output play(Recorder& recorder, double half_frequency, int count, double ratio_left = 1.0, double ratio_right = 1.0)
{
    Output out{std::vector<float>(static_cast<size_t>(count)), std::vector<float>(static_cast<size_t>(count))};
    for (int done = 0; done < count; done += kSubBlock)
    {
        const int n = std::min(kSubBlock, count - done);
        recorder.play_slots(out.left.data() + done, out.right.data() + done, half_frequency, ratio_left, ratio_right,
                            n);
    }
    return out;
}

// Each sample tells where in the ring it was written.
float ring_index_value(int64_t index, int channel)
{
    // Masking to the ring makes the value name a ring slot. The +1 keeps index 0 non-zero, and the
    // right channel holds twice the left, both positive.
    return static_cast<float>((index & VASK_Capture::kRingMask) + 1) / 65536.0f * static_cast<float>(channel + 1);
}

float constant_value(float left, float right, int channel)
{
    return channel == 0 ? left : right;
}

template <typename Recorder>
class VASK_CaptureTest : public ::testing::Test
{
protected:
    std::unique_ptr<Recorder> make(double rate = kRate) { return std::make_unique<Recorder>(rate); }
};

using Recorders = ::testing::Types<VASK_for_ring, VASK_for_vask>;
TYPED_TEST_SUITE(VASK_CaptureTest, Recorders);

struct LengthCase
{
    double rate;
    double frequency;
    int64_t length;   // 0: nothing captured
};

}   // namespace

TYPED_TEST(VASK_CaptureTest, CaptureAt440HzTakes200SamplesAndEndsOnTheSampleBeforeItsStart)
{
    auto recorder = this->make();
    write(*recorder, ring_index_value, 1000);
    // 1000 samples in 64-sample pieces leave 40 in the last piece, 960..999, so offset 39 is
    // sample 999.
    recorder->VASK_Trig(440.0, 39, 1.0f);   // the newest sample of the last 40 written

    EXPECT_EQ(recorder->get_active_slot(), 1);
    EXPECT_TRUE(recorder->is_slot_valid(1));
    EXPECT_FALSE(recorder->is_slot_valid(0));
    // 200 is floor(44100 / 220). The loop rate 44100 / 200 = 220.5 is how often the loop repeats
    // when read one sample per output sample.
    EXPECT_EQ(recorder->get_length(1), 200);
    EXPECT_DOUBLE_EQ(recorder->get_capture_half_frequency(1), 220.0);
    EXPECT_DOUBLE_EQ(recorder->get_loop_rate(1), 220.5);

    // Start 1000 - 2 * 200; the last 25 samples fade into the 25 before it.
    const int64_t start = 600;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 200; ++i)
        {
            float expected = ring_index_value(start + i, c);
            // The tail fade runs o from 1/25 at i = 175 up to 1 at i = 199. The last slot sample
            // therefore equals the history sample just before the start, and the loop joins
            // without a step.
            if (i >= 175)
            {
                const float o = static_cast<float>(i - 174) / 25.0f;
                expected = ring_index_value(start + i - 200, c) * o + expected * (1.0f - o);
            }
            EXPECT_FLOAT_EQ(recorder->get_slot_sample(1, c, i), expected) << "channel " << c << " sample " << i;
        }
    EXPECT_EQ(recorder->get_slot_sample(1, 0, 199), ring_index_value(start - 1, 0));
}

TYPED_TEST(VASK_CaptureTest, CaptureLengthIsOnePeriodOfHalfTheFrequencyWithinLimits)
{
    // Length is floor(rate / (frequency / 2)), held between 32 and the 65536-sample ring: 44100 /
    // 2500 = 17.6 rises to 32, and 192000 / 1 falls to 65536. At 1.9 Hz and 0 Hz nothing is
    // captured, and the active slot stays 0.
    const LengthCase cases[] = {
        {44100.0, 440.0, 200},     {44100.0, 5000.0, 32},     {44100.0, 2.0, 44100},
        {192000.0, 2.0, 65536},    {44100.0, 1.9, 0},         {44100.0, 0.0, 0},
    };
    for (const LengthCase& c : cases)
    {
        auto recorder = this->make(c.rate);
        recorder->VASK_Trig(c.frequency, 0, 1.0f);
        EXPECT_EQ(recorder->get_length(1), c.length) << c.frequency << " Hz at " << c.rate;
        EXPECT_EQ(recorder->is_slot_valid(1), c.length > 0) << c.frequency << " Hz at " << c.rate;
        EXPECT_EQ(recorder->get_active_slot(), c.length > 0 ? 1 : 0) << c.frequency << " Hz at " << c.rate;
    }
}

TYPED_TEST(VASK_CaptureTest, LoopRepeatsWithoutAStepWhereItJoins)
{
    auto recorder = this->make();
    const Signal sine = [](int64_t i, int) { return static_cast<float>(std::sin(2.0 * kPi * 300.0 * i / kRate)); };
    write(*recorder, sine, 2000);
    recorder->VASK_Trig(440.0, 0, 1.0f);

    // Played at its loop rate the slot advances one sample per output sample.
    const double half_frequency = recorder->get_loop_rate(1);
    // 1000 samples at one sample per output bring the crossfade to 1 and leave the read position
    // at 1000 % 200 = 0.
    play(*recorder, half_frequency, kFadeDone);
    ASSERT_EQ(recorder->get_crossfade(), 1.0f);
    const Output out = play(*recorder, half_frequency, 600);

    // 200 samples are 1.36 periods of the input: a plain cut would jump by more than 1.
    const float sine_step = static_cast<float>(2.0 * kPi * 300.0 / kRate);
    for (size_t n = 0; n < out.left.size(); ++n)
    {
        ASSERT_EQ(out.left[n], recorder->get_slot_sample(1, 0, static_cast<int>((kFadeDone + n) % 200))) << "sample " << n;
        if (n > 0)
        {
            // The step limit is the sine's largest change per sample plus 2/25 for the crossfaded
            // join.
            EXPECT_LT(std::fabs(out.left[n] - out.left[n - 1]), sine_step + 2.0f / 25.0f) << "sample " << n;
        }
    }
}

TYPED_TEST(VASK_CaptureTest, PlaybackFadesToANewCaptureIn20Milliseconds)
{
    auto recorder = this->make();
    write(*recorder, [](int64_t, int c) { return constant_value(0.5f, 0.25f, c); }, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);

    const Output out = play(*recorder, 220.0, kFadeDone);
    // The crossfade rises by 50 / kRate per sample and reaches 1 after 882 samples. At sample 441
    // it is 0.5, giving 0.25 on the left and 0.125 on the right.
    const float step = 50.0f * static_cast<float>(1.0 / kRate);
    EXPECT_FLOAT_EQ(out.left[0], 0.0f);   // slot 0 was never captured: its side is silent
    EXPECT_NEAR(out.left[441], 0.5f * 441.0f * step, 1e-5f);
    EXPECT_NEAR(out.right[441], 0.25f * 441.0f * step, 1e-5f);
    EXPECT_FLOAT_EQ(out.left[900], 0.5f);
    EXPECT_FLOAT_EQ(out.right[900], 0.25f);
}

TYPED_TEST(VASK_CaptureTest, CaptureWhileASlotChangeFadesIsIgnored)
{
    auto recorder = this->make();
    write(*recorder, [](int64_t, int c) { return constant_value(0.5f, 0.25f, c); }, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    play(*recorder, 220.0, 441);   // 10 ms into the fade

    // A second trigger 441 samples into the fade leaves slot 0 empty and slot 1 active. Once the
    // fade is done, the same trigger fills slot 0 and makes it active.
    recorder->VASK_Trig(440.0, 10, 1.0f);
    EXPECT_EQ(recorder->get_active_slot(), 1);
    EXPECT_FALSE(recorder->is_slot_valid(0));

    play(*recorder, 220.0, kFadeDone);
    recorder->VASK_Trig(440.0, 10, 1.0f);
    EXPECT_EQ(recorder->get_active_slot(), 0);
    EXPECT_TRUE(recorder->is_slot_valid(0));
}

TYPED_TEST(VASK_CaptureTest, BlendMixesAQuarterOfNewHistoryIntoThePlayingLoopWithoutMovingIt)
{
    auto recorder = this->make();
    write(*recorder, [](int64_t, int c) { return constant_value(0.2f, 0.4f, c); }, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    // Unequal ratios move the two channels to different positions, so both can be checked as
    // unchanged after the blend.
    play(*recorder, 230.0, 100, 1.125, 1.0 / 1.125);
    const double left_position = recorder->get_read_position(1, 0);
    const double right_position = recorder->get_read_position(1, 1);

    write(*recorder, [](int64_t, int c) { return constant_value(0.6f, 0.8f, c); }, 1000);
    // Blend 0.25 mixes a quarter of the new capture into the active slot and keeps three quarters
    // of the old. The slot's length and read positions stay as they were.
    recorder->VASK_Trig(440.0, 0, 0.25f);

    EXPECT_EQ(recorder->get_active_slot(), 1);
    EXPECT_EQ(recorder->get_length(1), 200);
    EXPECT_EQ(recorder->get_read_position(1, 0), left_position);
    EXPECT_EQ(recorder->get_read_position(1, 1), right_position);
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_FLOAT_EQ(recorder->get_slot_sample(1, 0, i), 0.2f * 0.75f + 0.6f * 0.25f) << "sample " << i;
        ASSERT_FLOAT_EQ(recorder->get_slot_sample(1, 1, i), 0.4f * 0.75f + 0.8f * 0.25f) << "sample " << i;
    }
}

TYPED_TEST(VASK_CaptureTest, BlendIntoASlotNeverCapturedWritesNothing)
{
    auto recorder = this->make();
    write(*recorder, [](int64_t, int c) { return constant_value(0.6f, 0.8f, c); }, 1000);
    // Slot 0 is active and was never captured, so blend 0.25 has nothing to mix into: the slot
    // stays invalid and zero, and playback is silent.
    recorder->VASK_Trig(440.0, 0, 0.25f);

    EXPECT_FALSE(recorder->is_slot_valid(0));
    EXPECT_EQ(recorder->get_slot_sample(0, 0, 0), 0.0f);
    const Output out = play(*recorder, 220.0, 64);
    EXPECT_TRUE(std::all_of(out.left.begin(), out.left.end(), [](float v) { return v == 0.0f; }));
}

TYPED_TEST(VASK_CaptureTest, CaptureReadsAcrossTheEndOfTheHistoryRing)
{
    struct Case
    {
        double rate;
        double frequency;
        int offset;
        int64_t length;
        int64_t start;   // ring index of slot sample 0
    };
    // Written: one whole ring and 300 samples more, so the write position is
    // 300; the last sub-block holds 44 samples.
    const Case cases[] = {
        {44100.0, 440.0, 43, 200, 65536 + 300 - 400},
        {44100.0, 440.0, 0, 200, 65536 + 300 - 400 - 43},
        // The longest loop with an offset starts more than a whole ring back.
        {192000.0, 2.0, 0, 65536, 300 - 43},
    };
    for (const Case& c : cases)
    {
        auto recorder = this->make(c.rate);
        write(*recorder, ring_index_value, VASK_Capture::kRingSize + 300);
        // Offset 43 triggers on the last written sample, so the start lies 400 back from 65836,
        // and offset 0 triggers 43 samples earlier. At 192000 Hz and 2 Hz, two lengths span 131072
        // samples, so the start wraps to ring index 300 - 43 = 257.
        recorder->VASK_Trig(c.frequency, c.offset, 1.0f);
        ASSERT_EQ(recorder->get_length(1), c.length);
        // Only the samples before the tail fade are compared directly; the fade is length / 8 long
        // but at least 4, so 175 of 200 are checked.
        const int64_t plain = c.length - std::max<int64_t>(c.length >> 3, 4);
        for (int64_t i = 0; i < plain; ++i)
            ASSERT_EQ(recorder->get_slot_sample(1, 1, static_cast<int>(i)), ring_index_value(c.start + i, 1))
                << "offset " << c.offset << " sample " << i;
    }
}

// A host that cuts its blocks short gives shorter sub-blocks; the trigger's
// sample, not the sub-block's end, decides what is captured.
TYPED_TEST(VASK_CaptureTest, CaptureTakesTheTwoLengthsBeforeTheSampleAfterTheTriggerWhateverTheSubBlock)
{
    constexpr int64_t kTrigger = 5513;
    for (const int sub_block : {64, 32, 7, 1})
    {
        // block_start is the start of the sub-block holding the trigger. For 64 it is 5504 with
        // offset 9, and the history ends with that sub-block.
        const int64_t block_start = kTrigger / sub_block * sub_block;
        auto recorder = this->make();
        write(*recorder, ring_index_value, block_start + sub_block, 0, sub_block);
        recorder->VASK_Trig(440.0, static_cast<int>(kTrigger - block_start), 1.0f);
        // Expected samples begin at the sample after the trigger, 5514, less two lengths of 200.
        for (int i = 0; i < 175; ++i)
            ASSERT_EQ(recorder->get_slot_sample(1, 0, i), ring_index_value(kTrigger + 1 - 400 + i, 0))
                << "sub-block " << sub_block << " sample " << i;
    }
}

TYPED_TEST(VASK_CaptureTest, ChannelsPlayAtTheNoteAgainstTheCaptureAndTheirOwnRatios)
{
    struct Case
    {
        double half_frequency;
        double ratio_left;
        double ratio_right;
    };
    const Case cases[] = {{220.0, 1.0, 1.0}, {440.0, 1.0, 1.0}, {220.0, 1.125, 1.0 / 1.125}, {110.0, 1.0 / 1.125, 1.125}};
    for (const Case& c : cases)
    {
        auto recorder = this->make();
        recorder->VASK_Trig(440.0, 0, 1.0f);
        // No history is written and only read positions are checked. Each channel moves
        // half_frequency * ratio / 220.5 slot samples per output sample.
        play(*recorder, c.half_frequency, 50, c.ratio_left, c.ratio_right);
        // The loop repeats half_frequency * ratio times a second, 220.5 at speed 1.
        EXPECT_NEAR(recorder->get_read_position(1, 0), 50.0 * c.half_frequency * c.ratio_left / 220.5, 1e-9);
        EXPECT_NEAR(recorder->get_read_position(1, 1), 50.0 * c.half_frequency * c.ratio_right / 220.5, 1e-9);
    }
}

TYPED_TEST(VASK_CaptureTest, PlaybackInterpolatesBetweenSlotSamplesAndWraps)
{
    auto recorder = this->make();
    write(*recorder, ring_index_value, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    const double loop_rate = recorder->get_loop_rate(1);
    play(*recorder, loop_rate, kFadeDone);   // one sample per sample: back at position 0

    // At half the loop rate the position steps 0, 0.5, 1, so the middle output is the average of
    // slot samples 0 and 1.
    const Output half_steps = play(*recorder, 0.5 * loop_rate, 3);
    const float s0 = recorder->get_slot_sample(1, 0, 0);
    const float s1 = recorder->get_slot_sample(1, 0, 1);
    EXPECT_EQ(half_steps.left[0], s0);
    EXPECT_FLOAT_EQ(half_steps.left[1], 0.5f * s1 + 0.5f * s0);
    EXPECT_EQ(half_steps.left[2], s1);

    // From 1.5, 198 samples on: halfway between the last sample and the first.
    play(*recorder, 198.0 * loop_rate, 1);
    const Output across = play(*recorder, loop_rate, 1);
    EXPECT_FLOAT_EQ(across.left[0], 0.5f * recorder->get_slot_sample(1, 0, 199) + 0.5f * s0);
}

TYPED_TEST(VASK_CaptureTest, NewSampleRateForgetsTheLoopsUntilTheNextCapture)
{
    auto recorder = this->make();
    write(*recorder, [](int64_t, int c) { return constant_value(0.5f, 0.25f, c); }, 1000);
    recorder->VASK_Trig(440.0, 0, 1.0f);
    play(*recorder, 220.0, 100);

    // Resetting to a new rate clears both slots, the active slot, the crossfade and the write
    // position. Playback stays silent until the next capture, whose length follows the new rate.
    recorder->reset(48000.0);
    EXPECT_FALSE(recorder->is_slot_valid(0));
    EXPECT_FALSE(recorder->is_slot_valid(1));
    EXPECT_EQ(recorder->get_active_slot(), 0);
    EXPECT_EQ(recorder->get_crossfade(), 0.0f);
    EXPECT_EQ(recorder->get_write_position(), 0);
    const Output out = play(*recorder, 220.0, 64);
    EXPECT_TRUE(std::all_of(out.left.begin(), out.left.end(), [](float v) { return v == 0.0f; }));

    recorder->VASK_Trig(440.0, 0, 1.0f);
    EXPECT_EQ(recorder->get_length(1), 218);   // floor(48000 / 220)
    EXPECT_DOUBLE_EQ(recorder->get_loop_rate(1), 48000.0 / 218.0);
}
