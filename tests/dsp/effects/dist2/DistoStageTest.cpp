// One stage of the double distortion: latency, gain staging, unknown types,
// the first block after a clear.
#include "dsp/effects/dist2/DistoStage.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include "fstb/AllocAlign.h"

#include <cmath>
#include <vector>

using mfx::pi::dist2::DistoStage;
using ondrix_test::TestSignal;
using ondrix_test::kBlk;
using ondrix_test::kFs;

namespace
{

constexpr int kTypeHardclip = 6;

using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

// A stage with open filters, fed one channel in blocks
class StageRig
{
public:
    StageRig(float gain, int type)
    {
        double latency = 0;
        _stage.reset(kFs, kBlk, latency);
        _stage.set_hpf_freq(3);
        _stage.set_lpf_freq(20480);
        _stage.set_gain(gain);
        _stage.set_type(type);
    }

    std::vector<float> process(const std::vector<float>& in)
    {
        std::vector<float> out;
        Buffer src(kBlk);
        Buffer dst(kBlk);
        for (size_t pos = 0; pos < in.size(); pos += kBlk)
        {
            std::copy_n(in.begin() + long(pos), kBlk, src.begin());
            const float* src_arr[1] = { src.data() };
            float* dst_arr[1] = { dst.data() };
            _stage.process_block(dst_arr, src_arr, kBlk, 1);
            out.insert(out.end(), dst.begin(), dst.end());
        }
        return out;
    }

    DistoStage _stage;
};

double gain_of(float gain, int type, float amp)
{
    StageRig rig(gain, type);
    const std::vector<float> in = TestSignal::make_sine(1, 8192, 1000, kFs, amp)[0];
    return TestSignal::compute_rms(rig.process(in), 4096) / TestSignal::compute_rms(in, 4096);
}

} // namespace

TEST(DistoStage, LatencyIsTheOversamplersGroupDelayAtOneKilohertz)
{
    struct Case { double fs; double latency; };
    for (const Case& c : { Case { 44100, 3.9999991 }, Case { 48000, 3.998771 } })
    {
        DistoStage stage;
        double latency = 0;
        stage.reset(c.fs, kBlk, latency);
        EXPECT_NEAR(latency, c.latency, 2e-6) << c.fs;
    }
}

// The shaper sees 8 g; the output takes 8 back, and below unity gain the
// gain too: small signals keep their level below g = 1 and gain g above.
TEST(DistoStage, SmallSignalsKeepTheirLevelBelowUnityGainAndGainAbove)
{
    const ondrix_test::FlushDenormals flush;
    EXPECT_NEAR(gain_of(0.5f, kTypeHardclip, 0.01f), 1.0, 0.01);
    EXPECT_NEAR(gain_of(0.1f, kTypeHardclip, 0.01f), 1.0, 0.01);
    EXPECT_NEAR(gain_of(2, kTypeHardclip, 0.01f), 2.0, 0.02);
}

TEST(DistoStage, UnknownTypesLeaveTheSignalUnshaped)
{
    const ondrix_test::FlushDenormals flush;
    // At 0.5 x 8 the hard clipper flattens the sine; unknown types do not.
    EXPECT_LT(gain_of(1, kTypeHardclip, 0.5f), 0.4);
    for (int type : { -1, DistoStage::NBR_TYPES })
    {
        EXPECT_NEAR(gain_of(1, type, 0.5f), 1.0, 0.01) << type;
    }
}

// After a clear the first block takes the gain at once, as if it had
// always been set; a later change ramps across the next block.
TEST(DistoStage, FirstBlockTakesTheGainAtOnceLaterChangesRamp)
{
    const ondrix_test::FlushDenormals flush;
    const std::vector<float> in(kBlk, 0.001f);
    StageRig fresh(0.1f, kTypeHardclip);
    const std::vector<float> out_fresh = fresh.process(in);

    StageRig jumped(1, kTypeHardclip);
    jumped._stage.set_gain(0.1f);
    EXPECT_EQ(jumped.process(in), out_fresh);

    StageRig ramped(1, kTypeHardclip);
    ramped.process(std::vector<float>(kBlk, 0.0f));
    ramped._stage.set_gain(0.1f);
    const std::vector<float> out_ramped = ramped.process(in);
    // Pre-gain from 8 down to 0.8 and post-gain from 0.125 up to 1.25: their
    // product rises to about 3 halfway.
    EXPECT_GT(out_ramped[kBlk / 2 + 8], 2 * out_fresh[kBlk / 2 + 8]);
}
