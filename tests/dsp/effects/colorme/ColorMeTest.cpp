// The vowel filter: the pipelined stage bank against a plain cascade, the
// whole effect against a scalar model of its formulas, transparency,
// transposition, morph ends and the descriptor.
#include "dsp/effects/colorme/ColorMe.h"
#include "dsp/effects/colorme/FormantBank.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace ondrix_test::color_me_test
{
using namespace mfx::pi::colorme;
using mfx::piapi::EventTs;

namespace
{

// Shorthand for building a ColorMe parameter event from a parameter index and a natural value;
// every setting below uses it.
constexpr auto nat_event = &nat_event_for<ColorMeDesc>;

// Global index of the type parameter of a vowel, as the descriptor numbers the per-vowel
// parameters.
int type_param(int vowel)
{
    return ColorMeDesc::get_vowel_param(vowel, VowelParam_TYPE);
}

int set_param(int vowel)
{
    return ColorMeDesc::get_vowel_param(vowel, VowelParam_SET);
}

// Plugs ColorMe into the shared EffectConformance typed suite that is instantiated below.
struct ColorMeTraits
{
    using Plugin = ColorMe;
    using Desc = ColorMeDesc;
    // The stages are retuned once per block from the gliding parameters.
    static constexpr bool BLOCK_INVARIANT = false;

    // Non-default values for the global parameters, plus one vowel type and one vowel set, so the
    // per-vowel parameters are exercised as well.
    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_MORPH, 0.6), nat_event(Param_RESO, 30), nat_event(Param_Q, 4),
                 nat_event(Param_TRANSP, 5), nat_event(Param_NBR_VOWELS, 3),
                 nat_event(type_param(1), 7), nat_event(set_param(2), 2) };
    }
};

// One peaking stage of the cascade, written out plainly
class ScalarStage
{
public:
    // Updates two states trapezoidally, so each state moves by twice its increment. The band value
    // is the first state plus one increment, and it is added to the input scaled by _b. With _b at
    // 0 the stage returns x unchanged.
    float process(float x)
    {
        const float t0 = x - _ic2;
        const float t1 = _g0 * t0 + _g1 * _ic1;
        const float t2 = _g2 * t0 + _g0 * _ic1;
        const float band = _ic1 + t1;
        _ic1 = _ic1 + 2 * t1;
        _ic2 = _ic2 + 2 * t2;
        return x + _b * band;
    }

    // _g0 to _g2 come from make_stage or from the test, _b is the gain of the added band, and _ic1
    // and _ic2 are the state, starting at zero.
    float _g0 = 0;
    float _g1 = 0;
    float _g2 = 0;
    float _b = 0;
    float _ic1 = 0;
    float _ic2 = 0;
};

// The stage tuned to freq as the effect's formulas say, in double
// precision where they allow it.
ScalarStage make_stage(double freq, double reso, double q, double fs)
{
    // w is pi times freq / fs. s2 = sin 2w and the divisor d normalize all three gains.
    const double w = freq / fs * 3.14159265358979;
    const double s1 = std::sin(w);
    const double s2 = std::sin(2 * w);
    const double k = 1 / q;
    const double d = 2 + k * s2;
    ScalarStage stage;
    stage._g0 = float(s2 / d);
    stage._g1 = float((-2 * s1 * s1 - k * s2) / d);
    stage._g2 = float(2 * s1 * s1 / d);
    // The band gain is (reso - 1) / q. Resonance 1 therefore gives 0 and a transparent stage, and
    // reso 10 with q 10 gives 0.9.
    stage._b = float((reso - 1) * k);
    return stage;
}

Signal run(const std::vector<EventTs>& settings, const Signal& in, double fs = kFs)
{
    // Each call builds a fresh plugin, so no filter state carries from one run to the next.
    ColorMe plugin;
    EffectHarness harness(plugin);
    harness.reset(fs, kBlk);
    return harness.process(in, kBlk, settings);
}

// Returns the largest sample difference. b must hold at least as many samples as a.
double max_abs_diff(const std::vector<float>& a, const std::vector<float>& b)
{
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        d = std::max(d, double(std::fabs(a[i] - b[i])));
    }
    return d;
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(ColorMe, EffectConformance, ::testing::Types<ColorMeTraits>);

// The pipeline fills and drains within each block, so any block length
// gives the series cascade exactly, and blocks chain seamlessly.
TEST(FormantBank, PipelineEqualsTheSeriesCascadeForAnyBlockLength)
{
    const ondrix_test::FlushDenormals flush;
    std::mt19937 rnd(41);
    std::uniform_real_distribution<float> coef(-0.4f, 0.4f);
    // Lengths just below, at and above 4, plus one long block. out holds 64 samples, so no length
    // may exceed that.
    for (int len : { 1, 3, 4, 5, 64 })
    {
        FormantBank bank;
        ScalarStage ref[FormantBank::NBR_STAGES];
        for (int s = 0; s < FormantBank::NBR_STAGES; ++s)
        {
            ref[s] = make_stage(300.0 + 900 * s, 8, 5, kFs);
            // A random band gain between 0.6 and 1.4 per stage makes the stages differ beyond
            // their tuning. The bank receives exactly the same floats as the reference.
            ref[s]._b = coef(rnd) + 1;
            bank.set_stage(s, ref[s]._g0, ref[s]._g1, ref[s]._g2, ref[s]._b);
        }
        // Seven consecutive blocks are cut from one noise stream, so the state must carry across
        // every block boundary.
        const Signal in = TestSignal::make_noise(1, len * 7, 43, 0.5f);
        alignas(16) float out[64];
        for (int blk = 0; blk < 7; ++blk)
        {
            const float* src = in[0].data() + blk * len;
            bank.process_block(out, src, len);
            for (int i = 0; i < len; ++i)
            {
                float x = src[i];
                for (ScalarStage& stage : ref)
                {
                    x = stage.process(x);
                }
                // ASSERT_EQ demands bit-identical floats, not merely close ones.
                ASSERT_EQ(out[i], x) << "length " << len << ", block " << blk << ", sample " << i;
            }
        }
    }
}

TEST(FormantBank, InPlaceProcessingGivesTheSameResult)
{
    FormantBank a;
    FormantBank b;
    a.set_stage(0, 0.1f, -0.2f, 0.05f, 3);
    b.set_stage(0, 0.1f, -0.2f, 0.05f, 3);
    Signal in = TestSignal::make_noise(1, 64, 47, 0.5f);
    alignas(16) float out[64];
    a.process_block(out, in[0].data(), 64);
    // The output pointer equals the input pointer, and the result must match the run with separate
    // buffers sample for sample.
    b.process_block(in[0].data(), in[0].data(), 64);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ(in[0][i], out[i]) << i;
    }
}

TEST(ColorMe, ResonanceOneIsTransparent)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 1024, 53, 0.5f);
    // With resonance 1 the output equals the input exactly, whatever Q and morph are set to.
    const Signal out = run({ nat_event(Param_RESO, 1), nat_event(Param_Q, 37), nat_event(Param_MORPH, 0.3) }, in);
    EXPECT_EQ(out, in);
}

TEST(ColorMe, OutputGainMakesUpForTheResonance)
{
    // compute_gain(10, 10) must be 910/2881, the factor the next test applies by hand. Resonance 1
    // needs no make-up gain.
    EXPECT_FLOAT_EQ(ColorMe::compute_gain(10, 10), 910.0f / 2881);
    EXPECT_FLOAT_EQ(ColorMe::compute_gain(1, 50), 1.0f);
}

// The first vowel ("i" of "Call") at resonance 10 and selectivity 10:
// its first two or three formants in series, then the output gain.
TEST(ColorMe, FollowsTheFormantsOfTheFirstVowelAtMorphZero)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 2048, 59, 0.5f);
    for (int nbr_formants : { 2, 3 })
    {
        // Only the number of formants is set, so the other parameters stay at their defaults,
        // which the reference takes as resonance 10 and selectivity 10.
        const Signal out = run({ nat_event(Param_NBR_FORMANTS, nbr_formants) }, in);
        std::vector<ScalarStage> stages;
        for (int f = 0; f < nbr_formants; ++f)
        {
            stages.push_back(make_stage(ColorMe::_voice_tone_arr[0][0][f], 10, 10, kFs));
        }
        std::vector<float> expected;
        for (float x : in[0])
        {
            for (ScalarStage& stage : stages)
            {
                x = stage.process(x);
            }
            expected.push_back(x * 910.0f / 2881);
        }
        const double peak = *std::max_element(expected.begin(), expected.end());
        // The reference filters in float but derives its gains in double. Equality is therefore
        // not expected, and the bound is 1e-3 of the reference peak.
        EXPECT_LT(max_abs_diff(out[0], expected), peak * 1e-3) << nbr_formants;
    }
}

// Transposing by an octave moves every formant exactly as halving or
// doubling the sample rate does.
TEST(ColorMe, TransposeByAnOctaveDoublesOrHalvesEveryFormant)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 1024, 61, 0.5f);
    // Exact equality: shifting every formant up 12 semitones at kFs must reproduce the
    // untransposed effect run at half the rate, and -12 must reproduce it at twice the rate.
    EXPECT_EQ(run({ nat_event(Param_TRANSP, 12) }, in, kFs), run({}, in, kFs / 2));
    EXPECT_EQ(run({ nat_event(Param_TRANSP, -12) }, in, kFs), run({}, in, kFs * 2));
    // Rules out a transpose that has no effect at the original rate.
    EXPECT_NE(run({ nat_event(Param_TRANSP, 12) }, in, kFs), run({}, in, kFs));
}

TEST(ColorMe, MorphEndsSoundTheFirstAndTheLastActiveVowel)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 1024, 67, 0.5f);
    for (int nbr_vowels : { 2, 3, 4 })
    {
        const int last = nbr_vowels - 1;
        // Morph 1 with the last active vowel set to type 9, set 1 must equal the default morph
        // with the first vowel set the same way. This holds for 2, 3 and 4 vowels.
        const Signal at_end = run({ nat_event(Param_NBR_VOWELS, nbr_vowels), nat_event(Param_MORPH, 1),
                                    nat_event(type_param(last), 9), nat_event(set_param(last), 1) }, in);
        const Signal first_alone = run({ nat_event(type_param(0), 9), nat_event(set_param(0), 1) }, in);
        EXPECT_EQ(at_end, first_alone) << nbr_vowels;
    }
    // Two equal vowels: morphing changes nothing.
    const std::vector<EventTs> same = { nat_event(type_param(1), 0) };
    std::vector<EventTs> half = same;
    half.push_back(nat_event(Param_MORPH, 0.5));
    // Interpolating halfway between two equal vowels may still round differently, so a 1e-6 bound
    // replaces equality.
    EXPECT_LT(max_abs_diff(run(half, in)[0], run(same, in)[0]), 1e-6);
}

TEST(ColorMeDesc, TellsIdentityAndShowsValues)
{
    ColorMeDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "colorme");
    EXPECT_EQ(info._name_list, "Color Me\nColorMe\nColMe");
    EXPECT_EQ(info._tag_list, (std::vector<std::string> { "eq:filter", "vocal" }));
    // Fourteen global parameters. ASSERT stops the test before the index lookups below could run
    // past the list.
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 14);

    struct Case { int index; double nrm; const char* name; const char* text; };
    // Each case goes from normalized to natural to text. For example, vowel 3 type at 2/9 lands on
    // the third of ten items and shows as "è".
    const Case cases[] = {
        { Param_MORPH, 0.5, "Vowel morphing", " 50.0" },
        { Param_RESO, 0.5, "Formant resonance", "+20.0" },
        { Param_Q, 1, "Formant selectivity", "100.0" },
        { Param_TRANSP, 0.5, "Formant transpose", " +0.0" },
        { Param_NBR_FORMANTS, 0, "Number of formants", "2" },
        { Param_NBR_VOWELS, 1, "Number of vowels", "4" },
        { type_param(2), 2.0 / 9, "Vowel 3 type", "è" },
        { set_param(3), 1, "Vowel 4 set", "G&A" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.get_name(100), c.name) << c.index;
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
}

} // namespace ondrix_test::color_me_test
