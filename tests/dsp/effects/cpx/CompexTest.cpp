// The compressor/expander: gain curve, its limits, timing and descriptor.
#include "dsp/effects/cpx/Compex.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrix_test::compex_test
{
using namespace mfx::pi::cpx;
using mfx::piapi::EventTs;

namespace
{

// Shorthand so that every parameter event in this file is built through nat_event_for with the
// CompexDesc descriptor.
constexpr auto nat_event = &nat_event_for<CompexDesc>;

// Feeds the shared EffectConformance typed suite: the plug-in and descriptor types, a flag for its
// block checks, and a set of non-default settings to run it with.
struct CompexTraits
{
    using Plugin = Compex;
    using Desc = CompexDesc;
    // True here, whereas traits whose values glide across each block set it false; the conformance
    // suite reads this flag.
    static constexpr bool BLOCK_INVARIANT = true;

    // Ratio high 1/8 compresses above threshold -4 and ratio low 2 expands below it, so the
    // conformance runs go through both sides of the curve, with a knee and short timings.
    static std::vector<EventTs> settings()
    {
        return {
            nat_event(Param_RATIO_HI, 1.0 / 8),
            nat_event(Param_RATIO_LO, 2),
            nat_event(Param_THRESH, -4),
            nat_event(Param_KNEE_SHAPE, 1),
            nat_event(Param_ATTACK, 0.002),
            nat_event(Param_RELEASE, 0.05),
            nat_event(Param_GAIN, 1)
        };
    }
};

// A compressor on a stereo DC signal, with the log2 gain at each sample.
class CompexRun
{
public:
    // The harness is reset for blocks of at most 64 samples before any settings exist; the
    // settings are only stored here and go out with the first processed signal.
    explicit CompexRun(const std::vector<EventTs>& settings)
    : _harness(_plugin)
    {
        _harness.reset(kFs, 64);
        _settings = settings;
    }

    // log2(out / in) of channel 0 for every sample of in (non-zero samples).
    std::vector<double> run_gain(const Signal& in)
    {
        const Signal out = _harness.process(in, 64, _settings);
        // Cleared after use so that a second run_gain on the same object carries on from the
        // current state without sending the settings again.
        _settings.clear();
        std::vector<double> gain(in[0].size());
        for (std::size_t i = 0; i < gain.size(); ++i)
        {
            // Gain in log2 units, matching the level units of the tests; a zero input sample would
            // divide by zero, and the DC and step inputs used here have none.
            gain[i] = std::log2(out[0][i] / in[0][i]);
        }
        return gain;
    }

private:
    // Declared before _harness on purpose: members are built in declaration order, and _harness is
    // built from _plugin in the constructor's initializer list.
    Compex _plugin;
    EffectHarness _harness;
    std::vector<EventTs> _settings;
    // Held for the object's whole life, so every run_gain call runs under it.
    const ondrix_test::FlushDenormals _flush;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Compex, EffectConformance, ::testing::Types<CompexTraits>);

// No ratio or make-up events are sent, so the bit-exact equality below rests on the default ratios
// and gain leaving the signal untouched, whatever the threshold, knee and timing.
TEST(Compex, UnitRatiosWithoutMakeupPassTheInputUnchanged)
{
    const ondrix_test::FlushDenormals flush;
    struct Case { double thresh; double knee; double attack; double release; };
    const Case cases[] = {
        { -2, 0, 0.0001, 0.15 },
        { -14, 2, 0.01, 0.001 },
        { 2, 0.5, 0.1, 1 },
    };
    for (const Case& c : cases)
    {
        // The same noise, with seed 41, for each case; the middle quarter is made eight times
        // louder (three log2 units) so the detector sees a jump up and back down.
        Signal in = TestSignal::make_noise(2, 4096, 41, 0.5f);
        for (int i = 1024; i < 2048; ++i)
        {
            in[0][i] *= 8;
            in[1][i] *= 8;
        }
        Compex plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 64);
        const Signal out = harness.process(in, 64, {
            nat_event(Param_THRESH, c.thresh), nat_event(Param_KNEE_SHAPE, c.knee),
            nat_event(Param_ATTACK, c.attack), nat_event(Param_RELEASE, c.release) });
        EXPECT_EQ(out, in) << c.thresh << " " << c.knee;
    }
}

// Levels are log2 of amplitude; the DC amplitudes are powers of 2 so that
// the fast logarithm is exact and only the fast 2^x rounds.
TEST(Compex, SteadyLevelGetsTheGainOfTheCurve)
{
    // Level and gain are log2 units; the first two cases follow gain = (level - thresh) x (ratio -
    // 1), for example (0 + 2) x (1/16 - 1) = -1.875 and (-6 + 4) x (2 - 1) = -2.
    struct Case { const char* what; double rh; double rl; double thresh; double makeup; double level; double gain; };
    const Case cases[] = {
        { "two units above the threshold at 1/16", 1.0 / 16, 1, -2, 0, 0, -2 * (1 - 1.0 / 16) },
        { "expansion two units below the threshold", 1, 2, -4, 0, -6, -2 },
        { "reduction stops at 16 units", 1.0 / 16, 1, -14, -8, 4, -16 + 9.375 - 8 },
        { "boost stops at 8 units", 1, 1.0 / 16, 2, 5.625, -8, 8 },
        { "below level -14 only the make-up acts", 1, 4, -2, -8, -16, -8 + 6 },
    };
    for (const Case& c : cases)
    {
        CompexRun run({
            nat_event(Param_RATIO_HI, c.rh), nat_event(Param_RATIO_LO, c.rl),
            nat_event(Param_THRESH, c.thresh), nat_event(Param_GAIN, c.makeup) });
        // A long constant input lets the detector settle, and only the last sample's gain is
        // checked.
        const std::vector<double> gain = run.run_gain(TestSignal::make_const(2, 22050, float(std::exp2(c.level))));
        EXPECT_NEAR(gain.back(), c.gain, 0.01) << c.what;
    }
}

// Reduction after a step from level -6 to level 0, with ratio 1/16 above
// threshold -2: full reduction is 1.875 units.
TEST(Compex, AttackAndReleaseTimesSetTheSpeedOfTheGain)
{
    struct Case { double attack; double release; bool step_up; double ms; double min_frac; double max_frac; };
    const Case cases[] = {
        { 0.0001, 0.15, true, 2, 0.9, 1.1 },
        { 0.03, 0.15, true, 2, 0, 0.5 },
        { 0.0001, 0.002, false, 20, -0.1, 0.1 },
        { 0.0001, 0.5, false, 20, 0.7, 1.1 },
    };
    const int len = 8192;
    for (const Case& c : cases)
    {
        // The first half is at level -6 (1/64) and the second at level 0 (1.0) when step_up is
        // set, and the other way round otherwise; no threshold event is sent, so the default
        // threshold applies.
        Signal in = TestSignal::make_const(2, 2 * len, c.step_up ? 1.0f / 64 : 1.0f);
        for (int chn = 0; chn < 2; ++chn)
        {
            std::fill(in[chn].begin() + len, in[chn].end(), c.step_up ? 1.0f : 1.0f / 64);
        }
        CompexRun run({
            nat_event(Param_RATIO_HI, 1.0 / 16), nat_event(Param_ATTACK, c.attack),
            nat_event(Param_RELEASE, c.release) });
        const std::vector<double> gain = run.run_gain(in);
        // The gain a given number of milliseconds after the step, as a share of the full
        // reduction: near 1 means fully reduced, and near 0 means released.
        const double frac = gain[len + int(c.ms * kFs / 1000)] / -1.875;
        EXPECT_GE(frac, c.min_frac) << c.attack << " " << c.release;
        EXPECT_LE(frac, c.max_frac) << c.attack << " " << c.release;
    }
}

TEST(Compex, KneeOfZeroActsAsTheNarrowestKnee)
{
    const ondrix_test::FlushDenormals flush;
    // Noise at amplitude 2 reaches above the threshold, so the knee shape has something to act on.
    const Signal in = TestSignal::make_noise(2, 4096, 43, 2);
    Signal out[2];
    const double knee[2] = { 0, 0.01 };
    for (int k = 0; k < 2; ++k)
    {
        Compex plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 64);
        out[k] = harness.process(in, 64, {
            nat_event(Param_RATIO_HI, 1.0 / 16), nat_event(Param_KNEE_SHAPE, knee[k]) });
    }
    // Knee 0 must give output bit-identical to the small knee 0.01.
    EXPECT_EQ(out[0], out[1]);
}

TEST(CompexDesc, TellsIdentityAndShowsValues)
{
    CompexDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "compex");
    EXPECT_EQ(info._name_list, "CompEx");
    EXPECT_EQ(info._tag_list, (std::vector<std::string> { "dyn:compressor", "dyn:gate/expander" }));
    int nbr_i = 0;
    int nbr_o = 0;
    // Starts at -1 so that a count left unset would not match the expected value.
    int nbr_s = -1;
    desc.get_nbr_io(nbr_i, nbr_o, nbr_s);
    // Packs the three counts as decimal digits, so 110 reads as 1 input, 1 output and 0 side
    // chains; this holds only while each count stays below 10.
    EXPECT_EQ(nbr_i * 100 + nbr_o * 10 + nbr_s, 110);
    EXPECT_FALSE(desc.prefer_stereo());
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), Param_NBR_ELT);

    // Threshold -2 log2 units is about -12.04 dB, shown as "-12.0"; attack 0.0001 s is shown in
    // milliseconds as "0.1".
    struct Case { int index; double nat; const char* text; const char* name; };
    const Case cases[] = {
        { Param_RATIO_HI, 1.0 / 16, "16.0:1", "Ratio High" },
        { Param_RATIO_LO, 4, "1:4.0", "Ratio Low" },
        { Param_RATIO_LO, 1, "1:1.0", "Ratio Low" },
        { Param_THRESH, -2, "-12.0", "Threshold" },
        { Param_ATTACK, 0.0001, "  0.1", "Attack" },
        { Param_RELEASE, 0.15, "150.0", "Release" },
        { Param_GAIN, 0, " +0.0", "Gain" },
        { Param_KNEE_SHAPE, 2, "12.0", "Knee S" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(c.nat, 0), c.text) << c.index;
        // Asking for a name no longer than the expected one checks that the right length variant
        // is picked.
        EXPECT_EQ(param.get_name(std::string(c.name).size()), c.name) << c.index;
    }
}

} // namespace ondrix_test::compex_test
