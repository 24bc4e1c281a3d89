// The biquad pack: its layout per configuration, its result against a
// scalar cascade in every layout, and what a reorganisation keeps.
#include "dsp/effects/spkem/BiquadPackSimd.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/dsp/iir/Biquad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using mfx::dsp::iir::Biquad;
using mfx::dsp::iir::BiquadPackSimd;

namespace
{

// Numerator b and denominator a of one biquad, with a[0] = 1 from make_coefs.
struct Coefs
{
    float b[3];
    float a[3];
};

// A stable biquad per (stage, channel): poles inside radius 0.9.
Coefs make_coefs(int stage, int chn)
{
    // Seeded from stage and channel, so each (stage, channel) pair gets repeatable coefficients
    // that the pack and the reference share.
    std::mt19937 gen(uint32_t(stage * 31 + chn * 7 + 1));
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    // r lies in [0.5, 0.9] and the angle in [0, 3] rad; a = {1, -2r·cos θ, r²} puts a conjugate
    // pole pair at radius r, inside the unit circle. Example: r = 0.9, θ = 0 gives a1 = -1.8, a2 =
    // 0.81.
    const float r = 0.5f + 0.4f * std::fabs(dist(gen));
    const float angle = 3.0f * std::fabs(dist(gen));
    return { { 0.5f + 0.5f * dist(gen), dist(gen), 0.5f * dist(gen) }, { 1, -2 * r * std::cos(angle), r * r } };
}

// The pack and one scalar cascade per channel with the same coefficients.
class PackAndReference
{
public:
    PackAndReference(int nbr_stages, int nbr_chn)
    : _ref(size_t(nbr_chn), std::vector<Biquad>(size_t(nbr_stages)))
    {
        // Storage is reserved before set_config, then each stage and channel gets its coefficients
        // in the pack and in _ref[chn][stage].
        _pack.reserve(nbr_stages, nbr_chn);
        _pack.set_config(nbr_stages, nbr_chn);
        for (int stage = 0; stage < nbr_stages; ++stage)
        {
            for (int chn = 0; chn < nbr_chn; ++chn)
            {
                const Coefs c = make_coefs(stage, chn);
                _pack.set_biquad(stage, chn, c.b, c.a);
                _ref[chn][stage].set_z_eq(c.b, c.a);
            }
        }
    }

    // Runs both on noise in blocks of blk_len; returns the largest difference.
    float run(int len, int blk_len)
    {
        const int nbr_chn = int(_ref.size());
        // Seeded to 5 on every call, so repeated runs feed the same noise sequence; within a
        // block, each channel's samples are drawn in turn.
        std::mt19937 gen(5);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        std::vector<std::vector<float>> buf(size_t(nbr_chn), std::vector<float>(size_t(blk_len), 0.f));
        std::vector<float*> ptr_arr;
        for (auto& b : buf)
        {
            ptr_arr.push_back(b.data());
        }
        float max_diff = 0;
        for (int pos = 0; pos < len; pos += blk_len)
        {
            // The last block may be short: 700 samples in blocks of 300 give 300, 300 and 100.
            const int n = std::min(blk_len, len - pos);
            std::vector<std::vector<float>> expected(buf.size(), std::vector<float>(size_t(n)));
            for (int chn = 0; chn < nbr_chn; ++chn)
            {
                for (int i = 0; i < n; ++i)
                {
                    float x = dist(gen);
                    buf[chn][i] = x;
                    // The reference runs each sample through the channel's stages in order, stage
                    // 0 first.
                    for (Biquad& biq : _ref[chn])
                    {
                        x = biq.process_sample(x);
                    }
                    expected[chn][i] = x;
                }
            }
            // The pack filters in place, reading and writing the same buffers the noise was put
            // into.
            _pack.process_block(ptr_arr.data(), ptr_arr.data(), n);
            for (int chn = 0; chn < nbr_chn; ++chn)
            {
                for (int i = 0; i < n; ++i)
                {
                    max_diff = std::max(max_diff, std::fabs(buf[chn][i] - expected[chn][i]));
                }
            }
        }
        return max_diff;
    }

    BiquadPackSimd _pack;
    std::vector<std::vector<Biquad>> _ref;
};

struct LayoutCase
{
    int nbr_stages;
    int nbr_chn;
    BiquadPackSimd::Layout layout;
};

// Expected layout for each stage and channel count; the same table drives the accuracy test, so
// every layout is checked against the scalar cascade.
const LayoutCase kLayoutCases[] = {
    { 2, 2, BiquadPackSimd::Layout_2X2 },     { 3, 2, BiquadPackSimd::Layout_SERIAL },
    { 1, 2, BiquadPackSimd::Layout_PARALLEL }, { 1, 1, BiquadPackSimd::Layout_PARALLEL },
    { 5, 4, BiquadPackSimd::Layout_PARALLEL }, { 3, 8, BiquadPackSimd::Layout_PARALLEL },
    { 5, 1, BiquadPackSimd::Layout_SERIAL },   { 2, 1, BiquadPackSimd::Layout_SERIAL },
    { 8, 2, BiquadPackSimd::Layout_SERIAL },   { 16, 2, BiquadPackSimd::Layout_SERIAL },
    { 12, 3, BiquadPackSimd::Layout_SERIAL },  { 6, 3, BiquadPackSimd::Layout_PARALLEL },
    { 6, 5, BiquadPackSimd::Layout_PARALLEL },
};

} // namespace

TEST(BiquadPackSimd, ChoosesTheLayoutFromTheStageAndChannelCounts)
{
    for (const LayoutCase& c : kLayoutCases)
    {
        BiquadPackSimd pack;
        pack.set_config(c.nbr_stages, c.nbr_chn);
        EXPECT_EQ(pack.get_layout(), c.layout) << c.nbr_stages << " stages, " << c.nbr_chn << " channels";
    }
}

TEST(BiquadPackSimd, EveryLayoutEqualsAScalarCascadeWhateverTheBlockLength)
{
    ondrix_test::FlushDenormals ftz;
    for (const LayoutCase& c : kLayoutCases)
    {
        // Block lengths of 1 and 3 are shorter than any vector width, and 300 leaves a partial
        // final block of 100 out of 700.
        for (int blk_len : { 1, 3, 64, 300 })
        {
            PackAndReference rig(c.nbr_stages, c.nbr_chn);
            EXPECT_LT(rig.run(700, blk_len), 1e-4f)
                << c.nbr_stages << " stages, " << c.nbr_chn << " channels, blocks of " << blk_len;
        }
    }
}

TEST(BiquadPackSimd, GrowingKeepsTheStagesAndChannelsThatRemain)
{
    ondrix_test::FlushDenormals ftz;
    struct Case
    {
        int stages_from, chn_from, stages_to, chn_to;
    };
    // Serial to serial, one channel to the two-by-two unit, parallel to serial
    for (const Case& c : { Case { 12, 2, 16, 2 }, Case { 2, 1, 2, 2 }, Case { 6, 3, 8, 1 } })
    {
        // 200 samples first give every stage memory, so the comparison after set_config shows
        // whether that memory survives the reorganisation.
        PackAndReference rig(c.stages_from, c.chn_from);
        rig.run(200, 64);
        rig._pack.set_config(c.stages_to, c.chn_to);
        // New stages pass through; the remaining channels' cascades go on
        // from their memories.
        rig._ref.resize(size_t(c.chn_to), std::vector<Biquad>(size_t(c.stages_from)));
        for (auto& chain : rig._ref)
        {
            chain.resize(size_t(c.stages_from));
        }
        for (int chn = c.chn_from; chn < c.chn_to; ++chn)
        {
            for (Biquad& biq : rig._ref[chn])
            {
                biq = Biquad();
            }
        }
        EXPECT_LT(rig.run(300, 64), 1e-4f) << c.stages_from << "x" << c.chn_from << " to " << c.stages_to << "x" << c.chn_to;
    }
}

TEST(BiquadPackSimd, ClearingSilencesTheMemories)
{
    ondrix_test::FlushDenormals ftz;
    PackAndReference rig(5, 2);
    rig.run(100, 64);
    // After clearing, zero input must give exactly zero output, with no decaying tail from the 100
    // samples before.
    rig._pack.clear_buffers();
    std::vector<float> zero_l(64, 0.f);
    std::vector<float> zero_r(64, 0.f);
    float* ptr_arr[2] = { zero_l.data(), zero_r.data() };
    rig._pack.process_block(ptr_arr, ptr_arr, 64);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ(zero_l[i], 0.f);
        ASSERT_EQ(zero_r[i], 0.f);
    }
}
