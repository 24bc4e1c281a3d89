// The comb voice: tuning, decay, input gain, loop filters and limiter.
#include "dsp/effects/hcomb/LimiterRms.h"
#include "dsp/effects/hcomb/Voice.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using mfx::pi::hcomb::Voice;
using ondrix_test::kBlk;

namespace
{

// A voice at rate fs with a pass-through loop filter (resonance and
// damping 0), fed blocks of one channel.
struct VoiceRig
{
    // input_buf is declared before voice, so it is already sized to kBlk when the constructor body
    // passes its data to reset. All settings are made before reset, which receives the rate and
    // that block size.
    VoiceRig(double fs, float note, float duration, bool negative = false)
    {
        voice.set_note(note);
        voice.set_duration(duration);
        voice.set_polarity_negative(negative);
        voice.set_filter(4000, 0, 0);
        voice.reset(fs, kBlk, input_buf.data());
    }

    // Cuts the input into chunks of at most kBlk samples. Each chunk is processed on channel 0 and
    // followed by end_block. With kBlk = 64, for example, 100 samples go in as 64 then 36.
    std::vector<float> run(const std::vector<float>& in)
    {
        std::vector<float> out(in.size());
        for (std::size_t pos = 0; pos < in.size(); pos += kBlk)
        {
            // The last chunk takes only what remains, so an input length that is not a multiple of
            // kBlk is still fully covered.
            const int len = int(std::min<std::size_t>(kBlk, in.size() - pos));
            voice.process_channel(0, out.data() + pos, in.data() + pos, len);
            voice.end_block();
        }
        return out;
    }

    std::vector<float> input_buf = std::vector<float>(kBlk);
    Voice voice;
};

} // namespace

// At 44000 Hz, note 69 is 440 Hz, a period of 44000 / 440 = 100 samples. The impulse comes back at
// 100 and 200, scaled once more by the feedback target on each trip. The near-zero neighbours at
// 99 and 101 show the delay lands on a whole sample with no spread.
TEST(CombVoice, Note69RepeatsAnImpulseEveryFsOver440Samples)
{
    const ondrix_test::FlushDenormals flush;
    VoiceRig rig(44000, 69, 1);
    std::vector<float> in(512, 0);
    in[0] = 1;
    const std::vector<float> out = rig.run(in);
    // The targets are read after the run and serve as the expected gains: out[0] carries the input
    // gain alone, and each later echo adds one factor of feedback.
    const float g = rig.voice.get_fdbk_target();
    const float in_gain = rig.voice.get_in_gain_target();
    EXPECT_FLOAT_EQ(out[0], in_gain);
    EXPECT_NEAR(out[100], in_gain * g, 1e-6f);
    EXPECT_NEAR(out[200], in_gain * g * g, 1e-6f);
    EXPECT_NEAR(out[99], 0, 1e-7f);
    EXPECT_NEAR(out[101], 0, 1e-7f);
}

TEST(CombVoice, PitchAndFeedbackTargets)
{
    // A field set to -1 marks a value the case does not check; the freq field is always checked.
    struct Case { float note; float duration; bool negative; float freq; float fdbk; float in_gain; };
    const Case cases[] = {
        // 1 s at 440 Hz: the fast power of two gives 0.98493 (exactly 0.98437).
        { 69, 1, false, 440, 0.98493f, 0.25047f },
        { 69, 1, true, 880, -0.99244f, -1 },
        // Asked 3520 Hz and 8.164 Hz, held at the comb's range.
        { 92 + 1 + 12, 1, false, 2000, -1, -1 },
        { 12 - 12, 1, false, 20, -1, -1 },
        // The shortest duration on the lowest note: no loop gain left.
        { 0, 0.001f, false, 20, 0, 1 },
    };
    for (const Case& c : cases)
    {
        VoiceRig rig(44100, c.note, c.duration, c.negative);
        // The tolerance is relative, 0.1 % of the expected frequency, for example 0.44 Hz at 440
        // Hz.
        EXPECT_NEAR(rig.voice.get_freq_target(), c.freq, 1e-3f * c.freq) << c.note;
        if (c.fdbk != -1)
        {
            EXPECT_NEAR(rig.voice.get_fdbk_target(), c.fdbk, 2e-5f) << c.note;
        }
        if (c.in_gain != -1)
        {
            EXPECT_NEAR(rig.voice.get_in_gain_target(), c.in_gain, 2e-5f) << c.note;
        }
    }
}

// Without loop gain the voice passes its scaled input, and stays finite.
TEST(CombVoice, ShortestDurationOnTheLowestNotePassesTheInput)
{
    const ondrix_test::FlushDenormals flush;
    // These settings match the last table case: feedback 0 and input gain 1, so the output should
    // equal the input sample for sample.
    VoiceRig rig(44100, 0, 0.001f);
    std::vector<float> in(1024);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        // The sine advances 0.05 radians per sample, a period of about 126 samples.
        in[i] = float(std::sin(0.05 * double(i)));
    }
    const std::vector<float> out = rig.run(in);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        ASSERT_NEAR(out[i], in[i], 1e-6f) << i;
    }
}

TEST(CombVoice, NoteChangeGlidesToTheNewDelay)
{
    const ondrix_test::FlushDenormals flush;
    VoiceRig rig(44100, 69, 1);
    std::vector<float> noise(4096);
    unsigned seed = 1;
    for (float& x : noise)
    {
        // A linear congruential step; the unsigned seed wraps modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // seed >> 9 keeps 23 bits (0 to 2^23 - 1). Subtracting 2^22 centres the value, dividing by
        // 2^22 maps it to [-1, 1), and the final factor maps that to [-0.5, 0.5).
        x = float(int(seed >> 9) - (1 << 22)) / float(1 << 22) * 0.5f;
    }
    // The first pass fills the loop at 440 Hz, so the note change happens with the delay line
    // already carrying signal.
    rig.run(noise);
    rig.voice.set_note(57);
    // Note 57 is twelve below 69, so the target drops an octave to 220 Hz. Only the target and the
    // finiteness of the gliding output are checked.
    rig.voice.update_pitch();
    const std::vector<float> out = rig.run(noise);
    EXPECT_NEAR(rig.voice.get_freq_target(), 220, 0.5f);
    for (float x : out)
    {
        ASSERT_TRUE(std::isfinite(x));
    }
}

// A constant 1 held for one second at 44100 Hz settles the limiter output to 0.125. A fresh
// limiter given a first sample of 0.1 returns it exactly, with no gain change.
TEST(LimiterRms, HoldsALoudSignalAtAnRmsOfOneEighth)
{
    mfx::dsp::dyn::LimiterRms limiter;
    limiter.set_sample_freq(44100);
    float y = 0;
    for (int i = 0; i < 44100; ++i)
    {
        y = limiter.process_sample(1);
    }
    EXPECT_NEAR(y, 0.125f, 1e-4f);
    mfx::dsp::dyn::LimiterRms quiet;
    quiet.set_sample_freq(44100);
    EXPECT_EQ(quiet.process_sample(0.1f), 0.1f);
}
