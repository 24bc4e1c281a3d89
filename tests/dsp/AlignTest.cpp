/*
 * Checks that every kernel in the mix kernel list, as set up by Align::setup, gives the same
 * output as its Generic version on random data, over many lengths and gain sets. The Generic
 * version runs on buffers shifted 1 to 3 floats off a 16-byte boundary, and the Align version runs
 * on aligned ones. KernelCall builds the buffers and has one invoke overload per kernel signature,
 * so the X-macro can call any kernel by name. Other tests check which table entries setup points
 * at the FPU or SSE versions, the inverse table, and two SSE kernels on short lengths.
 */
#include "fstb/CpuId.h"
#include "fstb/DataAlign.h"
#include "fstb/ToolsSimd.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/dsp/mix/Fpu.h"
#include "mfx/dsp/mix/Generic.h"
#include "mfx/dsp/mix/Simd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace ondrix_test::align_test
{
using namespace mfx::dsp;
using namespace mfx::dsp::mix;

namespace
{

// Buffers and arguments shared by one call of a kernel. Every buffer holds
// room for n frames of 4 channels plus slack, starting at `offset` floats
// past a 16-byte boundary.
class KernelCall
{
public:
    // Four destination and four source buffers, eight storage vectors in all.
    static constexpr int NBR_BUF = 4;

    // content must hold NBR_BUF * 2 * len floats, with buffer b taking slice b; the 8 spare floats
    // per vector cover the alignment shift of up to 3 floats plus an offset of up to 3.
    KernelCall(int nbr_spl, int offset, const std::vector<float>& content,
               const float* gain_arr)
    : _nbr_spl(nbr_spl)
    {
        const int len = (nbr_spl + 4) * 4;
        for (int b = 0; b < NBR_BUF * 2; ++b)
        {
            _storage[b].assign(len + 8, 0.0f);
            float* base = aligned_base(b) + offset;
            std::copy(content.begin() + b * len, content.begin() + (b + 1) * len, base);
        }
        std::copy(gain_arr, gain_arr + 4, _g);
        // The end matrix swaps the gain pairs of the start matrix, so ramped matrix kernels see
        // different start and end levels.
        _mat_s = StereoLevel{ _g[0], _g[1], _g[2], _g[3] };
        _mat_e = StereoLevel{ _g[2], _g[3], _g[0], _g[1] };
        for (int b = 0; b < NBR_BUF; ++b)
        {
            d[b] = aligned_base(b) + offset;
            s[b] = aligned_base(NBR_BUF + b) + offset;
            // The same sources as a pointer array, for kernels that take a list of channels.
            src_arr[b] = s[b];
        }
    }

    // Destination contents, for comparison.
    std::vector<float> get_dst() const
    {
        std::vector<float> r;
        // The slack frames are included, so a kernel that writes past n frames shows up as a
        // difference.
        const int len = (_nbr_spl + 4) * 4;
        for (int b = 0; b < NBR_BUF; ++b)
        {
            r.insert(r.end(), d[b], d[b] + len);
        }
        return r;
    }

    // One overload per kernel signature.
    void invoke(void (*f)(float*, int, float)) { f(d[0], _nbr_spl, _g[0]); }
    // Overload resolution picks the call by the kernel's pointer type, so each signature needs
    // exactly one overload here.
    void invoke(void (*f)(float*, int, float, float)) { f(d[0], _nbr_spl, _g[0], _g[1]); }
    void invoke(void (*f)(float*, float*, int, float)) { f(d[0], d[1], _nbr_spl, _g[0]); }
    void invoke(void (*f)(float*, float*, int, float, float)) { f(d[0], d[1], _nbr_spl, _g[0], _g[1]); }
    void invoke(void (*f)(float*, const float*, int)) { f(d[0], s[0], _nbr_spl); }
    void invoke(void (*f)(float*, const float*, int, float)) { f(d[0], s[0], _nbr_spl, _g[0]); }
    void invoke(void (*f)(float*, const float*, int, float, float)) { f(d[0], s[0], _nbr_spl, _g[0], _g[1]); }
    void invoke(void (*f)(float*, float*, const float*, int)) { f(d[0], d[1], s[0], _nbr_spl); }
    void invoke(void (*f)(float*, float*, const float*, int, float)) { f(d[0], d[1], s[0], _nbr_spl, _g[0]); }
    void invoke(void (*f)(float*, float*, const float*, int, float, float)) { f(d[0], d[1], s[0], _nbr_spl, _g[0], _g[1]); }
    void invoke(void (*f)(float*, float*, const float*, int, float, float, float, float)) { f(d[0], d[1], s[0], _nbr_spl, _g[0], _g[1], _g[2], _g[3]); }
    void invoke(void (*f)(float*, const float*, const float*, int)) { f(d[0], s[0], s[1], _nbr_spl); }
    void invoke(void (*f)(float*, const float*, const float*, int, float)) { f(d[0], s[0], s[1], _nbr_spl, _g[0]); }
    void invoke(void (*f)(float*, const float*, const float*, int, float, float)) { f(d[0], s[0], s[1], _nbr_spl, _g[0], _g[1]); }
    void invoke(void (*f)(float*, const float*, const float*, const float*, int)) { f(d[0], s[0], s[1], s[2], _nbr_spl); }
    void invoke(void (*f)(float*, const float*, const float*, const float*, const float*, int)) { f(d[0], s[0], s[1], s[2], s[3], _nbr_spl); }
    void invoke(void (*f)(float*, float*, const float*, const float*, int)) { f(d[0], d[1], s[0], s[1], _nbr_spl); }
    void invoke(void (*f)(float*, float*, const float*, const float*, int, float)) { f(d[0], d[1], s[0], s[1], _nbr_spl, _g[0]); }
    void invoke(void (*f)(float*, float*, const float*, const float*, int, float, float)) { f(d[0], d[1], s[0], s[1], _nbr_spl, _g[0], _g[1]); }
    void invoke(void (*f)(float*, float*, const float*, const float*, int, const StereoLevel&)) { f(d[0], d[1], s[0], s[1], _nbr_spl, _mat_s); }
    void invoke(void (*f)(float*, float*, const float*, const float*, int, const StereoLevel&, const StereoLevel&)) { f(d[0], d[1], s[0], s[1], _nbr_spl, _mat_s, _mat_e); }
    void invoke(void (*f)(float*, const float*, int, int)) { f(d[0], s[0], _nbr_spl, 3); }
    void invoke(void (*f)(float*, const float*, int, int, int, int)) { f(d[0], s[0], _nbr_spl, 4, 3, 2); }
    void invoke(void (*f)(float*, float*, float*, float*, const float*, int)) { f(d[0], d[1], d[2], d[3], s[0], _nbr_spl); }
    void invoke(void (*f)(float*, int)) { f(d[0], _nbr_spl); }
    void invoke(void (*f)(float*, int, int, int)) { f(d[0], _nbr_spl, 1, 2); }
    void invoke(void (*f)(float*, float*, int)) { f(d[0], d[1], _nbr_spl); }
    // The channel count ranges from 1 to 4 and varies with the gains and length, for example n = 5
    // with g3 = 0.5 gives 1 + 1 + 2 = 4, never more than src_arr holds.
    void invoke(void (*f)(float*, const float* const*, int, int, float)) { f(d[0], src_arr, _nbr_spl, int(_g[3] > 0) + 1 + (_nbr_spl % 3), _g[0]); }
    void invoke(void (*f)(float*, const float* const*, int, int, float, float)) { f(d[0], src_arr, _nbr_spl, int(_g[3] > 0) + 1 + (_nbr_spl % 3), _g[0], _g[1]); }

    float* d[NBR_BUF];
    float* s[NBR_BUF];
    const float* src_arr[NBR_BUF];

private:
    float* aligned_base(int b)
    {
        // The start is moved up to the next 16-byte address: an address 8 bytes past a boundary
        // moves 8 bytes, which is 2 floats, and an aligned one moves 0.
        const auto addr = reinterpret_cast<std::uintptr_t>(_storage[b].data());
        return _storage[b].data() + ((16 - addr % 16) % 16) / sizeof(float);
    }

    int _nbr_spl;
    float _g[4];
    StereoLevel _mat_s;
    StereoLevel _mat_e;
    // d, s and src_arr point into these vectors, which are filled once in the constructor and not
    // resized afterwards.
    std::vector<float> _storage[NBR_BUF * 2];
};

// Gain sets: equal ends exercise the constant forms and their 0 / 1
// shortcuts, different ends the ramps.
const float gain_sets[][4] = {
    { 0.0f, 0.0f, 0.0f, 0.0f },
    { 1.0f, 1.0f, 1.0f, 1.0f },
    { 0.7f, 0.7f, -0.3f, -0.3f },
    { 0.25f, -1.5f, 0.8f, 1.0f },
    { 1.0f, 0.0f, -2.0f, 0.5f },
};

}  // namespace

TEST(Align, EveryKernelMatchesTheScalarKernelOnRandomBuffersAndLengths)
{
    // The dispatch tables must be filled before any Align or Generic entry is called.
    Align::setup();
    // A fixed seed makes every run use the same buffers, so a failure can be reproduced.
    std::mt19937 gen(12345);
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);

    std::vector<int> len_list;
    // Lengths 0 to 40 cover every remainder modulo 4 and every short tail.
    for (int n = 0; n <= 40; ++n)
    {
        len_list.push_back(n);
    }
    // Group boundaries, the 257 of a sub-block plus one, the end of the
    // step-factor table.
    for (int n : { 63, 64, 65, 127, 128, 129, 255, 256, 257, 1023, 1024, 1025 })
    {
        len_list.push_back(n);
    }
    for (int nbr_spl : len_list)
    {
        const int len = (nbr_spl + 4) * 4;
        // One content vector feeds both calls, so the reference and the tested kernel read the
        // same values at different alignments.
        std::vector<float> content(len * KernelCall::NBR_BUF * 2);
        for (float& x : content)
        {
            x = dist(gen);
        }
        for (const auto& gains : gain_sets)
        {
            // The offset is never 0, so the reference always runs unaligned while the Align kernel
            // gets offset 0.
            const int offset = 1 + nbr_spl % 3;
// Results may differ by 1e-4 relative, with a floor of 1e-4 absolute; when both results are zero
// their signs must still agree, so +0 against -0 fails.
#define CHECK_KERNEL(name)                                                   \
            {                                                                \
                KernelCall ref(nbr_spl, offset, content, gains);             \
                KernelCall vec(nbr_spl, 0, content, gains);                  \
                ref.invoke(Generic::name);                                   \
                vec.invoke(Align::name);                                     \
                const std::vector<float> r = ref.get_dst();                  \
                const std::vector<float> v = vec.get_dst();                  \
                for (size_t i = 0; i < r.size(); ++i)                        \
                {                                                            \
                    ASSERT_NEAR(v[i], r[i], 1e-4f * std::max(1.0f, std::fabs(r[i]))) \
                        << #name << " n=" << nbr_spl << " i=" << i           \
                        << " g=" << gains[0] << "," << gains[1];             \
                    if (r[i] == 0 && v[i] == 0)                                         \
                    {                                                        \
                        ASSERT_EQ(std::signbit(v[i]), std::signbit(r[i])) << #name; \
                    }                                                        \
                }                                                            \
            }
            // The list macro applies CHECK_KERNEL to each kernel name, covering every listed
            // entry.
            MFX_DSP_MIX_KERNEL_LIST(CHECK_KERNEL)
#undef CHECK_KERNEL
        }
    }
}

TEST(Align, SetupFillsBothTablesAndPointsOnlyTheListedEntriesToSse)
{
    Align::setup();
    // After setup the Generic entries point at the FPU versions.
    EXPECT_EQ(Generic::copy_1_1, &Fpu::copy_1_1);
    EXPECT_EQ(Generic::sum_square_n_1_v, &Fpu::sum_square_n_1_v);
    // Entries with no aligned SSE form in Align are expected to fall back to the Generic pointer.
    EXPECT_EQ(Align::scale_2_vlrauto, Generic::scale_2_vlrauto);
    EXPECT_EQ(Align::copy_1_2, Generic::copy_1_2);

    using S = Simd<fstb::DataAlign<true>, fstb::DataAlign<true>>;
    // The SSE choice depends on the CPU that runs the test, so both outcomes are accepted.
    if (fstb::CpuId()._sse_flag)
    {
        EXPECT_EQ(Align::copy_1_1, &S::copy_1_1);
        EXPECT_EQ(Align::sum_square_n_1, &S::sum_square_n_1);
    }
    else
    {
        EXPECT_EQ(Align::copy_1_1, Generic::copy_1_1);
    }

    // A second setup must leave the entries as they were.
    const auto before = Align::mix_1_1;
    Align::setup();
    EXPECT_EQ(Align::mix_1_1, before);
}

TEST(Align, InverseTableHoldsFourOverIndex)
{
    // Index 0 holds 4 rather than an infinity, and index 1024 holds 4 / 1024 = 0.00390625.
    EXPECT_EQ(fstb::ToolsSimd::_inv_table_4[0], 4.0f);
    EXPECT_EQ(fstb::ToolsSimd::_inv_table_4[3], 4.0f / 3.0f);
    EXPECT_EQ(fstb::ToolsSimd::_inv_table_4[1024], 0.00390625f);
}

TEST(Align, SseRampRestartsForTheLastSamples)
{
    using S = Simd<fstb::DataAlign<true>, fstb::DataAlign<true>>;
    alignas(16) float ones[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    alignas(16) float out[8] = {};

    // A ramp from 0 to 6 over 6 samples gives out[i] = i, so the step is (end - start) / n; 6
    // samples are one vector of 4 plus a tail of 2, and 3 samples are fewer than one vector.
    S::copy_1_1_vlr(out, ones, 6, 0.0f, 6.0f);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(out[i], float(i));
    }
    S::copy_1_1_vlr(out, ones, 3, 0.0f, 3.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(out[i], float(i));
    }
}

TEST(Align, SseSumOfSquaresHandlesVectorAndTailPartsForAnyChannelCount)
{
    using S = Simd<fstb::DataAlign<true>, fstb::DataAlign<true>>;
    alignas(16) float ch[3][16];
    for (int c = 0; c < 3; ++c)
    {
        std::fill(ch[c], ch[c] + 16, float(c + 1));
    }
    const float* src[3] = { ch[0], ch[1], ch[2] };
    // The values match 0.5 added to the sum of squares: one channel gives 1 + 0.5 = 1.5, two give
    // 1 + 4 + 0.5 = 5.5, three give 1 + 4 + 9 + 0.5 = 14.5.
    const float expected[4] = { 0, 1.5f, 5.5f, 14.5f };
    for (int nbr_chn = 1; nbr_chn <= 3; ++nbr_chn)
    {
        alignas(16) float out[16] = {};
        // 13 samples are three vectors of 4 and a tail of 1.
        S::sum_square_n_1(out, src, 13, nbr_chn, 0.5f);
        for (int i = 0; i < 13; ++i)
        {
            EXPECT_EQ(out[i], expected[nbr_chn]) << nbr_chn << " " << i;
        }
        // The sample after the last must stay 0, so nothing is written past n.
        EXPECT_EQ(out[13], 0.0f);
    }
}

} // namespace ondrix_test::align_test
