// The state-variable filter, the Filter effect built on it, and the
// OldFilter, which keeps the parameters but not the sound.
#include "engine/Cycler_FX_Filter.h"
#include "engine/Cycler_FX_OldFilter.h"
#include "engine/FilterInt.h"
#include "engine/support/SlotHarness.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ondrix_test;

namespace
{

// Effect numbers handed to SlotHarness: 1 builds the Filter effect, 9 the OldFilter.
constexpr int kFilter = 1;
constexpr int kOldFilter = 9;

// Sample n is amplitude · sin(2π · hz · n / kRate), starting at phase zero, so s[0] is always 0; a
// tone at kRate / 4 gives 0, a, 0, −a and repeats.
std::vector<float> sine(double hz, int count, float amplitude = 0.1f)
{
    std::vector<float> s(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        s[static_cast<size_t>(n)] = amplitude * static_cast<float>(std::sin(2.0 * kPi * hz * n / kRate));
    return s;
}

// Root mean square of the samples from index from to the end; from must be below s.size(), or the
// divisor is zero.
double rms(const std::vector<float>& s, size_t from)
{
    double sum = 0.0;
    for (size_t n = from; n < s.size(); ++n)
        sum += static_cast<double>(s[n]) * s[n];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

// Kept at namespace scope because block_value stores its address, which must outlive every filter
// call that reads it.
const float kOne = 1.0f;

// Only the address of v goes into the FX_Param, not its value, so v must still be alive when the
// filter reads the parameter.
FX_Param block_value(const float& v)
{
    return {&v, false};
}

// A Filter slot faded fully in, its parameters as given.
class FilterSlot
{
public:
    // After the parameters are set, four blocks of silence are run so the fade-in is over before
    // any measurement and later output shows the filter alone.
    FilterSlot(float cutoff, float type, float left_right = 0.5f, float resonance = 0.0f, float dry_wet = 1.0f)
    {
        harness.set(Cycler_FX_Filter::kCutoff, cutoff);
        harness.set(Cycler_FX_Filter::kResonance, resonance);
        harness.set(Cycler_FX_Filter::kType, type);
        harness.set(Cycler_FX_Filter::kLeftRight, left_right);
        harness.set(Cycler_FX_Filter::kDryWet, dry_wet);
        harness.set(Cycler_FX_Filter::kOn, 1.0f);
        std::vector<float> silence(kBlock * 4);
        run(silence, silence);
    }

    // The signal on both channels, in sub-blocks of 64.
    void run(std::vector<float>& left, std::vector<float>& right)
    {
        // Each kBlock slice is copied out, processed and copied back, so the slot's state carries
        // on from slice to slice. Both vectors must have the same length, a multiple of kBlock, or
        // a slice's end passes the vector's end.
        for (size_t start = 0; start < left.size(); start += kBlock)
        {
            std::vector<float> l(left.begin() + static_cast<long>(start), left.begin() + static_cast<long>(start + kBlock));
            std::vector<float> r(right.begin() + static_cast<long>(start), right.begin() + static_cast<long>(start + kBlock));
            harness.process(l, r);
            std::copy(l.begin(), l.end(), left.begin() + static_cast<long>(start));
            std::copy(r.begin(), r.end(), right.begin() + static_cast<long>(start));
        }
    }

    // Output level over input level of a sine, after the filter has settled.
    double gain(double hz)
    {
        const int count = kBlock * 1400;   // about 2 s
        std::vector<float> left = sine(hz, count);
        std::vector<float> right = left;
        // The input level is taken before run, which overwrites left in place. Only the second
        // half is measured, 700 of the 1400 blocks, so the filter's settling at the start is left
        // out.
        const double in = rms(left, static_cast<size_t>(count / 2));
        run(left, right);
        return rms(left, static_cast<size_t>(count / 2)) / in;
    }

    // Public so a test can change parameters after construction, as the dry/wet freeze test does.
    SlotHarness harness{kFilter};
};

}   // namespace

TEST(FilterInt, CutoffStaysWithin41HzAndAFifthOfTheRate)
{
    struct Case
    {
        float cutoff;
        float rate;
        float effective;
    };
    // 9 Hz is raised to the 41 Hz floor. At a rate of 8000 the ceiling is 8000 / 5 = 1600 Hz,
    // below the asked-for 2900.
    const Case cases[] = {{2900.0f, 44100.0f, 2900.0f}, {9.0f, 44100.0f, 41.0f}, {2900.0f, 8000.0f, 1600.0f}};
    for (const Case& c : cases)
    {
        FilterInt filter;
        // The rate is given to Set before Set_Exact computes the cutoff.
        filter.Set(c.rate);
        filter.Set_Exact(c.cutoff, 0.5f, c.rate);
        EXPECT_EQ(filter.cutoff_effective, c.effective) << c.cutoff << " Hz at " << c.rate;
    }
}

TEST(FilterInt, ResonanceLowersTheDampingTowardsSelfOscillation)
{
    FilterInt filter;
    filter.Set_Exact(1000.0f, 0.95f, 44100.0f);
    // Damping is q = 2 · (1 − resonance^0.25). For 0.95, the fourth root is about 0.98726, so q is
    // about 0.0255.
    EXPECT_NEAR(filter.q, 2.0f * (1.0f - std::pow(0.95f, 0.25f)), 1e-6f);
    EXPECT_NEAR(filter.q, 0.0255f, 1e-4f);
    // The fourth root of 1e-4 is 0.1, so q = 2 · 0.9 = 1.8.
    filter.Set_Exact(1000.0f, 1e-4f, 44100.0f);
    EXPECT_NEAR(filter.q, 1.8f, 1e-6f);
}

TEST(FilterInt, TypeBetweenTwoResponsesMixesThemEqually)
{
    struct Case
    {
        float type;
        float lower;
        float upper;
    };
    // Type 0.25 lies halfway between the responses at 0 and 0.5, and 0.75 halfway between 0.5 and
    // 1.
    for (const Case& c : {Case{0.25f, 0.0f, 0.5f}, Case{0.75f, 0.5f, 1.0f}})
    {
        FilterInt mixed;
        FilterInt lower;
        FilterInt upper;
        // input, a and b start equal and are each filtered in place, so after the loop input holds
        // the mixed-type output.
        std::vector<float> input = sine(700.0, kBlock * 4, 0.5f);
        std::vector<float> a = input;
        std::vector<float> b = input;
        const float cutoff = 1000.0f;
        // All three filters get the same cutoff, the same plain 0.5f argument and the same rate,
        // so only the type differs.
        for (size_t start = 0; start < input.size(); start += kBlock)
        {
            mixed.filter_Cutoff_Res_Type_Dry(input.data() + start, block_value(cutoff), block_value(c.type),
                                             block_value(kOne), 0.5f, 44100.0f, kBlock);
            lower.filter_Cutoff_Res_Type_Dry(a.data() + start, block_value(cutoff), block_value(c.lower),
                                             block_value(kOne), 0.5f, 44100.0f, kBlock);
            upper.filter_Cutoff_Res_Type_Dry(b.data() + start, block_value(cutoff), block_value(c.upper),
                                             block_value(kOne), 0.5f, 44100.0f, kBlock);
        }
        for (size_t n = 0; n < input.size(); ++n)
            ASSERT_NEAR(input[n], 0.5f * a[n] + 0.5f * b[n], 1e-6f) << "type " << c.type << " sample " << n;
    }
}

TEST(FilterInt, DryWetIsALinearMix)
{
    FilterInt half;
    FilterInt full;
    const std::vector<float> input = sine(500.0, kBlock);
    std::vector<float> mixed = input;
    std::vector<float> wet = input;
    const float cutoff = 800.0f;
    const float type = 0.0f;
    const float one_half = 0.5f;
    // A dry/wet of 0.5 must give exactly the midpoint of the untouched input and the fully wet
    // output of an identical filter.
    half.filter_Cutoff_Res_Type_Dry(mixed.data(), block_value(cutoff), block_value(type), block_value(one_half),
                                    0.3f, 44100.0f, kBlock);
    full.filter_Cutoff_Res_Type_Dry(wet.data(), block_value(cutoff), block_value(type), block_value(kOne), 0.3f,
                                    44100.0f, kBlock);
    for (size_t n = 0; n < input.size(); ++n)
        ASSERT_FLOAT_EQ(mixed[n], 0.5f * input[n] + 0.5f * wet[n]);
}

TEST(FilterInt, ANonFiniteInputSilencesTheFilteredPartAndTheFilterCarriesOnAsNew)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        FilterInt hit;
        FilterInt fresh;
        hit.Set_Exact(1200.0f, 0.6f, 44100.0f);
        fresh.Set_Exact(1200.0f, 0.6f, 44100.0f);
        const std::vector<float> input = sine(300.0, 200, 0.5f);
        // A hundred samples build up non-zero lp and bp, so the reset by the bad sample can be
        // seen.
        for (int n = 0; n < 100; ++n)
            hit.process(input[static_cast<size_t>(n)]);
        hit.process(bad);
        EXPECT_EQ(hit.lp, 0.0f);
        EXPECT_EQ(hit.bp, 0.0f);
        // Exact equality with a new filter shows that no state other than lp and bp survives the
        // bad sample.
        for (size_t n = 100; n < input.size(); ++n)
        {
            hit.process(input[n]);
            fresh.process(input[n]);
            ASSERT_EQ(hit.lp, fresh.lp) << "sample " << n;
            ASSERT_EQ(hit.bp, fresh.bp) << "sample " << n;
        }
    }
}

TEST(FilterInt, ABlockStartingFromABrokenStateStartsFromSilence)
{
    FilterInt broken;
    FilterInt fresh;
    // A NaN put straight into the state before a block must not reach the output: the block's
    // result matches that of a new filter bit for bit.
    broken.bp = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> a = sine(300.0, kBlock);
    std::vector<float> b = a;
    const float cutoff = 1500.0f;
    const float type = 0.5f;
    broken.filter_Cutoff_Res_Type_Dry(a.data(), block_value(cutoff), block_value(type), block_value(kOne), 0.2f,
                                      44100.0f, kBlock);
    fresh.filter_Cutoff_Res_Type_Dry(b.data(), block_value(cutoff), block_value(type), block_value(kOne), 0.2f,
                                     44100.0f, kBlock);
    EXPECT_EQ(a, b);
}

TEST(FilterEffect, CutoffOneIsA2900HzLowPassAndCutoffZeroSitsAtThe41HzFloor)
{
    FilterSlot open(1.0f, 0.0f);
    // 2900 / 8 = 362.5 Hz lies well inside the pass band, so the gain is about 1.
    EXPECT_NEAR(open.gain(2900.0 / 8.0), 1.0, 0.05);
    // At its cutoff a state-variable low-pass has gain 1/q; 1/1.8 matches the damping q = 1.8 that
    // the resonance test reaches at resonance 1e-4.
    EXPECT_NEAR(open.gain(2900.0), 1.0 / 1.8, 0.05);
    EXPECT_LT(open.gain(2900.0 * 4.0), 0.15);

    FilterSlot closed(0.0f, 0.0f);
    EXPECT_NEAR(closed.gain(41.0), 1.0 / 1.8, 0.05);
    // 328 Hz is three octaves above the 41 Hz floor.
    EXPECT_LT(closed.gain(41.0 * 8.0), 0.03);
}

TEST(FilterEffect, LeftRightBelowHalfRaisesTheLeftCutoffAndLowersTheRight)
{
    FilterSlot slot(0.5f, 0.0f, 0.25f);
    const int count = kBlock * 200;
    std::vector<float> left = sine(2000.0, count);
    std::vector<float> right = left;
    slot.run(left, right);
    // The left channel, with the raised cutoff, must pass more than three times the level of the
    // right at 2000 Hz.
    EXPECT_GT(rms(left, count / 2), 3.0 * rms(right, count / 2));
}

TEST(FilterEffect, ADryWetOfExactlyZeroFreezesTheEffectFadeIncluded)
{
    FilterSlot slot(0.0f, 0.0f);
    // Dry/wet and on both drop to 0 together.
    slot.harness.set(Cycler_FX_Filter::kDryWet, 0.0f);
    slot.harness.set(Cycler_FX_Filter::kOn, 0.0f);
    std::vector<float> left = sine(3000.0, kBlock * 8, 0.5f);
    std::vector<float> right = left;
    const std::vector<float> input = left;
    slot.run(left, right);
    // The output matches the input bit for bit, so neither the filter nor the fade moved during
    // these blocks.
    EXPECT_EQ(left, input);

    // The fade stayed at full level: the fade-out starts only now, from the
    // fully filtered signal.
    slot.harness.set(Cycler_FX_Filter::kDryWet, 1.0f);
    // left still holds the unchanged input here. The fade-out now starts from full level, so
    // sample 10 of a 3000 Hz tone under the 41 Hz floor comes out far below its input.
    slot.run(left, right);
    EXPECT_LT(std::fabs(left[10]), 0.1f * std::fabs(input[10]));
}

TEST(OldFilterEffect, NeverChangesTheAudioWhateverItsParameters)
{
    SlotHarness harness(kOldFilter);
    const float settings[][6] = {
        {0.8f, 0.4f, 0.0f, 0.5f, 1.0f, 1.0f},
        {0.0f, 1.0f, 1.0f, 0.0f, 0.5f, 1.0f},
        {1.0f, 0.0f, 0.5f, 1.0f, 0.3f, 0.0f},
        {0.2f, 0.9f, 0.7f, 0.2f, 0.0f, 1.0f},
    };
    // The offset grows by kBlock each block, so each block gets a fresh stretch of test_signal.
    int offset = 0;
    for (const auto& values : settings)
    {
        // Each row sets parameters 0 to 5, the dry/wet and on values among them.
        for (int i = 0; i < 6; ++i)
            harness.set(i, values[i]);
        for (int b = 0; b < 5; ++b, offset += kBlock)
        {
            const std::vector<float> input = test_signal(kBlock, 1.0f, offset);
            std::vector<float> left = input;
            std::vector<float> right = input;
            harness.process(left, right);
            // Exact equality: not even rounding may change the audio.
            ASSERT_EQ(left, input);
            ASSERT_EQ(right, input);
        }
    }
}
