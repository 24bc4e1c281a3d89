// The MegaVerb: all-pass lengths from Size and the spreads, the tap delays
// and when they move, the colour filter's bypass, Send, clearing at the end
// of a fade-out and by Clear_Buffers, and recovery from a bad sample.
#include "engine/Cycler_FX_Reverb.h"
#include "engine/support/KindRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace ondrix_test;
using M = Cycler_FX_Reverb;

namespace
{

// KindRunner is built with this count; the rig sets all nine parameters: Size, Send, Color, the
// four spreads, DryWet and On.
constexpr int kReverbParams = 9;

// A MegaVerb at its catalogue defaults, past its fade-in.
struct MegaRig
{
    explicit MegaRig(double rate = 44100.0) : mega(rate), run(mega, kReverbParams, M::kOn)
    {
        run.set(M::kSize, 0.5f);
        run.set(M::kSend, 1.0f);
        run.set(M::kColor, 0.5f);
        for (int p : { M::kLRnd1, M::kLRnd2, M::kRRnd1, M::kRRnd2 })
            run.set(p, 0.5f);
        run.set(M::kDryWet, 1.0f);
        run.set(M::kOn, 1.0f);
        run.run_silence(256);
    }

    std::vector<float> play(std::vector<float> signal)
    {
        std::vector<float> right = signal;
        run.run(signal, right);
        return signal;
    }

    // channel 0 is left and 1 is right; k runs over the four all-pass stages.
    std::array<int, 4> lengths(int channel) const
    {
        std::array<int, 4> l{};
        for (int k = 0; k < 4; ++k)
            l[size_t(k)] = mega.get_stage_length(channel, k);
        return l;
    }

    // k runs over the eight tap delays of the given channel.
    std::array<int64_t, 8> taps(int channel) const
    {
        std::array<int64_t, 8> t{};
        for (int k = 0; k < 8; ++k)
            t[size_t(k)] = mega.get_tap_delay(channel, k);
        return t;
    }

    Cycler_FX_Reverb mega;
    KindRunner run;
};

// A linear congruential generator with a fixed seed, so every call gives the same sequence.
// Reading x as signed and dividing by 2^31 gives -1..1, which is then halved.
std::vector<float> noise(int count)
{
    std::vector<float> s(static_cast<size_t>(count));
    uint32_t x = 12345;
    for (float& v : s)
    {
        x = x * 1664525u + 1013904223u;
        v = float(int32_t(x)) / 2147483648.0f * 0.5f;
    }
    return s;
}

}   // namespace

TEST(MegaVerb, SizeSetsTheAllPassLengths)
{
    struct Case
    {
        float size;
        std::array<int, 4> left, right;
    };
    // At Size 0.5 and 1 the right channel differs from the left only in its last stage, which is
    // one sample longer.
    for (const Case& c : { Case{ 0.0f, { 3, 5, 7, 11 }, { 3, 6, 8, 13 } },
                           Case{ 0.5f, { 2592, 4824, 6654, 10130 }, { 2592, 4824, 6654, 10131 } },
                           Case{ 1.0f, { 5181, 9643, 13300, 20248 }, { 5181, 9643, 13300, 20249 } } })
    {
        MegaRig rig;
        rig.run.set(M::kSize, c.size);
        // The new Size reaches the stage lengths only after processing runs, hence the 64 silent
        // samples.
        rig.run.run_silence(64);
        EXPECT_EQ(rig.lengths(0), c.left) << c.size;
        EXPECT_EQ(rig.lengths(1), c.right) << c.size;
    }
}

TEST(MegaVerb, TapsSitHalfASecondBackAndMoveOnlyAtARateChange)
{
    const std::array<int64_t, 8> at_44k = { 22067, 22069, 22070, 22073, 22075, 22078, 22079, 22087 };
    MegaRig rig;
    EXPECT_EQ(rig.taps(0), at_44k);
    EXPECT_EQ(rig.taps(1), at_44k);

    const std::array<int, 4> before = rig.lengths(0);
    // Moving a spread changes the all-pass lengths at once but leaves the taps where they were.
    rig.run.set(M::kLRnd2, 0.3f);
    rig.run.run_silence(64);
    EXPECT_NE(rig.lengths(0), before);
    EXPECT_EQ(rig.taps(0), at_44k);

    // Setting the same rate again recomputes the left taps with the new spread, giving about
    // 30.0375 * 441, near 13246.5. The right spreads did not change, so its taps stay the same.
    rig.mega.set_Samplerate(44100.0);
    EXPECT_NEAR(double(rig.taps(0)[0]), (30.0122 + 0.0253) * 441.0, 1.0);
    EXPECT_EQ(rig.taps(1), at_44k);
}

TEST(MegaVerb, AnImpulseAnswersThroughTheWrappedTaps)
{
    // At Size 0 the all-passes are a few samples long: the answer comes
    // from the taps, 5683 samples back within the 8192-sample line.
    MegaRig rig;
    rig.run.set(M::kSize, 0.0f);
    rig.run.run_silence(64);
    std::vector<float> in(8192, 0.0f);
    in[0] = 1.0f;
    const std::vector<float> out = rig.play(in);
    // The first 5683 samples stay below 1e-6.
    EXPECT_LT(peak(std::vector<float>(out.begin(), out.begin() + 5683)), 1e-6f);
    EXPECT_GT(peak(out, 5683), 0.01f);
}

TEST(MegaVerb, ColourExactlyHalfFreezesTheFilterState)
{
    MegaRig rig;
    // A colour other than 0.5 makes the filter build up state first.
    rig.run.set(M::kColor, 0.2f);
    rig.play(noise(1024));
    const FX_ColourFilter::Channel held = rig.mega.get_colour_state(0);
    // The band value must be non-zero, so the equalities below show that it was held, not merely
    // left at zero.
    ASSERT_NE(held.band, 0.0f);
    rig.run.set(M::kColor, 0.5f);
    rig.play(noise(1024));
    EXPECT_EQ(rig.mega.get_colour_state(0).low, held.low);
    EXPECT_EQ(rig.mega.get_colour_state(0).band, held.band);
}

TEST(MegaVerb, SendZeroDecaysToSilence)
{
    MegaRig rig;
    // At Size 0 the all-passes are short, so the tail dies out within the run.
    rig.run.set(M::kSize, 0.0f);
    rig.play(noise(4096));
    rig.run.set(M::kSend, 0.0f);
    const std::vector<float> out = rig.play(noise(16384));
    EXPECT_GT(peak(out), 0.01f);
    // The output may ring for a while, but its last 4096 samples must be exactly zero.
    EXPECT_EQ(peak(out, 16384 - 4096), 0.0f);
}

TEST(MegaVerb, SwitchedOffToTheFadesEndAndOnAgainNothingOldReturns)
{
    MegaRig rig;
    rig.play(noise(8192));
    rig.run.set(M::kOn, 0.0f);
    // 256 samples switched off are taken to reach the end of the fade-out, which clears the lines.
    rig.run.run_silence(256);
    rig.run.set(M::kOn, 1.0f);
    // Even 32768 samples cannot bring anything back, because the lines were emptied.
    EXPECT_EQ(peak(rig.run.run_silence(32768)), 0.0f);
}

TEST(MegaVerb, ClearBuffersEmptiesEveryLine)
{
    MegaRig rig;
    rig.play(noise(8192));
    rig.mega.Clear_Buffers();
    EXPECT_EQ(peak(rig.run.run_silence(32768)), 0.0f);
}

TEST(MegaVerb, ANonFiniteSampleLeavesNoTrace)
{
    // Colour 0.5 bypasses the filter and 0.3 runs it, so both paths meet the bad sample.
    for (float color : { 0.5f, 0.3f })
    {
        for (float bad : { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity() })
        {
            MegaRig rig;
            rig.run.set(M::kColor, color);
            std::vector<float> in = noise(16384);
            in[100] = bad;
            const std::vector<float> out = rig.play(in);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_TRUE(std::isfinite(out[i])) << color << " " << bad << " " << i;
            // The second half must still be audible, so the bad sample did not leave the reverb
            // silent.
            EXPECT_GT(peak(out, 8192), 0.01f);
        }
    }
}
