/*
 * Checks the Freeverb building blocks: how DelayComb and DelayAllPassSimd size their buffers,
 * their impulse responses, and that cutting a signal into random block lengths gives the same
 * samples as one-sample processing. It also checks that FreeverbCore::clear_buffers empties the
 * delays it owns. Each filter is configured with set_delay and its gains before process_block
 * runs, either in place or with separate input and output buffers.
 */
#include "dsp/support/FlushDenormals.h"
#include "mfx/pi/cdsp/fv/DelayAllPassSimd.h"
#include "mfx/pi/cdsp/fv/DelayComb.h"
#include "mfx/pi/cdsp/fv/FreeverbCore.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ondrix_test::freeverb_core_test
{
using namespace mfx::pi::cdsp::fv;

namespace
{

// Returns len samples of silence with a unit first sample; len must be at least 1 because v[0] is
// written unconditionally.
std::vector<float> impulse(int len)
{
    std::vector<float> v(size_t(len), 0.0f);
    v[0] = 1;
    return v;
}

// Feeds `in` through `proc` in blocks of random lengths from 1 to 300.
template <typename T>
std::vector<float> run_random_blocks(T& proc, const std::vector<float>& in, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(1, 300);
    std::vector<float> out(in.size());
    size_t pos = 0;
    while (pos < in.size())
    {
        // Clamps the last block to what remains, so the blocks cover the input exactly once even
        // when the drawn length is larger.
        const int len = int(std::min<size_t>(size_t(dist(gen)), in.size() - pos));
        proc.process_block(out.data() + pos, in.data() + pos, len);
        pos += size_t(len);
    }
    return out;
}

}  // namespace

TEST(FreeverbCore, BufferIsTheSmallestPowerOfTwoHoldingTwiceTheDelay)
{
    // Each pair is {delay, expected buffer length}. A delay of 1116 needs 2232 slots, so 4096;
    // 2048 needs exactly 4096; delays of 0 and 1 still get 2.
    const int cases[][2] = { { 1116, 4096 }, { 225, 512 }, { 2048, 4096 }, { 1, 2 }, { 0, 2 } };
    for (const auto& c : cases)
    {
        DelayComb comb;
        DelayAllPassSimd ap;
        comb.set_delay(c[0]);
        ap.set_delay(c[0]);
        EXPECT_EQ(comb.get_buf_len(), c[1]) << c[0];
        EXPECT_EQ(ap.get_buf_len(), c[1]) << c[0];
    }
}

TEST(FreeverbCore, CombEchoesEveryDelayDecayingByTheFeedback)
{
    DelayComb comb;
    comb.set_delay(10);
    comb.set_feedback(0.5f);
    comb.set_damp(0);
    std::vector<float> buf = impulse(45);
    comb.process_block(buf.data(), buf.data(), 45);
    for (int i = 0; i < 45; ++i)
    {
        // With damping 0 the comb echoes the impulse once every 10 samples, each echo scaled by
        // feedback 0.5: 1, 0.5, 0.25, 0.125. The dry input does not appear at sample 0.
        const float expected = (i == 10) ? 1.0f : (i == 20) ? 0.5f : (i == 30) ? 0.25f : (i == 40) ? 0.125f : 0.0f;
        EXPECT_EQ(buf[i], expected) << i;
    }

    // Full damping blocks the feedback: one echo only.
    comb.set_damp(1);
    // Clearing the delay line first keeps the earlier impulse's tail out of this run.
    comb.clear_buffers();
    buf = impulse(45);
    comb.process_block(buf.data(), buf.data(), 45);
    EXPECT_EQ(buf[10], 1.0f);
    EXPECT_EQ(buf[20], 0.0f);
    EXPECT_EQ(buf[30], 0.0f);
}

TEST(FreeverbCore, AllPassImpulseResponseIsMinusOneThenDecayingEchoes)
{
    DelayAllPassSimd ap;
    ap.set_delay(7);
    ap.set_coef(0.5f);
    std::vector<float> buf = impulse(30);
    ap.process_block(buf.data(), buf.data(), 30);
    for (int i = 0; i < 30; ++i)
    {
        // Sample 0 is the negated input, then echoes every 7 samples start at 1 and halve with
        // coef 0.5.
        const float expected = (i == 0) ? -1.0f : (i == 7) ? 1.0f : (i == 14) ? 0.5f : (i == 21) ? 0.25f : (i == 28) ? 0.125f : 0.0f;
        EXPECT_EQ(buf[i], expected) << i;
    }
}

TEST(FreeverbCore, RandomBlockLengthsEqualSampleBySampleProcessing)
{
    // Keeps tiny decaying feedback values from becoming denormals, since the outputs are compared
    // bit for bit with EXPECT_EQ.
    const ondrix_test::FlushDenormals flush;
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> in(5000);
    for (float& x : in)
    {
        x = dist(gen);
    }

    // Delays 1 and 3 are shorter than most random blocks, so one block wraps the delay line many
    // times; 556 is longer than any block of at most 300.
    for (int delay : { 1, 3, 225, 556 })
    {
        DelayComb comb_a;
        DelayComb comb_b;
        DelayAllPassSimd ap_a;
        DelayAllPassSimd ap_b;
        // Both copies of the comb get identical settings, so any difference can only come from how
        // the input is split.
        for (DelayComb* c : { &comb_a, &comb_b })
        {
            c->set_delay(delay);
            c->set_feedback(0.84f);
            c->set_damp(0.2f);
        }
        ap_a.set_delay(delay);
        ap_b.set_delay(delay);

        std::vector<float> comb_ref(in.size());
        std::vector<float> ap_ref(in.size());
        for (size_t i = 0; i < in.size(); ++i)
        {
            comb_b.process_block(&comb_ref[i], &in[i], 1);
            ap_b.process_block(&ap_ref[i], &in[i], 1);
        }
        // Different seeds give the comb and the all-pass their own block patterns.
        EXPECT_EQ(run_random_blocks(comb_a, in, 11), comb_ref) << delay;
        EXPECT_EQ(run_random_blocks(ap_a, in, 12), ap_ref) << delay;
    }
}

TEST(FreeverbCore, ClearBuffersSilencesEveryDelayOfBothChannels)
{
    FreeverbCore core;
    for (int chn = 0; chn < FreeverbCore::NBR_CHN; ++chn)
    {
        for (int i = 0; i < FreeverbCore::NBR_COMBS; ++i)
        {
            core.use_comb(chn, i).set_delay(20 + i);
            core.use_comb(chn, i).set_feedback(0.8f);
        }
        for (int i = 0; i < FreeverbCore::NBR_APS; ++i)
        {
            core.use_ap(chn, i).set_delay(5 + i);
        }
    }
    std::vector<float> buf(64, 1.0f);
    // Only one comb of channel 1 and one all-pass of channel 0 are filled with a constant signal.
    // After clear_buffers, silent input must give silent output for both.
    core.use_comb(1, 7).process_block(buf.data(), buf.data(), 64);
    core.use_ap(0, 3).process_block(buf.data(), buf.data(), 64);

    core.clear_buffers();
    std::vector<float> zero(64, 0.0f);
    std::vector<float> out(64);
    core.use_comb(1, 7).process_block(out.data(), zero.data(), 64);
    EXPECT_EQ(out, zero);
    core.use_ap(0, 3).process_block(out.data(), zero.data(), 64);
    EXPECT_EQ(out, zero);
}

} // namespace ondrix_test::freeverb_core_test
