/*
 * Tests the delay line pieces. DelayLine is checked for ring sizing, exact integer delays with
 * both interpolators, fractional Hermite reads across ring wraps, and the Hermite half-sample
 * kernel. DelayLineReader is checked on a ramp input, so its output gives the delay it read at. A
 * change of delay time within the speed range glides, and a larger one crossfades. A change
 * requested during a crossfade waits for its end, and clear and clamp bring a pending change into
 * the line's range. The degenerate cases are no scratch buffer and a zero crossfade.
 * RingBufVectorizer is checked on splitting work at the ring end.
 */
#include "dsp/support/FlushDenormals.h"
#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/dly/DelayLineReader.h"
#include "mfx/dsp/dly/RingBufVectorizer.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"
#include "mfx/dsp/rspl/InterpolatorLerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ondrix_test::delay_line_test
{
using namespace mfx::dsp;

namespace
{

std::vector<float> make_noise(int len, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> v(static_cast<size_t>(len));
    for (float& x : v)
    {
        x = dist(gen);
    }
    return v;
}

// Runs `in` through a line in blocks of `blk`, reading at a fixed delay.
std::vector<float> run_fixed_delay(dly::DelayLine& line, const std::vector<float>& in, double dly, int blk)
{
    std::vector<float> out(in.size());
    for (size_t pos = 0; pos < in.size(); pos += size_t(blk))
    {
        // The last block may be shorter than blk.
        const int len = int(std::min(in.size() - pos, size_t(blk)));
        // Each block is read before it is pushed, so with a delay of d samples out[i] is in[i -
        // d].
        line.read_block(out.data() + pos, len, dly, dly, 0);
        line.push_block(in.data() + pos, len);
    }
    return out;
}

}  // namespace

TEST(DelayLine, RingHoldsTheMaximumDelayPlusTheInterpolatorMargin)
{
    rspl::InterpolatorHermite43 interp;
    dly::DelayLine line;
    line.set_interpolator(interp);
    line.set_sample_freq(44100, 0);
    line.set_max_delay_time(1.0);
    // 1 s at 44100 Hz is 44100 samples, rounded up to the power of two 65536. Four more samples of
    // margin give 65540 and a minimum delay of 4 samples.
    EXPECT_EQ(line.get_ring_len(), 65536);
    EXPECT_EQ(line.get_total_len(), 65540);
    EXPECT_DOUBLE_EQ(line.get_min_delay_time(), 4.0 / 44100);
}

TEST(DelayLine, IntegerDelaysReturnTheInputExactlyWithBothInterpolators)
{
    rspl::InterpolatorHermite43 hermite;
    rspl::InterpolatorLerp lerp;
    for (rspl::InterpolatorInterface* interp : { static_cast<rspl::InterpolatorInterface*>(&hermite),
                                                  static_cast<rspl::InterpolatorInterface*>(&lerp) })
    {
        dly::DelayLine line;
        line.set_sample_freq(44100, 0);
        line.set_max_delay_time(1.0);
        line.set_interpolator(*interp);
        line.clear_buffers();
        const std::vector<float> in = make_noise(100000, 1);
        // 0.5 s at 44100 Hz is exactly 22050 samples, so no interpolation is involved.
        const std::vector<float> out = run_fixed_delay(line, in, 0.5, 512);
        for (size_t i = 0; i < in.size(); ++i)
        {
            // The buffers were cleared, so the first 22050 outputs are zeros.
            const float expected = (i < 22050) ? 0.0f : in[i - 22050];
            ASSERT_EQ(out[i], expected) << i;
        }
    }
}

TEST(DelayLine, FractionalDelayIsHermiteAcrossRingWraps)
{
    const ondrix_test::FlushDenormals flush;
    // A short ring wraps every few blocks; odd block sizes cross its end.
    rspl::InterpolatorHermite43 interp;
    dly::DelayLine line;
    line.set_interpolator(interp);
    line.set_sample_freq(1000, 0);
    // 50 samples of delay at 1000 Hz need a ring of at most 64, so the 1000-sample run wraps many
    // times.
    line.set_max_delay_time(0.05);
    line.clear_buffers();
    const std::vector<float> in = make_noise(1000, 2);
    const double dly_spl = 20.25;
    // The 13-sample blocks do not divide the ring length, so reads start at varying ring
    // positions.
    const std::vector<float> out = run_fixed_delay(line, in, dly_spl / 1000, 13);
    EXPECT_LE(line.get_ring_len(), 64);
    // Starts at 40 so that the interpolator's four points all come from real input, not from the
    // cleared history.
    for (int i = 40; i < 1000; ++i)
    {
        // Position i - 20.25 sits between in[i - 21] and in[i - 20], 0.75 of the way.
        const float expected = rspl::InterpolatorHermite43::interpolate(&in[size_t(i - 22)], 0.75f);
        ASSERT_NEAR(out[size_t(i)], expected, 1e-6f) << i;
    }
}

TEST(DelayLine, HermiteImpulseAtHalfSampleGivesTheCubicKernel)
{
    const float imp[7] = { 0, 0, 0, 1, 0, 0, 0 };
    // At a fraction of 0.5 the four taps weigh -1/16, 9/16, 9/16 and -1/16.
    const float expected[4] = { -0.0625f, 0.5625f, 0.5625f, -0.0625f };
    for (int k = 0; k < 4; ++k)
    {
        // The window starting at imp + k holds the 1 at offset 3 - k, so the result is the weight
        // of tap 3 - k.
        EXPECT_FLOAT_EQ(rspl::InterpolatorHermite43::interpolate(imp + k, 0.5f), expected[3 - k]) << k;
    }
}

namespace
{

class DelayLineReaderTest : public ::testing::Test
{
protected:
    static constexpr double FS = 1000;

    DelayLineReaderTest()
    {
        _line.set_interpolator(_interp);
        _line.set_sample_freq(FS, 0);
        _line.set_max_delay_time(1.0);
        _line.clear_buffers();
        _reader.set_delay_line(_line);
        // A 32-sample scratch buffer, shorter than the 64-sample crossfade, so the crossfade is
        // done in pieces.
        _reader.set_tmp_buf(_tmp.data(), int(_tmp.size()));
        // The start is 0.3 s, 300 samples at FS, reached at once because the transition length is
        // 0.
        _reader.set_delay_time(0.3, 0);
        _reader.clear_buffers();
        // A ramp input, so that any delay reads as "sample index - delay".
        std::vector<float> ramp(2000);
        for (size_t i = 0; i < ramp.size(); ++i)
        {
            ramp[i] = float(i);
        }
        // After 2000 ramp samples the write position is 2000, and a read at d samples of delay
        // returns about index - d.
        _line.push_block(ramp.data(), int(ramp.size()));
    }

    void read(int len)
    {
        std::vector<float> out(static_cast<size_t>(len));
        _reader.read_data(out.data(), len);
    }

    const ondrix_test::FlushDenormals _flush;
    rspl::InterpolatorLerp _interp;
    dly::DelayLine _line;
    dly::DelayLineReader _reader;
    std::vector<float> _tmp = std::vector<float>(32);
};

}  // namespace

TEST_F(DelayLineReaderTest, ChangeWithinTheSpeedRangeGlidesOverItsWholeLength)
{
    // Speed 1 + (0.3 - 0.25) * 1000 / 100 = 1.5.
    _reader.set_delay_time(0.25, 100);
    read(64);
    // After 64 of the 100 transition samples, the delay has moved 64/100 of the 0.05 s change: 0.3
    // - 0.032 = 0.268.
    EXPECT_NEAR(_reader.get_delay_time(), 0.3 - 0.05 * 64 / 100, 1e-9);
    read(36);
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 0.25);
}

TEST_F(DelayLineReaderTest, ChangeBeyondTheSpeedRangeCrossfadesOverTheCrossfadeLength)
{
    // Speed 1 + (0.3 - 0.1) * 1000 / 100 = 3. The 64-sample crossfade
    // runs in pieces of the 32-sample scratch buffer.
    _reader.set_delay_time(0.1, 100);
    std::vector<float> out(64);
    _reader.read_data(out.data(), 64);
    // 64 samples is the whole crossfade, so the new time is fully in place.
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 0.1);
    // Halfway through, old (index - 300) and new (index - 100) mix evenly.
    const float write_pos = 2000;
    EXPECT_NEAR(out[32], (write_pos + 32 - 300) * 0.5f + (write_pos + 32 - 100) * 0.5f, 1e-2f);
}

TEST_F(DelayLineReaderTest, ChangeRequestedDuringACrossfadeWaitsForItsEnd)
{
    _reader.set_delay_time(0.1, 100);
    read(10);
    // Requested 10 samples into the 64-sample crossfade toward 0.1, so this change is queued.
    _reader.set_delay_time(0.2, 40);
    read(54);
    // The crossfade to 0.1 has just ended; the waiting change starts now
    // with 40 - 54 -> 0 samples left, so it crossfades too.
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 0.1);
    read(64);
    // The queued change has crossfaded in over the following 64 samples.
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 0.2);
}

TEST_F(DelayLineReaderTest, ClearSettlesAPendingChangeWithinTheLineRange)
{
    _reader.set_delay_time(0.1, 100);
    read(10);
    // 5 s is beyond the line's 1 s maximum.
    _reader.set_delay_time(5.0, 40);
    _reader.clear_buffers();
    // Clearing applies the pending change at once, clamped to the line's maximum of 1.0 s.
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 1.0);
}

TEST_F(DelayLineReaderTest, ClampingKeepsTheCrossfadeRunningAndBringsThePendingChangeIntoRange)
{
    _reader.set_delay_time(0.1, 100);
    read(10);
    _reader.set_delay_time(5.0, 40);
    // The crossfade toward 0.1 goes on, and the pending 5 s is clamped to 1 s.
    _reader.clamp_delay_times();
    std::vector<float> out(54);
    _reader.read_data(out.data(), 54);
    // Halfway through the crossfade (10 + 22 of 64 samples) the old head
    // (index - 300) and the new (index - 100) still mix evenly; nothing was
    // pushed, so this read starts at the write position again.
    const float index = 2000 + 22;
    EXPECT_NEAR(out[22], (index - 300) * 0.5f + (index - 100) * 0.5f, 1e-2f);
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 0.1);
    read(64);
    // After the crossfade, the clamped pending time of 1.0 s has taken over.
    EXPECT_DOUBLE_EQ(_reader.get_delay_time(), 1.0);
}

// Both readers must finish read_data and end at the requested delay: one has no scratch buffer,
// the other a crossfade length of 0.
TEST(DelayLineReader, ZeroCrossfadeLengthAndMissingScratchBufferDoNotHang)
{
    rspl::InterpolatorLerp interp;
    dly::DelayLine line;
    line.set_interpolator(interp);
    line.set_sample_freq(1000, 0);
    line.set_max_delay_time(1.0);
    line.clear_buffers();

    dly::DelayLineReader no_buf;
    no_buf.set_delay_line(line);
    no_buf.set_delay_time(0.5, 0);
    std::vector<float> out(50);
    no_buf.read_data(out.data(), 50);
    EXPECT_DOUBLE_EQ(no_buf.get_delay_time(), 0.5);

    std::vector<float> tmp(16);
    dly::DelayLineReader zero_xfade;
    zero_xfade.set_delay_line(line);
    zero_xfade.set_tmp_buf(tmp.data(), 16);
    zero_xfade.set_crossfade(0, nullptr);
    zero_xfade.set_delay_time(0.5, 0);
    zero_xfade.read_data(out.data(), 50);
    EXPECT_DOUBLE_EQ(zero_xfade.get_delay_time(), 0.5);
}

TEST(RingBufVectorizer, CutsWorkAtTheRingEnd)
{
    dly::RingBufVectorizer vect(8);
    std::vector<int> lens;
    std::vector<int> pos;
    // 5 elements from position 6 in a ring of 8: 2 fit before the end (6, 7) and the remaining 3
    // start at 0. The second position, 1, never reaches the end within 5 elements, so it does not
    // cause a cut.
    for (vect.start(5, { 6, 1 }); vect.is_rem_elt(); vect.next())
    {
        lens.push_back(vect.get_curr_len());
        pos.push_back(vect.get_curr_pos(0));
    }
    EXPECT_EQ(lens, (std::vector<int>{ 2, 3 }));
    EXPECT_EQ(pos, (std::vector<int>{ 6, 0 }));
}

} // namespace ondrix_test::delay_line_test
