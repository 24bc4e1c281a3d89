/*
 * Checks the note, pitch and scale law as plain functions. Control values in 0..1 decode to a
 * note, a pitch offset and a scale index, and get_frequency turns them into hertz through an
 * equal-tempered table. quantise_pitch snaps a pitch to a scale. The tests also cover the
 * left/right speed ratios and apply_noise, which mixes a noise source into a stereo pair and
 * clamps it to full scale. The decode, ratio and noise calls are static, so only the frequency and
 * quantise tests build a law object.
 */
#include "engine/NotePitchScaleLaw.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

// These are scale indexes as the tests use them; their content shows in the expected results, such
// as the major steps 0, 2, 4, 5, 7, 9, 11 for kIonian.
constexpr int kIonian = 21;
constexpr int kOctaveScale = 1;
constexpr int kFifthScale = 2;   // "I-V"
constexpr int kEnigma = 19;
constexpr int kTetra = 5;
constexpr int kTrit = 7;

struct DecodeCase
{
    float value;
    int note;
    int scale;
};

struct FrequencyCase
{
    float note;
    float pitch;
    int scale;
    double octave_shift;
    double hz;
    double tolerance;
};

struct QuantiseCase
{
    int scale;
    double pitch;
    double expected;
};

struct RatioCase
{
    float lr;
    double left;
    double right;
};

}   // namespace

TEST(NotePitchScaleLaw, DecodesNoteAndScaleControlsIntoClampedIndexes)
{
    // The expected indexes match rounding the value times 127 for the note and times 37 for the
    // scale. 0.1 gives 12.7 and 3.7, so 13 and 4; 0.5 gives 63.5 and 18.5, so 64 and 19, with
    // halves rounding up. Values below 0, values above 1 and NaN clamp to 0 or to 127 and 37.
    const DecodeCase cases[] = {
        {0.1f, 13, 4},   {0.5f, 64, 19},   {21.0f / 37.0f, 72, kIonian}, {0.0f, 0, 0},
        {-0.3f, 0, 0},   {1.0f, 127, 37},  {1.7f, 127, 37},             {kNaN, 0, 0},
    };
    for (const DecodeCase& c : cases)
    {
        EXPECT_EQ(NotePitchScaleLaw::decode_note(c.value), c.note) << "value " << c.value;
        EXPECT_EQ(NotePitchScaleLaw::decode_scale(c.value), c.scale) << "value " << c.value;
    }
}

TEST(NotePitchScaleLaw, NoteTableIsEqualTemperedAroundA440)
{
    const NotePitchScaleLaw law;
    EXPECT_DOUBLE_EQ(law.get_note_frequency(69), 440.0);
    EXPECT_NEAR(law.get_note_frequency(0), 8.1758, 0.0001);
    EXPECT_NEAR(law.get_note_frequency(127), 12543.85, 0.01);
    // Adjacent notes differ by the twelfth root of two, which puts note 0 near 8.1758 Hz and note
    // 127 near 12543.85 Hz when note 69 is 440 Hz.
    EXPECT_NEAR(law.get_note_frequency(70) / law.get_note_frequency(69), std::pow(2.0, 1.0 / 12.0), 1e-12);
}

TEST(NotePitchScaleLaw, FrequencyFollowsNotePitchAndOctaveShiftAndHoldsAtTheTableEnds)
{
    const NotePitchScaleLaw law;
    const double note_13 = law.get_note_frequency(13);
    const double note_14 = law.get_note_frequency(14);
    // In the case comments d is the note plus the pitch control times 96, less 48, less the octave
    // shift: 127 + 48 = 175 and 0 - 48 - 12 = -60. Both lie past the table, so the frequency holds
    // at the end note. With scale 0, a pitch of 48.5/96 is half a semitone and lands midway
    // between notes 13 and 14. With scale 37, the 0.6 semitone of 48.6/96 rounds to note 14 before
    // the lookup.
    const FrequencyCase cases[] = {
        {0.1f, 0.5f, 0, 0.0, 17.32, 0.005},                      // the defaults: note 13, no offset
        {1.0f, 1.0f, 0, 0.0, 12543.85, 0.01},                    // d = 175 holds at note 127
        {0.0f, 0.0f, 0, 12.0, 8.1758, 0.0001},                   // d = -60 holds at note 0
        {0.1f, 48.5f / 96.0f, 0, 0.0, 0.5 * (note_13 + note_14), 1e-4},   // linear between semitones
        {0.1f, 0.5f, 0, 12.0, law.get_note_frequency(1), 1e-9},  // an octave down
        {0.1f, 48.6f / 96.0f, 37, 0.0, note_14, 1e-9},           // chromatic rounds first
    };
    for (const FrequencyCase& c : cases)
    {
        const int note = NotePitchScaleLaw::decode_note(c.note);
        const double pitch = NotePitchScaleLaw::decode_pitch(c.pitch);
        EXPECT_NEAR(law.get_frequency(note, pitch, c.scale, c.octave_shift), c.hz, c.tolerance)
            << "note " << c.note << " pitch " << c.pitch << " scale " << c.scale;
    }
}

TEST(NotePitchScaleLaw, PitchMovesToTheNearestClassOfTheScaleAndTheLowerOfTwo)
{
    const NotePitchScaleLaw law;
    // r is the pitch left after whole octaves of 12, e.g. 49.6 - 48 = 1.6. The pitch moves to the
    // nearest class of the scale, where class 12 means the next octave up, and on a tie the lower
    // class wins. The range ends 0 and 96 stay where they are.
    const QuantiseCase cases[] = {
        {0, 49.6, 49.6},            // off: unchanged
        {37, 49.5, 50.0},           // chromatic rounds half up
        {37, 49.49, 49.0},
        {kIonian, 49.6, 50.0},      // r = 1.6: 2 is nearer than 0
        {kIonian, 48.9, 48.0},      // r = 0.9: 0 is nearer than 2
        {kIonian, 54.0, 53.0},      // r = 6: 5 and 7 tie, the lower wins
        {kIonian, 59.6, 60.0},      // r = 11.6: the octave above
        {kOctaveScale, 54.0, 48.0}, // r = 6: root and octave tie
        {kOctaveScale, 55.0, 60.0},
        {kFifthScale, 51.5, 48.0},  // r = 3.5: root and fifth tie
        {kEnigma, 59.0, 58.0},      // r = 11: the doubled class and the octave tie
        {kEnigma, 56.5, 55.0},      // r = 8.5: 7 and 10 tie
        {kIonian, 0.0, 0.0},
        {kIonian, 96.0, 96.0},
    };
    for (const QuantiseCase& c : cases)
        EXPECT_DOUBLE_EQ(law.quantise_pitch(c.pitch, c.scale), c.expected)
            << "scale " << c.scale << " pitch " << c.pitch;
}

TEST(NotePitchScaleLaw, IonianKeepsTheMajorScaleAndTetraMatchesTrit)
{
    const NotePitchScaleLaw law;
    const double major[] = {0, 2, 4, 5, 7, 9, 11};
    for (const double step : major)
        EXPECT_DOUBLE_EQ(law.quantise_pitch(24.0 + step, kIonian), 24.0 + step);
    // Every quarter-semitone step across 0..96 must quantise the same way under both scales.
    for (double p = 0.0; p <= 96.0; p += 0.25)
        EXPECT_DOUBLE_EQ(law.quantise_pitch(p, kTetra), law.quantise_pitch(p, kTrit)) << "pitch " << p;
}

TEST(NotePitchScaleLaw, LeftAndRightSpeedsMoveInOppositeDirections)
{
    // Each expected ratio is 1 + 0.125 * |2 * lr - 1| on one side and its inverse on the other.
    // For example, 0.75 gives 1.0625 on the right and 1 / 1.0625 on the left, while 0.5 and NaN
    // give 1 on both sides.
    const RatioCase cases[] = {
        {0.0f, 1.125, 1.0 / 1.125},
        {0.5f, 1.0, 1.0},
        {1.0f, 1.0 / 1.125, 1.125},
        {0.75f, 1.0 / 1.0625, 1.0625},
        {kNaN, 1.0, 1.0},
    };
    for (const RatioCase& c : cases)
    {
        double left = 0.0;
        double right = 0.0;
        NotePitchScaleLaw::get_speed_ratios(c.lr, left, right);
        EXPECT_DOUBLE_EQ(left, c.left) << "L/R " << c.lr;
        EXPECT_DOUBLE_EQ(right, c.right) << "L/R " << c.lr;
    }
}

TEST(NotePitchScaleLaw, NoiseReplacesTheSignalAtOneAndAddsToItAtOneHalf)
{
    constexpr int kCount = 64;
    // Two sources draw the same noise, so one of them shows what the other added.
    FX_NoiseSource noise_only;
    FX_NoiseSource blended;
    std::vector<float> noise_left(kCount, 0.0f), noise_right(kCount, 0.0f);
    std::vector<float> left(kCount, 0.75f), right(kCount, -0.25f);
    const float one = 1.0f;
    std::vector<float> halves(kCount, 0.5f);

    // Amount 1 into zeroed buffers leaves only the noise. The second call passes one amount per
    // sample, flagged true, each at 0.5.
    NotePitchScaleLaw::apply_noise(noise_left.data(), noise_right.data(), {&one, false}, noise_only, kCount);
    NotePitchScaleLaw::apply_noise(left.data(), right.data(), {halves.data(), true}, blended, kCount);

    bool varies = false;
    for (size_t i = 0; i < noise_left.size(); ++i)
    {
        EXPECT_GE(noise_left[i], -1.0f);
        EXPECT_LT(noise_left[i], 1.0f);
        EXPECT_NE(noise_left[i], noise_right[i]) << "left and right draw separately, sample " << i;
        // At one half the noise is added to the signal and then clamped. 0.75 plus noise in [-1,
        // 1) can only pass the top bound and -0.25 plus noise only the bottom one, so each channel
        // is checked against a single bound.
        EXPECT_FLOAT_EQ(left[i], std::fmin(1.0f, 0.75f + noise_left[i])) << "sample " << i;
        EXPECT_FLOAT_EQ(right[i], std::fmax(-1.0f, -0.25f + noise_right[i])) << "sample " << i;
        varies = varies || noise_left[i] != noise_left[0];
    }
    EXPECT_TRUE(varies);
}

TEST(NotePitchScaleLaw, NoiseZeroPassesTheSignalClampedToFullScale)
{
    FX_NoiseSource noise;
    float left[] = {0.5f, 1.5f, -2.0f};
    float right[] = {-0.5f, 0.0f, 3.0f};
    const float zero = 0.0f;
    // Amount 0 adds nothing, but 1.5, -2.0 and 3.0 are still clamped into -1..1.
    NotePitchScaleLaw::apply_noise(left, right, {&zero, false}, noise, 3);
    EXPECT_EQ(left[0], 0.5f);
    EXPECT_EQ(left[1], 1.0f);
    EXPECT_EQ(left[2], -1.0f);
    EXPECT_EQ(right[0], -0.5f);
    EXPECT_EQ(right[1], 0.0f);
    EXPECT_EQ(right[2], 1.0f);
}
