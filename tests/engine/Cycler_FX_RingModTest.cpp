// The Ring/Amp Mod effect: transparent defaults, the frequency law per
// mode, two-sub-block mode changes, captures on trigger bit 0, the noise
// blend, and the Volume and Dry/Wet shortcuts.
#include "engine/Cycler_FX_RingMod.h"
#include "engine/FX_Catalogue.h"
#include "engine/support/SlotHarness.h"
#include "engine/support/SlotInputs.h"
#include "shapes/SG_TRIG_BLOCK.h"
#include "shapes/fast_Bezier.h"

#include "dsp/support/FlushDenormals.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace ondrix_test;

namespace
{

// The type index passed both to FX_Catalogue and to SlotHarness.
constexpr int kRingModType = 7;
constexpr int kParamCount = 11;

// Normalised Modulation values of the modes.
constexpr float kOff = 0.0f;
// These are k/6 steps of the Modulation knob. The decode test shows that 1.0 decodes to
// kModeOsc12.
constexpr float kRing = 1.0f / 6.0f;
constexpr float kRing12 = 2.0f / 6.0f;
constexpr float kVask = 3.0f / 6.0f;
constexpr float kOsc = 5.0f / 6.0f;

// A Ring/Amp Mod effect driven directly, starting from the catalogue's
// defaults with Dry/Wet fully wet and On.
class RingModEffect
{
public:
    // table is declared before effect, so it is constructed before effect receives its address.
    // The catalogue's defaults are loaded first, then Dry/Wet is set fully wet.
    RingModEffect()
        : effect(kRate, &table)
    {
        for (int i = 0; i < kParamCount; ++i)
            set(i, FX_Catalogue::get_param_default(kRingModType, i));
        set(Cycler_FX_RingMod::kDryWet, 1.0f);
    }

    // A per-block value: only element 0 is written, and false marks the parameter as constant over
    // the sub-block.
    void set(int index, float value)
    {
        values[index][0] = value;
        params[index] = { values[index], false };
    }

    // Copies the samples and flags the parameter as per-sample. The caller must pass no more than
    // kBlock values.
    void set_per_sample(int index, const std::vector<float>& samples)
    {
        std::copy(samples.begin(), samples.end(), values[index]);
        params[index] = { values[index], true };
    }

    // One sub-block of a constant input on both channels; returns the left output.
    std::vector<float> run(float input, const SG_TRIG_BLOCK* trig = nullptr)
    {
        std::vector<float> left(kBlock, input);
        std::vector<float> right(kBlock, input);
        run(left, right, trig);
        return left;
    }

    // Always passes true for the On argument, so On comes only from the parameter values.
    void run(std::vector<float>& left, std::vector<float>& right, const SG_TRIG_BLOCK* trig = nullptr)
    {
        effect.process(left.data(), right.data(), params, trig != nullptr ? trig->words : nullptr, true,
                       static_cast<int>(left.size()));
    }

    // Runs sub-blocks until the On fade-in and the mode's fade-in are over.
    void settle(float input = 0.5f)
    {
        // Five sub-blocks cover both fades.
        for (int i = 0; i < 5; ++i)
            run(input);
    }

    fast_Bezier table;
    Cycler_FX_RingMod effect;
    float values[kParamCount][kBlock] = {};
    FX_Param params[kParamCount];
};

}   // namespace

TEST(RingModEffect, DefaultsPassTheInputBitForBitOnceTheOnFadeHasRunOut)
{
    // Modulation OFF: the first sub-block fades in, the next ones count as
    // off and fade out, then the effect rests.
    SlotHarness harness(kRingModType);
    // Goes through the full slot. For the first five blocks only finiteness and the range [-1, 1]
    // are checked; from block 5 on, the output must equal the input exactly.
    for (int block = 0; block < 8; ++block)
    {
        std::vector<float> left = test_signal(kBlock, 0.5f, block * kBlock);
        std::vector<float> right = test_signal(kBlock, 0.25f, block * kBlock);
        const std::vector<float> in_left = left;
        const std::vector<float> in_right = right;
        harness.process(left, right);
        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(left[i]) && std::fabs(left[i]) <= 1.0f);
            if (block >= 5)
            {
                ASSERT_EQ(left[i], in_left[i]) << block << " " << i;
                ASSERT_EQ(right[i], in_right[i]) << block << " " << i;
            }
        }
    }
}

TEST(RingModEffect, FrequencyFollowsNotePitchAndTheModesOctave)
{
    struct Case
    {
        float note;
        float pitch;
        float mode;
        double frequency;
        double rate;
    };
    // Each case gives note, pitch, mode, the expected frequency in Hz and the expected rate. The
    // rate is always frequency * 1024 / kRate; 12543.85 Hz gives 291.27.
    const Case cases[] = {
        { 0.1f, 0.5f, kRing, 17.3239, 17.3239 / kRate * 1024.0 },
        { 1.0f, 1.0f, kRing, 12543.85, 291.27 },
        { 0.0f, 0.0f, kRing12, 8.1758, 8.1758 / kRate * 1024.0 },
        { 0.5f, 0.5f, kOsc, 329.63, 329.63 / kRate * 1024.0 },
    };
    for (const Case& c : cases)
    {
        RingModEffect fx;
        fx.set(Cycler_FX_RingMod::kNote, c.note);
        fx.set(Cycler_FX_RingMod::kPitch, c.pitch);
        fx.set(Cycler_FX_RingMod::kModulation, c.mode);
        fx.run(0.5f);
        EXPECT_NEAR(fx.effect.get_frequency(), c.frequency, 0.01) << c.note << " " << c.pitch;
        EXPECT_NEAR(fx.effect.get_rate(fx.effect.get_frequency()), c.rate, 0.01) << c.note << " " << c.pitch;
    }
}

TEST(RingModEffect, ModesAndWavesDecodeFromTheirKnobs)
{
    // The threshold lies between 0.07 and 0.09, and anything at or above 1 decodes to kModeOsc12.
    EXPECT_EQ(Cycler_FX_RingMod::decode_mode(0.0f), Cycler_FX_RingMod::kModeOff);
    EXPECT_EQ(Cycler_FX_RingMod::decode_mode(kRing), Cycler_FX_RingMod::kModeRing);
    EXPECT_EQ(Cycler_FX_RingMod::decode_mode(0.07f), Cycler_FX_RingMod::kModeOff);
    EXPECT_EQ(Cycler_FX_RingMod::decode_mode(0.09f), Cycler_FX_RingMod::kModeRing);
    EXPECT_EQ(Cycler_FX_RingMod::decode_mode(1.0f), Cycler_FX_RingMod::kModeOsc12);
    EXPECT_EQ(Cycler_FX_RingMod::decode_mode(2.0f), Cycler_FX_RingMod::kModeOsc12);
    // Waves scale by 38 and clamp to 0..38: -1 gives 0, 28/38 gives 28, and 1 gives 38.
    EXPECT_EQ(Cycler_FX_RingMod::decode_wave(-1.0f), 0);
    EXPECT_EQ(Cycler_FX_RingMod::decode_wave(28.0f / 38.0f), 28);
    EXPECT_EQ(Cycler_FX_RingMod::decode_wave(1.0f), 38);
}

TEST(RingModEffect, RingMultipliesTheInputByTheOscillator)
{
    // Scope guard: denormals are flushed for the rest of the test.
    ondrix_test::FlushDenormals flush;
    RingModEffect ring;
    RingModEffect osc;
    ring.set(Cycler_FX_RingMod::kModulation, kRing);
    osc.set(Cycler_FX_RingMod::kModulation, kOsc);
    ring.settle();
    osc.settle();
    const std::vector<float> ring_out = ring.run(0.5f);
    const std::vector<float> osc_out = osc.run(0.5f);   // half the oscillator
    // With an input of 0.5, RING comes out as 0.5 times the oscillator, within 1e-6.
    for (int i = 0; i < kBlock; ++i)
        ASSERT_NEAR(ring_out[static_cast<size_t>(i)], osc_out[static_cast<size_t>(i)], 1e-6f) << i;
    // The oscillator must span more than 0.01, so the match is not between two constants.
    EXPECT_GT(*std::max_element(osc_out.begin(), osc_out.end()) - *std::min_element(osc_out.begin(), osc_out.end()),
              0.01f);
}

TEST(RingModEffect, AModeChangeFadesOutOneSubBlockThenInTheNext)
{
    ondrix_test::FlushDenormals flush;
    RingModEffect fx;
    fx.set(Cycler_FX_RingMod::kModulation, kRing);
    fx.run(0.5f);
    EXPECT_EQ(fx.effect.get_current_mode(), Cycler_FX_RingMod::kModeRing);   // the first mode applies at once
    fx.settle();
    fx.set(Cycler_FX_RingMod::kModulation, kOsc);
    // Reads the bank's wave-0 sum after each run, so it holds that sub-block's oscillator.
    const float* osc = fx.effect.get_bank().get_sum(0);

    const std::vector<float> out = fx.run(0.5f);   // still RING, fading out
    EXPECT_EQ(fx.effect.get_current_mode(), Cycler_FX_RingMod::kModeRing);
    for (int i = 0; i < kBlock; ++i)
    {
        // Sample i is scaled by 1 - (i + 1) / kBlock, so the last sample is exactly 0.
        const float fade = 1.0f - static_cast<float>(i + 1) / kBlock;
        ASSERT_EQ(out[static_cast<size_t>(i)], 0.5f * osc[i] * fade) << i;
    }
    EXPECT_EQ(out.back(), 0.0f);

    const std::vector<float> in = fx.run(0.0f);   // OSC, fading in; it ignores the input
    EXPECT_EQ(fx.effect.get_current_mode(), Cycler_FX_RingMod::kModeOsc);
    for (int i = 0; i < kBlock; ++i)
    {
        // Sample i is scaled by (i + 1) / kBlock, so the fade reaches full level on the last
        // sample.
        const float fade = static_cast<float>(i + 1) / kBlock;
        ASSERT_EQ(in[static_cast<size_t>(i)], 0.5f * osc[i] * fade) << i;
    }
    EXPECT_NE(in.back(), 0.0f);
}

TEST(RingModEffect, VaskWithoutACaptureTriggerIsSilent)
{
    RingModEffect fx;
    fx.set(Cycler_FX_RingMod::kModulation, kVask);
    fx.set(Cycler_FX_RingMod::kVask, 1.0f);   // blends find no captured slot
    // The trigger word has value 2 at sample 3.
    const SG_TRIG_BLOCK other = trigger_at(3, 2);   // a trigger, but not bit 0
    for (int block = 0; block < 10; ++block)
    {
        const std::vector<float> out = fx.run(0.5f, &other);
        if (block < 4)
            continue;   // the On fade still lets the input through
        for (float x : out)
            ASSERT_EQ(x, 0.0f) << block;
    }
    // Neither slot filled, so the silence comes from no capture and not from a muted output.
    EXPECT_FALSE(fx.effect.get_recorder().is_slot_valid(0));
    EXPECT_FALSE(fx.effect.get_recorder().is_slot_valid(1));
}

TEST(RingModEffect, ABitZeroTriggerCapturesFromItsSample)
{
    // The same history and capture through a recorder of its own.
    RingModEffect fx;
    fx.set(Cycler_FX_RingMod::kModulation, kVask);
    // The reference sees the same history as fx's own recorder, one sub-block at a time.
    VASK_for_ring reference(kRate);
    for (int block = 0; block < 20; ++block)
    {
        std::vector<float> left = test_signal(kBlock, 0.5f, block * kBlock);
        std::vector<float> right = test_signal(kBlock, 0.25f, block * kBlock);
        reference.write_history(left.data(), right.data(), kBlock);
        const bool capture = block == 19;
        // Only block 19 carries the bit-0 trigger, at sample 37.
        const SG_TRIG_BLOCK trig = capture ? trigger_at(37, 1) : SG_TRIG_BLOCK();
        fx.run(left, right, &trig);
    }
    // The reference is triggered after the loop, at offset 37 and with fx's frequency, to match
    // fx's capture.
    reference.VASK_Trig(fx.effect.get_frequency(), 37, 1.0f);
    const VASK_for_ring& recorder = fx.effect.get_recorder();
    const int slot = recorder.get_active_slot();
    ASSERT_TRUE(recorder.is_slot_valid(slot));
    ASSERT_EQ(recorder.get_length(slot), reference.get_length(slot));
    for (int i = 0; i < recorder.get_length(slot); ++i)
        ASSERT_EQ(recorder.get_slot_sample(slot, 0, i), reference.get_slot_sample(slot, 0, i)) << i;
}

TEST(RingModEffect, NoiseReplacesOrJoinsTheModulatorWithinUnitRange)
{
    ondrix_test::FlushDenormals flush;
    for (float amount : {1.0f, 0.5f})
    {
        RingModEffect fx;
        // FixedNoise gives the constant 0.75 in place of random noise.
        FixedNoise noise(0.75f);
        fx.effect.set_noise_source(&noise);
        fx.set(Cycler_FX_RingMod::kModulation, kRing);
        fx.set(Cycler_FX_RingMod::kNoise, amount);
        fx.settle();
        const std::vector<float> out = fx.run(0.5f);
        for (float x : out)
        {
            if (amount == 1.0f)
                ASSERT_EQ(x, 0.5f * 0.75f);   // the input times pure noise
            else
                ASSERT_TRUE(x >= -0.5f && x <= 0.5f && x > -0.125f - 1e-6f);   // clamp(osc + 0.75) / 2
        }
    }
}

TEST(RingModEffect, VolumeBlockZeroSilencesWithoutRunningTheOscillator)
{
    RingModEffect fx;
    fx.set(Cycler_FX_RingMod::kModulation, kRing);
    fx.set(Cycler_FX_RingMod::kVolume, 0.0f);
    for (int block = 0; block < 5; ++block)
    {
        const std::vector<float> out = fx.run(0.5f);
        // Blocks 0..3 still carry the On fade and are not checked.
        for (size_t i = 0; i < out.size() && block >= 4; ++i)
            ASSERT_EQ(out[i], 0.0f) << i;
    }
    // No wave is selected and player (0, 0) is still at position 0, so the oscillator never ran.
    for (int k = 0; k < RingMod_OscBank::kWaveCount; ++k)
        ASSERT_FALSE(fx.effect.get_bank().is_selected(k));
    EXPECT_EQ(fx.effect.get_bank().get_player(0, 0).get_current_voice().position, 0);
}

TEST(RingModEffect, VolumeScalesTheResultSampleBySample)
{
    ondrix_test::FlushDenormals flush;
    RingModEffect full;
    RingModEffect ramped;
    std::vector<float> volume(kBlock);
    for (int i = 0; i < kBlock; ++i)
        volume[static_cast<size_t>(i)] = static_cast<float>(i) / kBlock;
    for (RingModEffect* fx : {&full, &ramped})
    {
        fx->set(Cycler_FX_RingMod::kModulation, kOsc);
        fx->settle();
    }
    ramped.set_per_sample(Cycler_FX_RingMod::kVolume, volume);
    const std::vector<float> a = full.run(0.0f);
    const std::vector<float> b = ramped.run(0.0f);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(b[i], a[i] * volume[i]) << i;
}

TEST(RingModEffect, DryWetBlockZeroLeavesBuffersAndFadeAlone)
{
    RingModEffect fx;
    fx.set(Cycler_FX_RingMod::kModulation, kRing);
    fx.set(Cycler_FX_RingMod::kDryWet, 0.0f);
    std::vector<float> left = test_signal(kBlock, 0.5f);
    std::vector<float> right = test_signal(kBlock, 0.25f);
    const std::vector<float> in_left = left;
    const std::vector<float> in_right = right;
    fx.run(left, right);
    EXPECT_EQ(left, in_left);
    EXPECT_EQ(right, in_right);
    // -1 means no mode was ever chosen.
    EXPECT_EQ(fx.effect.get_current_mode(), -1);   // nothing ran, not even the mode switch

    // The first processed sub-block then still fades in from 0.005.
    fx.set(Cycler_FX_RingMod::kDryWet, 1.0f);
    fx.set(Cycler_FX_RingMod::kModulation, kOff);
    const std::vector<float> out = fx.run(0.5f);
    // 0.005 is the On fade after one step. It weights the wet sample, 0.5 times the first step of
    // the mode fade-in (1/kBlock), while 0.995 weights the dry 0.5.
    EXPECT_NEAR(out[0], 0.005f * 0.5f / kBlock + 0.995f * 0.5f, 1e-6f);
}
