// The Vask effect: silence until a capture, captures at the trigger's
// sample, a scaled pitch that moves only on bit-8 steps, normalisation of
// the loop's peak (capped for near silence) and the noise blend.
#include "engine/Cycler_FX_Vask.h"
#include "engine/FX_Catalogue.h"
#include "engine/support/SlotHarness.h"
#include "engine/support/SlotInputs.h"
#include "shapes/SG_TRIG_BLOCK.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ondrix_test;

namespace
{

// The type index passed both to FX_Catalogue and to SlotHarness.
constexpr int kVaskType = 11;
// This Trigs value captures on trigger value 1; the tests pair it with trigger_at(x, 1).
constexpr float kPointsTrigs = 1.0f;   // selector 13: the "Points" bit
// Note 64, about 330 Hz: a loop of 267 samples.
constexpr float kMidNote = 0.5f;
// The blocks after a capture until its 20 ms slot crossfade is over.
constexpr int kCrossfadeBlocks = 15;

// A Vask effect driven directly with parameter values set by hand, starting
// from the catalogue's defaults.
class VaskEffect
{
public:
    // Only the catalogue's defaults are loaded; unlike the ring-mod rig, Dry/Wet is left as the
    // catalogue sets it.
    VaskEffect()
    {
        for (int i = 0; i < kParamCount; ++i)
            set(i, FX_Catalogue::get_param_default(kVaskType, i));
    }

    void set(int index, float value)
    {
        values[index][0] = value;
        params[index] = {values[index], false};
    }

    void set_per_sample(int index, const std::vector<float>& samples)
    {
        std::copy(samples.begin(), samples.end(), values[index]);
        params[index] = {values[index], true};
    }

    // One sub-block of a constant input on both channels; returns the left output.
    std::vector<float> run(float input, const SG_TRIG_BLOCK& trig = SG_TRIG_BLOCK())
    {
        std::vector<float> left(kBlock, input);
        std::vector<float> right(kBlock, input);
        run(left, right, trig);
        return left;
    }

    void run(std::vector<float>& left, std::vector<float>& right, const SG_TRIG_BLOCK& trig = SG_TRIG_BLOCK())
    {
        // On is read from the kOn parameter's block value rather than always passed as true.
        const bool on = params[Cycler_FX_Vask::kOn].block() > 0.5f;
        effect->process(left.data(), right.data(), params, trig.words, on, static_cast<int>(left.size()));
    }

    // Fills the history with a constant, captures it and lets the slot
    // crossfade finish; the On fade-in is over too.
    void capture_constant(float input)
    {
        set(Cycler_FX_Vask::kNote, kMidNote);
        set(Cycler_FX_Vask::kTrigs, kPointsTrigs);
        // Twelve blocks fill the history before the trigger at sample 0 captures it.
        for (int b = 0; b < 12; ++b)
            run(input);
        run(input, trigger_at(0, 1));
        for (int b = 0; b < kCrossfadeBlocks; ++b)
            run(input);
    }

    static constexpr int kParamCount = 11;
    // Built at kRate together with the rig, and held on the heap.
    std::unique_ptr<Cycler_FX_Vask> effect = std::make_unique<Cycler_FX_Vask>(kRate);
    float values[kParamCount][kBlock] = {};
    FX_Param params[kParamCount];
};

float peak_of(const std::vector<float>& samples)
{
    // Largest absolute value; 0 for an empty vector.
    float peak = 0.0f;
    for (const float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

}   // namespace

TEST(VaskSlot, AtItsDefaultsNothingIsCapturedAndTheOutputIsTheDrySignal)
{
    SlotHarness harness(kVaskType);
    for (int b = 0; b < 8; ++b)
    {
        const std::vector<float> input = test_signal(kBlock, 1.0f, b * kBlock);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        // For every block, including the first, the output stays within 1e-6 of the input.
        for (size_t n = 0; n < kSamples; ++n)
            ASSERT_NEAR(left[n], input[n], 1e-6f) << "block " << b << " sample " << n;
    }
}

TEST(VaskSlot, AFreshRateForgetsTheLoopSoOnlyTheDrySignalIsLeft)
{
    SlotHarness harness(kVaskType);
    harness.set(Cycler_FX_Vask::kNote, kMidNote);
    harness.set(Cycler_FX_Vask::kTrigs, kPointsTrigs);
    harness.set(Cycler_FX_Vask::kDryWet, 1.0f);
    const auto process = [&](SG_TRIG_BLOCK trig) {
        std::vector<float> left(kBlock, 0.5f);
        std::vector<float> right(kBlock, 0.5f);
        // Input and output are the same buffers.
        harness.slot->process_Stereo(left.data(), right.data(), left.data(), right.data(), trig.words, kBlock);
        return left;
    };
    for (int b = 0; b < 12; ++b)
        process(SG_TRIG_BLOCK());
    process(trigger_at(0, 1));
    for (int b = 0; b < kCrossfadeBlocks; ++b)
        process(SG_TRIG_BLOCK());
    // The captured loop is clearly audible before the rate change.
    ASSERT_GT(peak_of(process(SG_TRIG_BLOCK())), 0.4f);

    // With Dry/Wet at 1 there is no dry part, so exact silence means the loop was dropped.
    harness.slot->prepareToPlay(48000.0, kBlock, nullptr);
    EXPECT_EQ(peak_of(process(SG_TRIG_BLOCK())), 0.0f);
}

TEST(Vask, APointsTriggerAtSample10CapturesWithOffset10)
{
    VaskEffect vask;
    vask.set(Cycler_FX_Vask::kTrigs, kPointsTrigs);
    // Each input sample is its own position in the history, plus 1.
    int position = 0;
    const auto next_block = [&](const SG_TRIG_BLOCK& trig) {
        std::vector<float> left(kBlock);
        // Each sample's value is its history index plus 1, so a captured value reveals where it
        // came from.
        for (float& s : left)
            s = static_cast<float>(++position);
        std::vector<float> right = left;
        vask.run(left, right, trig);
    };
    for (int b = 0; b < 200; ++b)
        next_block(SG_TRIG_BLOCK());
    next_block(trigger_at(10, 1));

    const VASK_for_vask& recorder = vask.effect->get_recorder();
    ASSERT_TRUE(recorder.is_slot_valid(1));
    // Two lengths back from the sample after the trigger.
    const int64_t trigger = recorder.get_write_position() - kBlock + 10;
    const int64_t start = trigger + 1 - 2 * recorder.get_length(1);
    // Subtracting 1 from a value gives the index, so the slot's sample 0 came from start. Channel
    // 1's sample 1 came from start + 1.
    EXPECT_EQ(recorder.get_slot_sample(1, 0, 0), static_cast<float>(start + 1));
    EXPECT_EQ(recorder.get_slot_sample(1, 1, 1), static_cast<float>(start + 2));
}

TEST(Vask, OtherTriggerBitsAndTrigsOffNeverCapture)
{
    struct Case
    {
        float trigs;
        int32_t bits;
    };
    // The cases are: Trigs 0 with bit 0 set; Points without bit 0; and another selector with bit 0
    // only.
    const Case cases[] = {{0.0f, 1 | 256 | 8192}, {kPointsTrigs, 4 | 256}, {12.0f / 13.0f, 1}};
    for (const Case& c : cases)
    {
        VaskEffect vask;
        vask.set(Cycler_FX_Vask::kTrigs, c.trigs);
        for (int b = 0; b < 4; ++b)
            vask.run(0.5f, trigger_at(3, c.bits));
        EXPECT_FALSE(vask.effect->get_recorder().is_slot_valid(1)) << "Trigs " << c.trigs;
    }
}

TEST(Vask, APerSamplePitchIsTakenAtTheTriggerSample)
{
    VaskEffect vask;
    vask.set(Cycler_FX_Vask::kTrigs, kPointsTrigs);
    std::vector<float> pitch(kBlock, 0.5f);
    pitch[10] = 0.625f;   // 12 semitones up
    vask.set_per_sample(Cycler_FX_Vask::kPitch, pitch);

    vask.run(0.0f, trigger_at(10, 1));
    const double at_trigger = vask.effect->get_held_frequency();
    // With no trigger in this sub-block, the held frequency is taken from the 0.5 pitch, an octave
    // below.
    vask.run(0.0f);
    EXPECT_NEAR(at_trigger / vask.effect->get_held_frequency(), 2.0, 1e-9);
}

TEST(Vask, WithAScaleTheFrequencyMovesOnlyInSubBlocksCarryingBit8)
{
    struct Case
    {
        float scale;
        bool held_between_steps;
    };
    const Case cases[] = {{0.0f, false}, {21.0f / 37.0f, true}};   // Off, Ionian
    for (const Case& c : cases)
    {
        VaskEffect vask;
        vask.set(Cycler_FX_Vask::kScale, c.scale);
        double previous = -1.0;
        for (int b = 0; b < 12; ++b)
        {
            vask.set(Cycler_FX_Vask::kNote, 0.3f + 0.02f * static_cast<float>(b));
            // Blocks 2, 6 and 10 carry the step bit at sample 5.
            const bool step = b % 4 == 2;
            vask.run(0.0f, step ? trigger_at(5, Cycler_FX_Vask::kScaleStepBit) : SG_TRIG_BLOCK());
            const double now = vask.effect->get_held_frequency();
            const bool moved = now != previous;
            // With scale Off, each new Note moves the frequency at once. With Ionian, it moves
            // only on the first block and on step blocks.
            EXPECT_EQ(moved, b == 0 || step || !c.held_between_steps) << "scale " << c.scale << " block " << b;
            previous = now;
        }
    }
}

TEST(Vask, VolumeNormalisesTheLoopsPeakBy1MinusVPlusVOverPeak)
{
    struct Case
    {
        float volume;
        float gain;
    };
    // With a peak of 0.25, the gain is (1 - v) + v / 0.25: 0.5 gives 0.5 + 2 = 2.5, and 1 gives 4.
    const Case cases[] = {{0.0f, 1.0f}, {0.5f, 2.5f}, {1.0f, 4.0f}};
    for (const Case& c : cases)
    {
        VaskEffect vask;
        vask.set(Cycler_FX_Vask::kVolume, c.volume);
        vask.set(Cycler_FX_Vask::kDryWet, 1.0f);
        vask.capture_constant(0.25f);
        ASSERT_FLOAT_EQ(vask.effect->get_recorder().get_peak(1), 0.25f);
        // A silent input with a fully wet mix, so the output is the loop alone.
        const std::vector<float> out = vask.run(0.0f);
        for (size_t n = 0; n < kSamples; ++n)
            ASSERT_NEAR(out[n], 0.25f * c.gain, 1e-5f) << "Volume " << c.volume << " sample " << n;
    }
}

TEST(Vask, ANearSilentCaptureIsLiftedBy60dBAtMost)
{
    VaskEffect vask;
    vask.set(Cycler_FX_Vask::kDryWet, 1.0f);
    vask.capture_constant(1e-6f);
    const std::vector<float> out = vask.run(0.0f);
    // Without the cap, the gain would approach 1 / 1e-6. The output instead stays at the capture
    // times kMaxNormalisationGain.
    EXPECT_NEAR(peak_of(out), 1e-6f * Cycler_FX_Vask::kMaxNormalisationGain, 1e-8f);
}

TEST(Vask, NoiseReplacesTheLoopAtOneAndAddsToItAtFullLevelAtHalf)
{
    struct Case
    {
        float noise;
        float expected;
    };
    // With noise 0.6 and the loop at 0.25, the points fit a loop weight of min(1, 2(1 - n)) and a
    // noise weight of min(1, 2n). For n = 0.75, that is 0.125 + 0.6 = 0.725.
    const Case cases[] = {
        {0.0f, 0.25f}, {0.25f, 0.25f + 0.6f * 0.5f}, {0.5f, 0.85f}, {0.75f, 0.25f * 0.5f + 0.6f}, {1.0f, 0.6f},
    };
    for (const Case& c : cases)
    {
        VaskEffect vask;
        FixedNoise noise(0.6f);
        vask.effect->set_noise_source(&noise);
        // Volume 0 leaves the loop at its captured 0.25, with no normalisation.
        vask.set(Cycler_FX_Vask::kVolume, 0.0f);
        vask.set(Cycler_FX_Vask::kDryWet, 1.0f);
        vask.capture_constant(0.25f);
        vask.set(Cycler_FX_Vask::kNoise, c.noise);
        const std::vector<float> out = vask.run(0.0f);
        for (size_t n = 0; n < kSamples; ++n)
            ASSERT_NEAR(out[n], c.expected, 1e-5f) << "Noise " << c.noise << " sample " << n;
    }
}

TEST(Vask, FullNoiseIsPureNoiseWithinPlusMinus1)
{
    VaskEffect vask;
    vask.set(Cycler_FX_Vask::kDryWet, 1.0f);
    vask.set(Cycler_FX_Vask::kNoise, 1.0f);
    vask.capture_constant(0.9f);
    const std::vector<float> out = vask.run(0.0f);
    // Uses the effect's own noise source; it must stay within ±1 and must not be constant.
    EXPECT_LE(peak_of(out), 1.0f);
    EXPECT_NE(*std::min_element(out.begin(), out.end()), *std::max_element(out.begin(), out.end()));
}

TEST(Vask, TheVeryFirstSubBlockFadesTheWetSignalInOnce)
{
    VaskEffect vask;
    FixedNoise noise(0.5f);
    vask.effect->set_noise_source(&noise);
    vask.set(Cycler_FX_Vask::kNoise, 1.0f);
    vask.set(Cycler_FX_Vask::kDryWet, 1.0f);
    const std::vector<float> first = vask.run(0.0f);
    // The On fade-in, against a silent input, scales it further.
    float on_fade = 0.005f;
    for (size_t n = 0; n < kSamples; ++n)
    {
        // Two ramps multiply: the noise's fade-in (n + 1) / kBlock and the On fade 0.005 (n + 1),
        // against a dry part of 0.
        ASSERT_NEAR(first[n], on_fade * 0.5f * static_cast<float>(n + 1) / kBlock, 1e-6f) << n;
        on_fade += 0.005f;
    }
    for (int b = 0; b < 4; ++b)
        vask.run(0.0f);
    const std::vector<float> later = vask.run(0.0f);
    // Once both fades are over, the output is exactly the noise's 0.5.
    EXPECT_EQ(later, std::vector<float>(kBlock, 0.5f));
}

TEST(Vask, DryWetAtZeroSkipsTheEffectAndItsRecording)
{
    VaskEffect vask;
    vask.set(Cycler_FX_Vask::kDryWet, 0.0f);
    std::vector<float> left = test_signal(kBlock);
    std::vector<float> right = left;
    vask.run(left, right);
    EXPECT_EQ(left, test_signal(kBlock));
    // Write position 0 means the history received nothing either.
    EXPECT_EQ(vask.effect->get_recorder().get_write_position(), 0);
}
