// The mip-mapped player: table and rate for a pitch, crossfades between
// tables, block-length independence, the shortest tables' guards, the
// pitch limit, and the aliasing of a saw over the whole pitch range.
#include "engine/RingMod_BankData.h"
#include "engine/rsplold/InterpPack.h"
#include "engine/rsplold/MipMapFlt.h"
#include "engine/rsplold/ResamplerFlt.h"

#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

using rsplold::InterpPack;
using rsplold::MipMapFlt;
using rsplold::ResamplerFlt;

namespace
{

// kLength is the frame length in samples, which is one cycle of the saw.
constexpr long kLength = 1024;
constexpr int kResamplerTables = 12;
// kOctave is the number of pitch units per octave; kOneFixed is one table sample in positions and
// steps with 32 fractional bits, so position >> 32 is the integer sample.
constexpr int64_t kOctave = 65536;
constexpr int64_t kOneFixed = int64_t{1} << 32;

// Uses the same layout as the mip-map tests: looped, with 80-sample guards on each side and 12
// tables, filled from the whole frame at once.
std::unique_ptr<MipMapFlt> make_mip_map(const std::vector<float>& frame)
{
    auto mip_map = std::make_unique<MipMapFlt>();
    mip_map->set_loop(true);
    mip_map->init_sample(kLength, 80, 80, kResamplerTables, kRingModMipMapKernel, kRingModKernelLength);
    mip_map->fill_sample(frame.data(), kLength);
    return mip_map;
}

// The values run from -1 up to just under 1 (-1 + 1023/512), so the frame holds exactly one cycle
// of a saw.
std::vector<float> saw_frame()
{
    std::vector<float> frame(kLength);
    for (long n = 0; n < kLength; ++n)
        frame[static_cast<size_t>(n)] = -1.0f + static_cast<float>(n) / 512.0f;
    return frame;
}

// A player of a frame, as the oscillator bank sets one up.
struct Player
{
    explicit Player(const std::vector<float>& frame)
        : mip_map(make_mip_map(frame))
    {
        // The map and the interpolators are attached before reset_downsampler and
        // set_pitch_octaves, and the player starts at pitch 0, which is the state the first test
        // checks.
        resampler.attach_mip_map(*mip_map);
        resampler.attach_interpolators(InterpPack::use_shared());
        resampler.reset_downsampler();
        resampler.set_pitch_octaves(0);
    }

    // Each call continues from the resampler's current state, so calls made one after another
    // render a continuous signal.
    std::vector<float> render(long count)
    {
        std::vector<float> out(static_cast<size_t>(count));
        resampler.interpolate_block(out.data(), count);
        return out;
    }

    std::unique_ptr<MipMapFlt> mip_map;
    ResamplerFlt resampler;
};

// Power spectrum of a Blackman-Harris-windowed signal whose length is a power of two.
std::vector<double> power_spectrum(const std::vector<float>& signal)
{
    const size_t n = signal.size();
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double p = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        // Four-term Blackman-Harris window, which keeps leakage from the harmonics well under the
        // alias bound.
        const double w = 0.35875 - 0.48829 * std::cos(p) + 0.14128 * std::cos(2 * p) - 0.01168 * std::cos(3 * p);
        x[i] = signal[i] * w;
    }
    // Bit-reversal permutation: j is incremented in reversed bit order by clearing set bits from
    // the top until a clear bit is set, and each pair is swapped once (i < j).
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    // Iterative radix-2 butterflies, with span len doubling from 2 to n and twiddle step
    // e^(-2πi/len).
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k)
            {
                const std::complex<double> u = x[i + k];
                const std::complex<double> v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    // Only bins 0 to n/2 - 1 are kept, for 0 up to just under half the rate, as squared
    // magnitudes.
    std::vector<double> power(n / 2);
    for (size_t i = 0; i < n / 2; ++i)
        power[i] = std::norm(x[i]);
    return power;
}

}   // namespace

TEST(ResamplerFlt, PitchZeroPlaysTableZeroOversampledAtHalfASamplePerStep)
{
    Player player(saw_frame());
    const ResamplerFlt::Voice& voice = player.resampler.get_current_voice();
    EXPECT_EQ(voice.table, 0);
    EXPECT_TRUE(voice.oversampled);
    // Two oversampled steps of half a table sample make one output sample, so after 10 outputs the
    // position is 10 × kOneFixed.
    EXPECT_EQ(voice.step, kOneFixed / 2);
    player.render(10);
    EXPECT_EQ(voice.position, 10 * kOneFixed);   // one table sample per output sample
}

TEST(ResamplerFlt, NegativePitchPlaysTableZeroAtTheOutputRateWithoutAFadeBetweenNegativePitches)
{
    Player player(saw_frame());
    // One unit below pitch 0 leaves oversampling, hence the fade. The step is 2^32 × 2^(-1/65536),
    // about 2^32 - 45426, so it lies between the two bounds below.
    player.resampler.set_pitch_octaves(-1);
    EXPECT_TRUE(player.resampler.is_fade_needed());   // oversampled to output rate
    player.render(64);
    const ResamplerFlt::Voice& voice = player.resampler.get_current_voice();
    EXPECT_EQ(voice.table, 0);
    EXPECT_FALSE(voice.oversampled);
    EXPECT_LT(voice.step, kOneFixed);
    EXPECT_GT(voice.step, kOneFixed - 65536);

    // Both pitches play table 0 at the output rate, so no fade is needed, and three octaves down
    // gives exactly one eighth of a sample per step.
    player.resampler.set_pitch_octaves(-3 * kOctave);
    EXPECT_FALSE(player.resampler.is_fade_needed());
    EXPECT_EQ(player.resampler.get_current_voice().step, kOneFixed / 8);
}

TEST(ResamplerFlt, CrossingAnOctaveFadesToTheNextTableAtHalfThePosition)
{
    Player player(saw_frame());
    // 0x0FFFF is the last pitch of octave 0 and 0x10000 is the first of octave 1, which plays
    // table 1.
    player.resampler.set_pitch_octaves(0x0FFFF);
    player.render(100);
    const ResamplerFlt::Voice& voice = player.resampler.get_current_voice();
    const int64_t before = voice.position;
    EXPECT_FALSE(player.resampler.is_fade_needed());

    player.resampler.set_pitch_octaves(0x10000);
    EXPECT_TRUE(player.resampler.is_fade_needed());
    player.render(1);
    EXPECT_TRUE(player.resampler.is_fading());
    EXPECT_EQ(voice.table, 1);
    EXPECT_EQ(voice.step, kOneFixed / 2);
    // Table 1 has half as many samples, so the position is halved, then advanced by the two
    // oversampled steps of the one rendered output sample.
    EXPECT_EQ(voice.position, before / 2 + 2 * voice.step);
    // Another 63 samples end the fade, so it is over within 64 output samples of the change.
    player.render(63);
    EXPECT_FALSE(player.resampler.is_fading());
}

TEST(ResamplerFlt, ABlockWhileFadingEqualsTheSameSamplesOneByOne)
{
    Player whole(saw_frame());
    Player single(saw_frame());
    for (Player* p : {&whole, &single})
    {
        p->resampler.set_pitch_octaves(0x0FFFF);
        p->render(100);
        // 0x1F000 lies in octave 1, so both players start the same fade from table 0, one
        // rendering in a block and one sample by sample.
        p->resampler.set_pitch_octaves(0x1F000);
    }
    const std::vector<float> block = whole.render(200);
    for (size_t i = 0; i < block.size(); ++i)
    {
        const float one = single.render(1)[0];
        ASSERT_NEAR(block[i], one, 1e-5f) << i;
    }
}

TEST(ResamplerFlt, TheOneSampleTablesReadOnlyCopiesOfTheirValue)
{
    std::vector<float> frame(kLength);
    for (long n = 0; n < kLength; ++n)
        frame[static_cast<size_t>(n)] = 0.25f + 0.5f * static_cast<float>(std::sin(2.0 * M_PI * n / kLength));
    Player player(frame);
    const float* table_10 = player.mip_map->use_table(10);
    ASSERT_EQ(player.mip_map->get_table_length(10), 1);
    for (int j = -80; j < 81; ++j)
        ASSERT_EQ(table_10[j], table_10[0]) << j;

    // Ten octaves up the player loops that one sample: the value comes out,
    // within the interpolators' ripple from phase to phase.
    player.resampler.set_pitch_octaves(10 * kOctave + 0x8000);
    player.render(2000);
    for (float x : player.render(256))
        ASSERT_NEAR(x, table_10[0], 0.003f * table_10[0]);
}

TEST(ResamplerFlt, PitchStaysWithinTheTopTable)
{
    Player player(saw_frame());
    player.resampler.set_pitch_octaves(20 * kOctave);
    // The pitch is clamped to 12 × 65536 - 1, the last pitch that still plays table 11.
    EXPECT_EQ(player.resampler.get_pitch(), kResamplerTables * kOctave - 1);
    player.render(1000);
    const ResamplerFlt::Voice& voice = player.resampler.get_current_voice();
    EXPECT_EQ(voice.table, kResamplerTables - 1);
    EXPECT_LT(voice.step, kOneFixed);
    EXPECT_LT(voice.position >> 32, voice.length + 1);
}

TEST(ResamplerFlt, ASawSweptOverThePitchRangeKeepsItsAliasesLow)
{
    // Each pitch plays long enough for its crossfade to pass, then 4096
    // samples are analysed. Harmonics are at multiples of the frame rate;
    // everything else below 0.4 of the output rate is aliasing.
    ondrix_test::FlushDenormals flush;
    constexpr size_t kAnalysed = 4096;
    constexpr double kAliasBoundDb = -60.0;
    Player player(saw_frame());
    // The step is kOctave / 3 + 777 = 22622 units, so most tested pitches fall between octave
    // boundaries rather than on them.
    for (int64_t pitch = -2 * kOctave; pitch <= 9 * kOctave; pitch += kOctave / 3 + 777)
    {
        player.resampler.set_pitch_octaves(pitch);
        player.render(512);
        const std::vector<double> power = power_spectrum(player.render(kAnalysed));
        // This is the fundamental's bin: at pitch 0 it is 4096 / 1024 = 4, and each octave up
        // doubles it.
        const double harmonic_bins = kAnalysed * std::exp2(static_cast<double>(pitch) / kOctave) / kLength;
        // 4096 × 2 / 5 = 1638 bins, which is 0.4 of the output rate.
        const size_t top = kAnalysed * 2 / 5;
        double fundamental = 0.0;
        double worst_alias = 0.0;
        for (size_t bin = 4; bin < top; ++bin)
        {
            const double harmonic = std::round(bin / harmonic_bins) * harmonic_bins;
            // Bins within 4 of a multiple of the fundamental belong to that harmonic's window
            // lobe; all other bins count as aliasing.
            const bool near_harmonic = std::fabs(bin - harmonic) <= 4.0 && harmonic > 0.0;
            if (near_harmonic && harmonic == harmonic_bins)
                fundamental = std::max(fundamental, power[bin]);
            else if (!near_harmonic)
                worst_alias = std::max(worst_alias, power[bin]);
        }
        // The fundamental is read directly when the loop never reaches its bin. At -2 octaves it
        // sits at bin 1, below the first bin checked (4). At 570210 units it sits near bin 1664,
        // above top.
        if (fundamental == 0.0)
            fundamental = power[static_cast<size_t>(std::lround(harmonic_bins))];
        ASSERT_GT(fundamental, 0.0) << pitch;
        // The worst alias is taken in dB relative to the fundamental's power, not to full scale.
        EXPECT_LT(10.0 * std::log10(worst_alias / fundamental), kAliasBoundDb) << "pitch " << pitch;
    }
}
