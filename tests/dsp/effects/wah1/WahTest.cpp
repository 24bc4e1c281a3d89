// The band-pass wah: peak gain at the defaults, no DC, and a frequency jump
// that glides block by block.
#include "dsp/effects/wah1/Wah.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/Goertzel.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/dsp/iir/Biquad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix_test::wah_test
{
using namespace mfx::pi::wah1;
using mfx::piapi::EventTs;

namespace
{

// Builds a parameter event in natural units through the Wah descriptor's conversions.
constexpr auto nat_event = &nat_event_for<WahDesc>;

struct WahTraits
{
    using Plugin = Wah;
    using Desc = WahDesc;
    static constexpr bool BLOCK_INVARIANT = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_FREQ, 1500), nat_event(Param_Q, 10) };
    }
};

class WahRig
{
public:
    // Two inputs, and by default two outputs. A third destination is used to check what the
    // plug-in writes beyond its channels.
    explicit WahRig(int nbr_dst = 2) : _harness(_plugin, 2, nbr_dst) { _harness.reset(kFs, kBlk); }

    Wah _plugin;
    EffectHarness _harness;
    ondrix_test::FlushDenormals _flush;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Wah, EffectConformance, ::testing::Types<WahTraits>);

TEST(Wah, DefaultsLiftASineAtTheCentreAboutNinePointThreeTimes)
{
    // Following 120 * 32^nrm, as the glide test below does, nrm = 0.5 gives 120 * sqrt(32), about
    // 678.8 Hz.
    const double freq = 120 * std::sqrt(32.0);
    const double g = 1 - 70 / freq;
    // With g = 1 - 70 / 678.8, about 0.897, this is sqrt(56.5) / 0.804, about 9.34.
    const double expected = std::sqrt(0.25 + 2.25 * 25) / (g * g);
    ASSERT_NEAR(expected, 9.3, 0.05);

    WahRig rig;
    const int len = 44100;
    // One second of input at amplitude 0.01, processed in 64-sample blocks.
    const Signal out = rig._harness.process(TestSignal::make_sine(2, len, freq, kFs, 0.01f), kBlk);
    for (const auto& chn : out)
    {
        // Only the second half is measured, so the filter's start-up transient has died out.
        EXPECT_NEAR(Goertzel::measure_amp(chn, len / 2, len, freq, kFs) / 0.01, expected, expected * 0.01);
    }
}

TEST(Wah, DcDecaysToZero)
{
    WahRig rig;
    // A step of 1 held for half a second.
    const Signal out = rig._harness.process(TestSignal::make_const(2, 22050, 1), kBlk);
    for (const auto& chn : out)
    {
        EXPECT_GT(std::fabs(chn[10]), 0.01f) << "the step comes through at first";
        for (int i = 20000; i < 22050; ++i)
        {
            ASSERT_NEAR(chn[size_t(i)], 0, 1e-5) << i;
        }
    }
}

// Each block's coefficients come from the block-end value of a 10 ms linear
// ramp of the normalised frequency: 441 samples, so the 7th block ends it.
TEST(Wah, AJumpFromLowestToHighestGlidesBlockByBlockOverTenMs)
{
    WahRig rig;
    constexpr float q = 4;
    // The first block moves the wah to its lowest frequency with Q 4, so the jump below starts
    // from there.
    rig._harness.process(TestSignal::make_const(2, kBlk, 0), kBlk, { nat_event(Param_FREQ, 120), nat_event(Param_Q, q) });

    const int nbr_blk = 12;
    const Signal in = TestSignal::make_noise(2, nbr_blk * kBlk, 3, 0.5f);
    const Signal out = rig._harness.process(in, kBlk, { EffectHarness::make_param_event(Param_FREQ, 1) });

    // One reference filter runs over all the blocks, and only its coefficients change at each
    // block boundary.
    mfx::dsp::iir::Biquad ref;
    for (int blk = 0; blk < nbr_blk; ++blk)
    {
        // The block ends at 64, 128, and so on up to 448. The ramp is 441 samples, so nrm reaches
        // 1 in the 7th block (blk = 6) and stays there.
        const double nrm = std::min(1.0, (blk + 1) * kBlk / (0.01 * kFs));
        float b[3];
        float a[3];
        Wah::compute_coefs(b, a, float(120 * std::pow(32.0, nrm)), q, float(1 / kFs));
        ref.set_z_eq(b, a);
        for (int i = blk * kBlk; i < (blk + 1) * kBlk; ++i)
        {
            ASSERT_NEAR(out[0][size_t(i)], ref.process_sample(in[0][size_t(i)]), 1e-4) << "block " << blk;
        }
    }
}

TEST(Wah, AThirdDestinationCopiesTheFirst)
{
    WahRig rig(3);
    const Signal out = rig._harness.process(TestSignal::make_noise(2, 256, 5, 0.5f), kBlk);
    // Noise channels differ, so the second output differs from the first, while the third repeats
    // the first.
    EXPECT_EQ(out[2], out[0]);
    EXPECT_NE(out[1], out[0]);
}

} // namespace ondrix_test::wah_test
